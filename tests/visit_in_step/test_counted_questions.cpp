// The questions a visit counted: kept by question, so that a set read again in
// another order, renumbered or with questions left out marks each one where it
// stands now and counts none twice.

#include "study/scoring.h"
#include "support/core_test_main.h"

#include <QtTest>

using study::CountedQuestions;

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<qint64>)

namespace {

const QString kQuestions = QStringLiteral("Questions");

CountedQuestions countedOf(const std::vector<qint64> &ids)
{
    CountedQuestions counted;
    for (qint64 id : ids)
        counted.add(kQuestions, id);
    return counted;
}

} // namespace

class TestCountedQuestions : public QObject
{
    Q_OBJECT

private slots:
    void countsEachQuestionOnce()
    {
        CountedQuestions counted = countedOf({40, 2, 40, 9, 2});
        QCOMPARE(counted.size(), 3);
        QVERIFY(counted.contains(kQuestions, 40));
        QVERIFY(counted.contains(QStringLiteral("questions"), 9)); // tables ignore letter case
        QVERIFY(!counted.contains(kQuestions, 3));
        // The same ID in another table is another row.
        QVERIFY(!counted.contains(QStringLiteral("Clone"), 40));
        counted.clear();
        QVERIFY(counted.isEmpty());
        QVERIFY(!counted.contains(kQuestions, 40));
    }

    // A set of another table (a saved session read in place of the chapter) holds
    // none of the rows counted before.
    void anotherTableStartsAgain()
    {
        CountedQuestions counted = countedOf({1, 2});
        counted.add(QStringLiteral("Clone"), 7);
        QCOMPARE(counted.size(), 1);
        QVERIFY(!counted.contains(kQuestions, 1));
        QCOMPARE(counted.positionsIn(kQuestions, {7, 1, 2}), std::vector<int>{});
        QCOMPARE(counted.positionsIn(QStringLiteral("Clone"), {1, 7}), std::vector<int>{2});
    }

    void marksStandWhereTheQuestionsStand_data()
    {
        QTest::addColumn<std::vector<qint64>>("counted");
        QTest::addColumn<std::vector<qint64>>("set"); // the IDs of the set read again, in order
        QTest::addColumn<std::vector<int>>("positions");
        QTest::newRow("the same order")
            << std::vector<qint64>{5, 6} << std::vector<qint64>{5, 6, 7} << std::vector<int>{1, 2};
        QTest::newRow("another order")
            << std::vector<qint64>{5, 6} << std::vector<qint64>{7, 6, 9, 5} << std::vector<int>{2, 4};
        QTest::newRow("one left out before")
            << std::vector<qint64>{1, 4} << std::vector<qint64>{1, 3, 4} << std::vector<int>{1, 3};
        QTest::newRow("a counted one left out")
            << std::vector<qint64>{1, 2, 3} << std::vector<qint64>{1, 3} << std::vector<int>{1, 2};
        QTest::newRow("a bigger set")
            << std::vector<qint64>{8} << std::vector<qint64>{1, 2, 3, 8, 9} << std::vector<int>{4};
        QTest::newRow("nothing counted")
            << std::vector<qint64>{} << std::vector<qint64>{1, 2} << std::vector<int>{};
        QTest::newRow("an empty set")
            << std::vector<qint64>{1} << std::vector<qint64>{} << std::vector<int>{};
    }
    void marksStandWhereTheQuestionsStand()
    {
        QFETCH(std::vector<qint64>, counted);
        QFETCH(std::vector<qint64>, set);
        QFETCH(std::vector<int>, positions);
        QCOMPARE(countedOf(counted).positionsIn(kQuestions, set), positions);
    }

    // A deleted question is forgotten: another question given its ID later is not
    // counted by it.
    void deletedQuestionsAreForgotten()
    {
        CountedQuestions counted = countedOf({3, 5, 9});
        counted.keepOnly(kQuestions, {9, 4, 3});
        QCOMPARE(counted.size(), 2);
        QVERIFY(!counted.contains(kQuestions, 5));
        QCOMPARE(counted.positionsIn(kQuestions, {3, 5, 9}), (std::vector<int>{1, 3}));
        counted.keepOnly(QStringLiteral("Clone"), {3, 9});
        QVERIFY(counted.isEmpty());
    }

    // A whole bank counted and read again stays one pass.
    void aWholeBank()
    {
        CountedQuestions counted;
        std::vector<qint64> set;
        for (qint64 id = 100000; id >= 1; --id) {
            set.push_back(id);
            if (id % 2 == 0)
                counted.add(kQuestions, id);
        }
        const std::vector<int> positions = counted.positionsIn(kQuestions, set);
        QCOMPARE(int(positions.size()), 50000);
        QCOMPARE(positions.front(), 1);
        QCOMPARE(positions.back(), 99999);
    }
};

STUDIARY_CORE_TEST_MAIN(TestCountedQuestions)
#include "test_counted_questions.moc"
