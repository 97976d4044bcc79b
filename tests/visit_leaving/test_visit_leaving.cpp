// Leaving the visit as the last test and Resume Test bringing it back, without a
// window: what the settings row holds afterwards (read back), the counted marks, the
// visit's own last test, on a bank another connection changed between the decision and
// the write, or holds busy.

#include "bank/bank.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/record_set.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/busy_bank.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"
#include "support/visit_on_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using LeaveResult = study::Leaving::Result;
using LookResult = study::ResumeLook::Result;
using ResumeResult = study::Resuming::Result;

// The settings row as the bank is made: the last test of Meters, stood on its second question.
const QStringList kSettingsAsMade{"Meters", "2", "9", "1", "90", "10", "12:00", "1/1/2020", "08:00"};

// The settings row's last test: Chapter, Total, Correct, Incorrect, Score, Count,
// balloon, Date1, Time1.
QStringList lastTest(data::Database &db)
{
    const data::RecordSet row = db.select(QStringLiteral(
        "select Chapter, Total, Correct, Incorrect, Score, Count, balloon, Date1, Time1 from Settings1"));
    QStringList texts;
    for (const char *column :
         {"Chapter", "Total", "Correct", "Incorrect", "Score", "Count", "balloon", "Date1", "Time1"})
        texts.append(row.field(QString::fromLatin1(column)));
    return texts;
}

int countedMarks(data::Database &db)
{
    return int(db.count(QStringLiteral("select ID from Mark where XX = 'X'")).recordCount());
}

enum class Hold { None, Write, Exclusive };

} // namespace

class TestVisitLeaving : public QObject
{
    Q_OBJECT

    testing::BankCopies m_banks;

    // A bank of its own, copied from the template, two of its questions counted (marked).
    using Cell = testing::VisitOnCopy;

    void open(Cell &c) { c.open(m_banks, QStringLiteral("update Mark set XX = 'X' where ID in (1, 2)")); }

