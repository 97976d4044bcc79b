// The positions a visit counted: kept by the window itself, moving up with their
// questions when questions before them leave the set.

#include "study/scoring.h"
#include "support/core_test_main.h"

#include <QtTest>

using study::CountedPositions;

// Registering the vector type lets QTest columns and QFETCH carry lists of positions.
Q_DECLARE_METATYPE(std::vector<int>)

class TestCountedPositions : public QObject
{
    Q_OBJECT

private slots:
    void countsEachPositionOnce()
    {
        CountedPositions counted;
        QVERIFY(counted.isEmpty());
        // The repeated 4 and 2 are stored once, and positions() comes back in ascending order,
        // whatever order they were added in.
        for (int position : {4, 2, 4, 9, 2})
            counted.add(position);
        // Position 0 is not stored.
        counted.add(0); // no position
        QCOMPARE(counted.positions(), (std::vector<int>{2, 4, 9}));
        QVERIFY(counted.contains(4));
        QVERIFY(!counted.contains(3));
        counted.clear();
        QVERIFY(!counted.contains(4));
        QVERIFY(counted.isEmpty());
    }

    void marksMoveUpWithTheirQuestions_data()
    {
        QTest::addColumn<std::vector<int>>("counted"); // positions, from 1
        QTest::addColumn<std::vector<int>>("rows");    // rows left out, from 0, as found
        QTest::addColumn<std::vector<int>>("after");
        // Row 1 is position 2, so the counted 4 drops to 3, and 1, which comes before it, stays.
        QTest::newRow("one before") << std::vector<int>{1, 4} << std::vector<int>{1}
                                    << std::vector<int>{1, 3};
        // Row 1 takes the counted position 2 away, and 3 moves up to 2.
        QTest::newRow("a counted one")
            << std::vector<int>{1, 2, 3} << std::vector<int>{1} << std::vector<int>{1, 2};
        QTest::newRow("after the last counted")
            << std::vector<int>{1, 2} << std::vector<int>{5, 6} << std::vector<int>{1, 2};
        // Rows 6, 0, 3 and 4 are positions 7, 1, 4 and 5; 5 leaves, 2 drops to 1, 8 drops to 4 and
        // 9 drops to 5.
        QTest::newRow("several, in any order")
            << std::vector<int>{2, 5, 8, 9} << std::vector<int>{6, 0, 3, 4} << std::vector<int>{1, 4, 5};
        // A row named twice still counts as one question left out, so 3 becomes 2.
        QTest::newRow("repeated rows")
            << std::vector<int>{3} << std::vector<int>{0, 0} << std::vector<int>{2};
        QTest::newRow("every row") << std::vector<int>{1, 2, 3} << std::vector<int>{0, 1, 2}
                                   << std::vector<int>{};
        QTest::newRow("none") << std::vector<int>{2} << std::vector<int>{} << std::vector<int>{2};
    }
    void marksMoveUpWithTheirQuestions()
    {
        QFETCH(std::vector<int>, counted);
        QFETCH(std::vector<int>, rows);
        QFETCH(std::vector<int>, after);
        CountedPositions positions;
        for (int position : counted)
            positions.add(position);
        // Every row is read as position row + 1 in the set before any row leaves.
        positions.leaveOut(rows);
        QCOMPARE(positions.positions(), after);
    }

    // A whole bank of questions left out at once stays one pass.
    void manyRowsAtOnce()
    {
        CountedPositions positions;
        std::vector<int> rows;
        for (int p = 1; p <= 100000; ++p) {
            positions.add(p);
            // Position p leaves for each even p, which leaves the 50000 odd positions 1 to 99999.
            // They close up to 1 to 50000, so the last is 50000.
            if (p % 2 == 0)
                rows.push_back(p - 1);
        }
        positions.leaveOut(rows);
        QCOMPARE(int(positions.positions().size()), 50000);
        QCOMPARE(positions.positions().back(), 50000);
    }
};

STUDIARY_CORE_TEST_MAIN(TestCountedPositions)
#include "test_counted_positions.moc"
