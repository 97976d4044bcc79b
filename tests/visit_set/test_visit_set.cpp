// The set of a visit without a window: the position as the study window shows it,
// questions another program deleted left out of the set (the marks of table Mark
// moving up with the questions counted), and a move that lands as the step says when
// the rows on its way are gone.

#include "bank/bank.h"
#include "data/database.h"
#include "study/scoring.h"
#include "study/visit_set.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QTemporaryDir>
#include <QtTest>

using study::Landing;
using study::SetPlace;
using study::VisitSet;

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<qint64>)
Q_DECLARE_METATYPE(Landing::Result)
Q_DECLARE_METATYPE(SetPlace)

namespace {

const QString kQuestions = QStringLiteral("Questions");

QString ids(const std::vector<qint64> &list)
{
    QStringList texts;
    for (qint64 id : list)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// The ID of the question the set stands on; 0 when it stands on none.
qint64 standingId(const VisitSet &set)
{
    return set.rows().hasCurrentRow() ? set.rows().field(QStringLiteral("ID")).toLongLong() : 0;
}

void standOn(VisitSet &set, int row)
{
    set.rows().moveFirst();
    for (int i = 0; i < row; ++i)
        set.rows().moveNext();
}

} // namespace

class TestVisitSet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;
    QString m_bank;
    data::Database m_db;

    // One chapter, "Wiring", of six questions: ID, QNUM and the mark rows 1 to 6.
    // Opened as the study window opens it; the set holds every question, by ID.
    void openSet(VisitSet &set)
    {
        QString error;
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 6);
        m_bank = bankgen::createProgramFolder(m_dir.filePath(QString::number(++m_banks)), bank, &error);
        QVERIFY2(!m_bank.isEmpty(), qPrintable(error));
        m_db = data::Database();
        QVERIFY(m_db.open(m_bank));
        m_db.readOnDemand(kQuestions,
                          {QStringLiteral("Question"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("Memo")},
                          {QStringLiteral("Chapter"), QStringLiteral("Call")},
                          {QStringLiteral("Question"), QStringLiteral("Answer")});
        set.take(m_db.select(QStringLiteral("select * from Questions order by ID")));
        QVERIFY(m_db.lastError().isEmpty());
        QCOMPARE(set.rows().recordCount(), 6);
    }

    // The positions table Mark holds as counted.
    std::vector<int> markedInTable()
    {
        std::vector<int> marked;
        for (data::RecordSet walk =
                 m_db.select(QStringLiteral("select ID from Mark where XX = 'X' order by ID"));
             !walk.atEnd(); walk.moveNext())
            marked.push_back(walk.field(QStringLiteral("ID")).toInt());
        return marked;
    }