    // The visit on chapter's questions (the whole bank on "All"), showing the row of
    // table with id.
    static void standOn(Cell &c, const QString &chapter, const QString &table, qint64 id)
    {
        c.visit.scope().choose(chapter, std::nullopt);
        data::RecordSet shown =
            c.db.select(QStringLiteral("select * from ") + table + QStringLiteral(" where ID = ?"), {id});
        QVERIFY(!shown.atEnd());
        c.visit.shown().shownAnother(&shown);
        QCOMPARE(c.visit.shown().id(), QString::number(id));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.valid());
        // Wiring: IDs 1 to 4 (QNUM 1 to 4, Call 1 to 4); Meters: IDs 5 to 7 (QNUM 1 to 3,
        // Call 5 to 7); ID 8 filed under "Loose", which has no chapter row (Call 8).
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Wiring"), 4);
        bank.addChapter(QStringLiteral("Meters"), 3);
        bank.addQuestions(QStringLiteral("Loose"), 1);
        // Saved-session rows: a copy of Wiring's third question (Call 3), and a copy whose
        // question is in the bank no more (its Call names none), numbered 2 in Wiring.
        bankgen::CloneRow copy;
        copy.chapter = QStringLiteral("Wiring");
        copy.qnum = QStringLiteral("3");
        copy.call = QStringLiteral("3");
        bank.clones.append(copy);
        copy.qnum = QStringLiteral("2");
        copy.call = QStringLiteral("99");
        bank.clones.append(copy);
        bank.settings.lastChapter = kSettingsAsMade[0];
        bank.settings.total = kSettingsAsMade[1];
        bank.settings.correct = kSettingsAsMade[2];
        bank.settings.incorrect = kSettingsAsMade[3];
        bank.settings.score = kSettingsAsMade[4];
        bank.settings.count = kSettingsAsMade[5];
        bank.settings.balloon = kSettingsAsMade[6];
        bank.settings.date1 = kSettingsAsMade[7];
        bank.settings.time1 = kSettingsAsMade[8];
        QString error;
        QVERIFY2(m_banks.make(bank, &error), qPrintable(error));
    }

    void cleanup() { data::setBeforeChangeHook(nullptr); }

    // Exit's store: the chapter and number read for the shown question inside the
    // change, whatever another connection committed right before it; the counted
    // marks cleared with it; a refusal writes nothing and leaves the visit's last test.
    void leave_data()
    {
        QTest::addColumn<QString>("chapter"); // the visit's
        QTest::addColumn<QString>("table");   // of the question shown
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("counted"); // answers counted in the visit: 3 right, 1 wrong of 4
        QTest::addColumn<bool>("reportUntouched");
        QTest::addColumn<QString>("between"); // committed by another connection right before the write
        QTest::addColumn<int>("hold");
        QTest::addColumn<LeaveResult>("result");
        QTest::addColumn<QString>("storedChapter"); // Stored: the settings row's Chapter and Total
        QTest::addColumn<QString>("storedNumber");

        const QString none;
        const int free = int(Hold::None);
        QTest::newRow("chapter, counted")
            << "Wiring"
            << "Questions" << qint64(3) << true << false << none << free << LeaveResult::Stored << "Wiring"
            << "3";
        QTest::newRow("chapter, nothing counted")
            << "Wiring"
            << "Questions" << qint64(2) << false << false << none << free << LeaveResult::Stored << "Wiring"
            << "2";
        QTest::newRow("whole bank: the call number")
            << "All"
            << "Questions" << qint64(6) << true << false << none << free << LeaveResult::Stored << "All"
            << "6";
        QTest::newRow("a question of another chapter: its own")
            << "Wiring"
            << "Questions" << qint64(6) << true << false << none << free << LeaveResult::Stored << "Meters"
            << "2";
        QTest::newRow("saved session: the question it copies")
            << "Wiring"
            << "Clone" << qint64(1) << true << false << none << free << LeaveResult::Stored << "Wiring"
            << "3";
        QTest::newRow("saved session: a copy alone, its number")
            << "Wiring"
            << "Clone" << qint64(2) << true << false << none << free << LeaveResult::Stored << "Wiring"
            << "2";
        QTest::newRow("saved session: a copy alone, its number taken by none")
            << "Wiring"
            << "Clone" << qint64(2) << true << false << "delete from Questions where ID = 2" << free
            << LeaveResult::Stored << "Wiring"
            << "";
        QTest::newRow("chapter without a row: the whole bank")
            << "Loose"
            << "Questions" << qint64(8) << true << false << none << free << LeaveResult::Stored << "All"
            << "8";
        QTest::newRow("renumbered meanwhile")
            << "Wiring"
            << "Questions" << qint64(3) << true << false << "update Questions set QNUM = '7' where ID = 3"
            << free << LeaveResult::Stored << "Wiring"
            << "7";
        QTest::newRow("chapter renamed meanwhile")
            << "Wiring"
            << "Questions" << qint64(3) << true << false
            << "update Chapters set Chapter = 'Cables' where Chapter = 'Wiring';"
               "update Questions set Chapter = 'Cables' where Chapter = 'Wiring'"
            << free << LeaveResult::Stored << "Cables"
            << "3";
        QTest::newRow("question deleted meanwhile: the chapter, no number")
            << "Wiring"
            << "Questions" << qint64(3) << true << false << "delete from Questions where ID = 3" << free
            << LeaveResult::Stored << "Wiring"
            << "";
        QTest::newRow("chapter row deleted meanwhile: the whole bank")
            << "Wiring"
            << "Questions" << qint64(3) << true << false << "delete from Chapters where Chapter = 'Wiring'"
            << free << LeaveResult::Stored << "All"
            << "3";
        QTest::newRow("chapter and questions deleted meanwhile: no test")
            << "Wiring"
            << "Questions" << qint64(3) << true << false
            << "delete from Chapters where Chapter = 'Wiring'; delete from Questions where Chapter = 'Wiring'"
            << free << LeaveResult::NoTest << none << none;
        QTest::newRow("a report's set, nothing answered since")
            << "Wiring"
            << "Questions" << qint64(3) << true << true << none << free << LeaveResult::Untouched << none
            << none;
        QTest::newRow("settings row deleted meanwhile: nothing written")
            << "Wiring"
            << "Questions" << qint64(3) << true << false << "delete from Settings1" << free
            << LeaveResult::Refused << none << none;
        QTest::newRow("bank held for a write") << "Wiring"
                                               << "Questions" << qint64(3) << true << false << none
                                               << int(Hold::Write) << LeaveResult::Refused << none << none;
        QTest::newRow("bank held exclusively")
            << "Wiring"
            << "Questions" << qint64(3) << true << false << none << int(Hold::Exclusive)
            << LeaveResult::Refused << none << none;
    }
    void leave()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, table);
        QFETCH(qint64, id);
        QFETCH(bool, counted);
        QFETCH(bool, reportUntouched);
        QFETCH(QString, between);
        QFETCH(int, hold);
        QFETCH(LeaveResult, result);
        QFETCH(QString, storedChapter);
        QFETCH(QString, storedNumber);
        Cell c;
        open(c);
        standOn(c, chapter, table, id);
        if (QTest::currentTestFailed())
            return;
        if (counted)
            c.visit.answers().takeLastTest(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("75"),
                                           QStringLiteral("4"));
        // The visit's last test as an earlier store left it.
        c.visit.scope().takeLastTest(QStringLiteral("Meters"), QStringLiteral("2"));
        const QString path = c.path;
        if (!between.isEmpty())
            data::setBeforeChangeHook([path, between](data::Database &) {
                testing::verifyOtherWrites(QStringLiteral("foreign"), path, between);
            });
        testing::BusyBank busy;
        if (hold != int(Hold::None))
            QVERIFY(busy.hold(c.path, c.db,
                              hold == int(Hold::Write) ? testing::BusyBank::Lock::Write
                                                       : testing::BusyBank::Lock::Exclusive));
        study::LeaveAsked asked;
        asked.reportUntouched = reportUntouched;
        asked.shown = {{"balloon", " 00:42 "}, {"Date1", "3/4/2026"}, {"Time1", "09:15"}};

        const study::Leaving out = c.visit.leave(c.db, asked);
        busy.release();
        data::setBeforeChangeHook(nullptr);

        QCOMPARE(out.result, result);
        QCOMPARE(out.error.isEmpty(), result != LeaveResult::Refused);
        QCOMPARE(out.left(), result != LeaveResult::Refused);
        const QStringList stored = lastTest(c.db);
        if (result == LeaveResult::Stored) {
            const QStringList counters =
                counted ? QStringList{"3", "1", "75", "4"} : QStringList{"0", "0", "", "0"};
            const QStringList expected = QStringList{storedChapter, storedNumber} + counters +
                                         QStringList{"00:42", "3/4/2026", "09:15"};
            QCOMPARE(stored, expected);
            QCOMPARE(c.visit.scope().lastTestChapter(), storedChapter);
            QCOMPARE(c.visit.scope().lastTestNumber(), storedNumber);
        } else if (result != LeaveResult::Refused || between.isEmpty()) {
            // Nothing stored: the settings row as it was (or gone, as the other connection left it).
            QCOMPARE(stored, kSettingsAsMade);
        }
        if (result != LeaveResult::Stored) {
            QCOMPARE(c.visit.scope().lastTestChapter(), QStringLiteral("Meters"));
            QCOMPARE(c.visit.scope().lastTestNumber(), QStringLiteral("2"));
        }
        // The counted marks go with every visit left; nothing of a refused change stays.
        const bool cleared = result == LeaveResult::Stored || result == LeaveResult::NoTest;
        QCOMPARE(countedMarks(c.db), cleared ? 0 : 2);
        // The visit stays as it was for a second try: its counters and the question shown.
        QCOMPARE(c.visit.answers().counters().answered, counted ? QStringLiteral("4") : QStringLiteral("0"));
        QCOMPARE(c.visit.shown().id(), QString::number(id));
    }

    // Resume Test: the look before the student is asked, then the resume under the
    // test asked about, on a bank another connection may change in between.
    void resume_data()
    {
        QTest::addColumn<QString>("settings"); // the stored last test, before the look
        QTest::addColumn<QString>("between");  // committed by another connection after the look
        QTest::addColumn<int>("hold");         // while the look reads
        QTest::addColumn<LookResult>("look");
        QTest::addColumn<QString>("lookNotice"); // Cannot: the notice; Unread: what was not read
        QTest::addColumn<ResumeResult>("result");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<qint64>("landsOn"); // Resumed: the ID of the question the set stands on
        QTest::addColumn<int>("setSize");
        QTest::addColumn<QString>("chapter"); // Resumed: the visit's chapter

        const QString none;
        const int free = int(Hold::None);
        const QString noTest = QStringLiteral("There is no saved test to resume.");
        const auto gone = [](const char *chapter) {
            return QStringLiteral("There are no questions in Chapter ") + chapter +
                   QStringLiteral(" any more, so the last test cannot be resumed.");
        };
        QTest::newRow("a chapter's test")
            << "update Settings1 set Chapter = 'Wiring', Total = '3'" << none << free << LookResult::Resumable
            << none << ResumeResult::Resumed << none << qint64(3) << 4 << "Wiring";
        QTest::newRow("the whole bank's, by call number")
            << "update Settings1 set Chapter = 'all', Total = '6'" << none << free << LookResult::Resumable
            << none << ResumeResult::Resumed << none << qint64(6) << 8 << "All";
        QTest::newRow("its number gone: the first question")
            << "update Settings1 set Chapter = 'Wiring', Total = '9'" << none << free << LookResult::Resumable
            << none << ResumeResult::Resumed << none << qint64(1) << 4 << "Wiring";
        QTest::newRow("renumbered after the look")
            << "update Settings1 set Chapter = 'Wiring', Total = '3'"
            << "update Questions set QNUM = '30' where ID = 3; update Questions set QNUM = '3' where ID = 4"
            << free << LookResult::Resumable << none << ResumeResult::Resumed << none << qint64(4) << 4
            << "Wiring";
        QTest::newRow("none stored") << "update Settings1 set Chapter = '', Total = ''" << none << free
                                     << LookResult::Cannot << noTest << ResumeResult::Cannot << noTest
                                     << qint64(0) << 0 << none;
        QTest::newRow("its chapter gone")
            << "update Settings1 set Chapter = 'Gone', Total = '1'" << none << free << LookResult::Cannot
            << gone("Gone") << ResumeResult::Cannot << gone("Gone") << qint64(0) << 0 << none;
        QTest::newRow("its questions deleted after the look")
            << "update Settings1 set Chapter = 'Wiring', Total = '3'"
            << "delete from Questions where Chapter = 'Wiring'" << free << LookResult::Resumable << none
            << ResumeResult::Cannot << gone("Wiring") << qint64(0) << 0 << none;
        QTest::newRow("another test stored after the look")
            << "update Settings1 set Chapter = 'Wiring', Total = '3'"
            << "update Settings1 set Chapter = 'Meters', Total = '1', Correct = '5', Date1 = '2/2/2021', "
               "Time1 = '10:00'"
            << free << LookResult::Resumable << none << ResumeResult::OtherTest
            << "Another program stored another last test meanwhile (chapter Meters, 2/2/2021 10:00); the "
               "test "
               "you were asked about was not resumed."
            << qint64(0) << 0 << none;
        QTest::newRow("bank held exclusively")
            << "update Settings1 set Chapter = 'Wiring', Total = '3'" << none << int(Hold::Exclusive)
            << LookResult::Unread << "The last test" << ResumeResult::Unread << "The last test" << qint64(0)
            << 0 << none;
    }
    void resume()
    {
        QFETCH(QString, settings);
        QFETCH(QString, between);
        QFETCH(int, hold);
        QFETCH(LookResult, look);
        QFETCH(QString, lookNotice);
        QFETCH(ResumeResult, result);
        QFETCH(QString, notice);
        QFETCH(qint64, landsOn);
        QFETCH(int, setSize);
        QFETCH(QString, chapter);
        Cell c;
        open(c);
        // The visit before: Meters' questions, standing on the second, nothing counted.
        c.visit.scope().choose(QStringLiteral("Meters"), std::nullopt);
        c.visit.set().take(c.db.select(QStringLiteral("select * from Questions where Chapter = 'Meters'")));
        c.visit.set().rows().moveTo(1);
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, settings);

        testing::BusyBank busy;
        if (hold != int(Hold::None))
            QVERIFY(busy.hold(c.path, c.db, testing::BusyBank::Lock::Exclusive));
        study::ResumeLook looked = c.visit.lookAtLastTest(c.db);
        QCOMPARE(looked.result, look);
        QCOMPARE(look == LookResult::Unread ? looked.unread : looked.notice, lookNotice);
        QCOMPARE(looked.reason.isEmpty(), look != LookResult::Unread);
        if (!between.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), c.path, between);

        const study::Resuming out = c.visit.resume(c.db, &looked.asked);
        busy.release();

        QCOMPARE(out.result, result);
        QCOMPARE(result == ResumeResult::Unread ? out.unread : out.notice, notice);
        if (result != ResumeResult::Resumed) {
            // The visit as it was.
            QCOMPARE(c.visit.scope().chapter(), QStringLiteral("Meters"));
            QCOMPARE(c.visit.set().rows().recordCount(), 3);
            QCOMPARE(c.visit.set().rows().position(), 1);
            QCOMPARE(c.visit.answers().counters().answered, QStringLiteral("0"));
            return;
        }
        QCOMPARE(c.visit.scope().chapter(), chapter);
        QCOMPARE(c.visit.set().rows().recordCount(), setSize);
        c.visit.set().rows().moveTo(out.row);
        QCOMPARE(c.visit.set().rows().field(QStringLiteral("ID")).toLongLong(), landsOn);
        QCOMPARE(out.wholeBank, chapter == QLatin1String("All"));
        // The counters are the stored test's, and the visit's chapter has its row.
        const QStringList stored = lastTest(c.db);
        QCOMPARE(c.visit.answers().counters().right, stored[2]);
        QCOMPARE(c.visit.answers().counters().answered, stored[5]);
        QCOMPARE(c.visit.scope().chapterRowKnown(), true);
        QCOMPARE(c.visit.scope().chapterId() > 0, chapter != QLatin1String("All"));
        QCOMPARE(c.visit.scope().lastTestNumber(), stored[1]);
    }

    // The older Resume asks about no particular test: it resumes whatever is stored now.
    void olderResumeTakesWhatIsStored()
    {
        Cell c;
        open(c);
        testing::verifyOtherWrites(QStringLiteral("foreign"), c.path,
                                   QStringLiteral("update Settings1 set Chapter = 'Wiring', Total = '2'"));
        const study::Resuming out = c.visit.resume(c.db, nullptr);
        QCOMPARE(out.result, ResumeResult::Resumed);
        c.visit.set().rows().moveTo(out.row);
        QCOMPARE(c.visit.set().rows().field(QStringLiteral("ID")), QStringLiteral("2"));
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitLeaving)
#include "test_visit_leaving.moc"