    void deleteQuestions(const QString &list)
    {
        if (!list.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_bank,
                                       QStringLiteral("delete from Questions where ID in (") + list +
                                           QLatin1Char(')'));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // txtSet, txtCount, txtKey and the progress bar for where the set stands.
    void placeShowsThePosition_data()
    {
        QTest::addColumn<int>("row");           // -1: past the last row; 99: an empty set
        QTest::addColumn<QString>("marksGone"); // mark rows another program deleted
        QTest::addColumn<SetPlace>("place");
        QTest::newRow("first") << 0 << QString() << SetPlace{"1", "6", "1", 6, 1};
        QTest::newRow("middle") << 3 << QString() << SetPlace{"4", "6", "4", 6, 4};
        QTest::newRow("last") << 5 << QString() << SetPlace{"6", "6", "6", 6, 6};
        // Past the last row the set shows its last place, the bar empty.
        QTest::newRow("past the last") << -1 << QString() << SetPlace{"6", "6", "6", 6, 0};
        QTest::newRow("an empty set") << 99 << QString() << SetPlace{"1", "0", "1", 0, 0};
        // A position without a mark row in the table shows no key.
        QTest::newRow("past the marks") << 4 << QStringLiteral("5,6") << SetPlace{"5", "6", "", 6, 5};
    }
    void placeShowsThePosition()
    {
        QFETCH(int, row);
        QFETCH(QString, marksGone);
        QFETCH(SetPlace, place);
        VisitSet set;
        openSet(set);
        if (!marksGone.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_bank,
                                       QStringLiteral("delete from Mark where ID in (") + marksGone +
                                           QLatin1Char(')'));
        if (row == 99)
            set.take(m_db.select(QStringLiteral("select * from Questions where ID < 0")));
        else if (row < 0) {
            set.rows().moveLast();
            set.rows().moveNext();
        } else {
            standOn(set, row);
        }
        const SetPlace shown = set.place(m_db);
        QCOMPARE(shown.position, place.position);
        QCOMPARE(shown.count, place.count);
        QCOMPARE(shown.key, place.key);
        QCOMPARE(shown.progressMaximum, place.progressMaximum);
        QCOMPARE(shown.progressValue, place.progressValue);
        QCOMPARE(set.placeShown(), shown);
        // The mark row held is the position's.
        QCOMPARE(set.mark().field(QStringLiteral("ID")), place.key);
    }

    // Questions another program deleted leave the set; the questions counted keep their
    // marks at the positions they hold now, those left out are counted no more.
    void leftOutRowsTakeTheirMarksAlong_data()
    {
        QTest::addColumn<int>("row");                  // where the set stands
        QTest::addColumn<std::vector<int>>("leftOut"); // rows (0-based) deleted
        QTest::addColumn<QString>("notice");
        QTest::addColumn<qint64>("standsOn"); // the ID stood on after; 0: none read
        QTest::addColumn<QString>("position");
        QTest::addColumn<std::vector<int>>("marks"); // counted: ID 2 and 5, at 2 and 5
        QTest::addColumn<std::vector<qint64>>("counted");

        const QString one = QStringLiteral(
            "Question %1 of chapter Wiring was deleted by another program; it is left out of this set.");
        QTest::newRow("before the position")
            << 3 << std::vector<int>{0} << one.arg(1) << qint64(4) << QStringLiteral("3")
            << std::vector<int>{1, 4} << std::vector<qint64>{2, 5};
        // Its follower stands at its index, to be read as stored by the next move.
        QTest::newRow("at the position: its follower's place")
            << 3 << std::vector<int>{3} << one.arg(4) << qint64(0) << QStringLiteral("4")
            << std::vector<int>{2, 4} << std::vector<qint64>{2, 5};
        QTest::newRow("after the position, a counted one")
            << 1 << std::vector<int>{4} << one.arg(5) << qint64(2) << QStringLiteral("2")
            << std::vector<int>{2} << std::vector<qint64>{2};
        QTest::newRow("a counted one and one before it")
            << 5 << std::vector<int>{1, 0}
            << QStringLiteral(
                   "Question 1 of chapter Wiring and 1 more question were deleted by another program; "
                   "they are left out of this set.")
            << qint64(6) << QStringLiteral("4") << std::vector<int>{3} << std::vector<qint64>{5};
        QTest::newRow("three, the last stood on")
            << 5 << std::vector<int>{2, 3, 5}
            << QStringLiteral("Question 3 of chapter Wiring and 2 more questions were deleted by another "
                              "program; they are left out of this set.")
            << qint64(0) << QStringLiteral("3") << std::vector<int>{2, 3} << std::vector<qint64>{2, 5};
    }
    void leftOutRowsTakeTheirMarksAlong()
    {
        QFETCH(int, row);
        QFETCH(std::vector<int>, leftOut);
        QFETCH(QString, notice);
        QFETCH(qint64, standsOn);
        QFETCH(QString, position);
        QFETCH(std::vector<int>, marks);
        QFETCH(std::vector<qint64>, counted);
        VisitSet set;
        openSet(set);
        study::CountedQuestions questions;
        questions.add(kQuestions, 2);
        questions.add(kQuestions, 5);
        QString error;
        QVERIFY2(set.markCounted(m_db, questions, false, &error), qPrintable(error));
        QCOMPARE(markedInTable(), (std::vector<int>{2, 5}));
        standOn(set, row);

        QCOMPARE(set.leaveOut(leftOut), notice);
        QVERIFY2(set.markCounted(m_db, questions, true, &error), qPrintable(error));
        QCOMPARE(set.rows().recordCount(), 6 - int(leftOut.size()));
        QCOMPARE(standingId(set), standsOn);
        QCOMPARE(set.place(m_db).position, position);
        QCOMPARE(markedInTable(), marks);
        QCOMPARE(set.markedPositions(), marks);
        std::vector<qint64> still;
        for (qint64 id : {2, 5})
            if (questions.contains(kQuestions, id))
                still.push_back(id);
        QCOMPARE(ids(still), ids(counted));
    }

    // The table is written only when the visit's marks moved: a mark another copy of
    // the program wrote stays while this visit's stand where they stood.
    void marksUnmovedWriteNothing()
    {
        VisitSet set;
        openSet(set);
        study::CountedQuestions questions;
        questions.add(kQuestions, 3);
        QString error;
        QVERIFY2(set.markCounted(m_db, questions, false, &error), qPrintable(error));
        testing::verifyOtherWrites(QStringLiteral("copy"), m_bank,
                                   QStringLiteral("update Mark set XX = 'X' where ID = 6"));
        QVERIFY2(set.markCounted(m_db, questions, true, &error), qPrintable(error));
        QCOMPARE(markedInTable(), (std::vector<int>{3, 6}));
        // Once they move, the table holds exactly this visit's marks.
        set.leaveOut({0});
        QVERIFY2(set.markCounted(m_db, questions, true, &error), qPrintable(error));
        QCOMPARE(markedInTable(), (std::vector<int>{2}));
        // A new set clears every counted mark, whoever wrote it.
        testing::verifyOtherWrites(QStringLiteral("copy"), m_bank,
                                   QStringLiteral("update Mark set XX = NULL where ID = 5"));
        QCOMPARE(set.clearMarks(m_db, &error), study::MarksCleared::Cleared);
        QCOMPARE(markedInTable(), std::vector<int>{});
        QCOMPARE(m_db.count(QStringLiteral("select ID from Mark where XX is not ''")).recordCount(), 0);
        QVERIFY(set.markedPositions().empty());
    }

    // A move to row reads it as stored now; rows deleted on the way are left out at
    // its end, all together with one notice.
    void landsAsTheStepSays_data()
    {
        QTest::addColumn<QString>("deleted"); // IDs (= QNUM, = row + 1) another program deleted
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("place");
        QTest::addColumn<bool>("orBefore");
        QTest::addColumn<Landing::Result>("result");
        QTest::addColumn<qint64>("standsOn"); // the ID the set stands on after
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("placeAgain");

        using R = Landing::Result;
        const QString one = QStringLiteral(
            "Question %1 of chapter Wiring was deleted by another program; it is left out of this set.");
        const QString more =
            QStringLiteral("Question %1 of chapter Wiring and %2 were deleted by another program; "
                           "they are left out of this set.");
        // The set stands on ID 1 before each move.
        QTest::newRow("nothing gone") << QStringLiteral("") << 2 << +1 << true << false << R::Yes << qint64(3)
                                      << 6 << QStringLiteral("") << true;
        QTest::newRow("nothing gone, the caller places")
            << QStringLiteral("") << 2 << +1 << false << false << R::Yes << qint64(3) << 6
            << QStringLiteral("") << false;
        QTest::newRow("gone: the next one") << QStringLiteral("3") << 2 << +1 << false << false << R::Yes
                                            << qint64(4) << 5 << one.arg(3) << true;
        QTest::newRow("gone: back to the one before")
            << QStringLiteral("3,4") << 3 << -1 << false << false << R::Yes << qint64(2) << 4
            << more.arg(3).arg(QStringLiteral("1 more question")) << true;
        QTest::newRow("the last gone, none follows") << QStringLiteral("6") << 5 << +1 << true << false
                                                     << R::NoneLeft << qint64(1) << 5 << one.arg(6) << false;
        QTest::newRow("the last gone, or the one before") << QStringLiteral("6") << 5 << +1 << false << true
                                                          << R::Yes << qint64(5) << 5 << one.arg(6) << true;
        QTest::newRow("the last two gone, or the one before")
            << QStringLiteral("5,6") << 4 << +1 << false << true << R::Yes << qint64(4) << 4
            << more.arg(5).arg(QStringLiteral("1 more question")) << true;
        QTest::newRow("the first gone, back from it") << QStringLiteral("1") << 0 << -1 << true << false
                                                      << R::NoneLeft << qint64(0) << 5 << one.arg(1) << false;
        QTest::newRow("every row gone, onwards")
            << QStringLiteral("1,2,3,4,5,6") << 0 << +1 << true << true << R::NoneLeft << qint64(0) << 0
            << more.arg(1).arg(QStringLiteral("5 more questions")) << false;
        QTest::newRow("every row gone, or the one before")
            << QStringLiteral("1,2,3,4,5,6") << 5 << +1 << true << true << R::NoneLeft << qint64(0) << 0
            << more.arg(1).arg(QStringLiteral("5 more questions")) << false;
        QTest::newRow("every row gone, backwards")
            << QStringLiteral("1,2,3,4,5,6") << 5 << -1 << true << true << R::NoneLeft << qint64(0) << 0
            << more.arg(1).arg(QStringLiteral("5 more questions")) << false;
        QTest::newRow("a row before the set") << QStringLiteral("") << -1 << -1 << true << true << R::NoneLeft
                                              << qint64(1) << 6 << QStringLiteral("") << false;
    }
    void landsAsTheStepSays()
    {
        QFETCH(QString, deleted);
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(bool, place);
        QFETCH(bool, orBefore);
        QFETCH(Landing::Result, result);
        QFETCH(qint64, standsOn);
        QFETCH(int, count);
        QFETCH(QString, notice);
        QFETCH(bool, placeAgain);
        VisitSet set;
        openSet(set);
        set.rows().moveFirst();
        deleteQuestions(deleted);

        const Landing landing = set.land(row, step, place, orBefore);
        QCOMPARE(landing.result, result);
        QCOMPARE(landing.notice, notice);
        QCOMPARE(landing.placeAgain, placeAgain);
        QVERIFY(landing.refusal.isEmpty());
        QCOMPARE(set.rows().recordCount(), count);
        QCOMPARE(standingId(set), standsOn);
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitSet)
#include "test_visit_set.moc"
