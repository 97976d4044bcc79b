/*
 * Drives the study window's saved-session features and checks the screen and the bank file after
 * each step. The features are saving the current set as a numbered session in the Clone table,
 * listing sessions in the recall panel, loading one to resume where it stopped, deleting one or
 * all, and copying the shown question into another chapter. Each test builds its own bank folder
 * through open() or makeProgramFolder and presses controls. It reads committed rows back through a
 * separate connection. Answers to confirmations are queued on m_doubles.dialogs before the press
 * that asks, and the confirms and notices recorded there are compared afterwards.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAction>
#include <QPalette>

using namespace platform;

namespace {

// The notice after a successful save; where a save also left questions out, the expected notice is
// the left-out text, two blanks, then this text.
const QString kCompleted = QStringLiteral("Cloning Operation Completed");
// Compared with the session's ID and "? " appended, e.g. kResume + "1? " for session 1.
const QString kResume = QStringLiteral("Are you sure you would like to resume Saved Session ");
const QString kDeleteOne = QStringLiteral("Do you really want to delete Session ID ");
const QString kDeleteAll = QStringLiteral("Do you really want to delete all save Sessions? ");
// These two texts name a Road Signs question by its number in the chapter; saveMeetsOtherWriters
// expects them when another writer has removed that question before the save.
const QString kSecondDeleted = QStringLiteral(
    "Question 2 of chapter Road Signs was deleted by another program; it is left out of this set.");
const QString kFirstDeleted = QStringLiteral(
    "Question 1 of chapter Road Signs was deleted by another program; it is left out of this set.");
// The texts of the two Road Signs questions as the sample bank gives them, used both as expected
// saved rows and as the question expected on screen.
const QString kRoadSigns1 = QStringLiteral("Question 1 of Road Signs");
const QString kRoadSigns2 = QStringLiteral("Question 2 of Road Signs");

using Session = testing::SavedSession;
using testing::addSession;

// Session 1 (three questions, resumes at Call 57) and session 2 (one question).
void twoSessions(bankgen::Bank &bank)
{
    // Fields as the tests use them: the session's Bookmark, its chapter, the Call to resume at
    // (MarkLast), then one row per question as question text, Call and number in the chapter, so
    // "Saved 57" has Call 57 and number 2.
    addSession(bank, {"1",
                      "Ohm's Law",
                      "57",
                      {{"Saved 55", "55", "1"}, {"Saved 57", "57", "2"}, {"Saved 59", "59", "3"}}});
    // Session 2 lies under a different chapter from session 1, so the list shows rows from more
    // than one chapter.
    addSession(bank, {"2", "Road Signs", "8", {{"Saved 8", "8", "1"}}});
}

} // namespace

// Each test opens a window over a bank it has just built; m_program builds and reads bank folders,
// and m_doubles records dialogs and the wait cursor and supplies the clock's date and time.
class TestSessions : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;

    // Builds the sample bank, lets the test's adjust change it before the folder is written, and
    // remembers the file in m_bank; executeOnFile and BusyBank use that path, so open() must run
    // before either.
    frmMain &open(const QString &chapter, const testing::BankChange &adjust = {})
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.markRows = 20;
        m_bank = m_program.makeProgramFolder(bank, adjust);
        return testing::openStudyWindow(chapter);
    }

    // Every row that sql selects, its columns joined by "|", read through a
    // connection of its own so that only committed rows count.
    QStringList rows(const QString &sql) const { return m_program.rows(sql, QStringLiteral("NULL")); }
    // Opens a connection of its own on the bank file and runs sql there; returns false if the open
    // or the statement fails. Tests use it to add triggers that make later inserts into Clone
    // abort.
    bool executeOnFile(const QString &sql) const
    {
        data::Database db;
        return db.open(m_bank) && db.executeWithoutPremise(sql);
    }

    // The recall panel's list of sessions, one row per session with ID, time, date, chapter and
    // score columns.
    static ListBox &sessionList(frmMain &w) { return *w.ctl<ListBox>(u"List2"); }
    // Selects the first row whose first cell equals firstCell, which runs whatever the list does
    // on a change of index; when no row matches, QFAIL records the failure and returns from this
    // helper.
    static void choose(frmMain &w, QStringView list, const QString &firstCell)
    {
        ListBox &box = *w.ctl<ListBox>(list);
        for (int row = 0; row < box.rowCount(); ++row) {
            if (box.cell(row, 0) == firstCell) {
                box.setListIndex(row);
                return;
            }
        }
        QFAIL(qPrintable("no row " + firstCell));
    }
    // The recall panel showing with the study controls hidden and both Recall and Clone disabled,
    // so no second save or recall can start while it is open.
    static bool panelOpen(frmMain &w)
    {
        return w.ownVisible(u"CanRecall") && !w.ownVisible(u"GroupBox14") && !w.ownVisible(u"Canvas1") &&
               !w.isControlEnabled(u"cmdRecall") && !w.isControlEnabled(u"cmdClone");
    }
    // Each of the five checks is the opposite of panelOpen; in a mixed state both helpers return
    // false, so a half-closed panel fails either check.
    static bool panelClosed(frmMain &w)
    {
        return !w.ownVisible(u"CanRecall") && w.ownVisible(u"GroupBox14") && w.ownVisible(u"Canvas1") &&
               w.isControlEnabled(u"cmdRecall") && w.isControlEnabled(u"cmdClone");
    }
    // The Base role of the message box's palette is its fill, which the copy panel changes as its
    // message moves between Ready and Working.
    static QColor messageFill(frmMain &w)
    {
        return w.control(u"txtMessage")->palette().color(QPalette::Base);
    }

private slots:
    // ---- Saving a session ----

    void savesSetAsNumberedSession_data()
    {
        // Each entry adds one session with that Bookmark and a single row, so the table order
        // equals the list order.
        QTest::addColumn<QStringList>("existing"); // Bookmark of each Clone row, in table order
        QTest::addColumn<QString>("number");
        // With no session stored, numbering starts at 1.
        QTest::newRow("empty table") << QStringList{} << "1";
        QTest::newRow("after the last") << QStringList{"1", "1", "2"} << "3";
        // The number follows the last row in table order, 7 gives 8, even though 9 was stored
        // earlier and is higher.
        QTest::newRow("last in table order, not highest") << QStringList{"9", "7"} << "8";
        // The last row is 8, but 9 is still used by the first session, so it is passed over and 10
        // is given.
        QTest::newRow("number still in use is passed over") << QStringList{"9", "8"} << "10";
        // A last row without a number gives no number to follow, so the count starts again at 1.
        QTest::newRow("last without a number") << QStringList{"4", ""} << "1";
    }
    void savesSetAsNumberedSession()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, number);
        // Older sessions are stored under Road Signs while the set studied is Safety Rules, so the
        // filter on 'Question%' below picks out only the new rows.
        frmMain &w = open(QStringLiteral("Safety Rules"), [&](bankgen::Bank &bank) {
            for (const QString &b : existing)
                addSession(bank, {b, "Road Signs", "1", {{"Old " + b, "1", "1"}}});
            // Column A of the saved row is expected as "Trailing blanks", so the save trims the
            // trailing blanks.
            bank.questions[0].a = QStringLiteral("Trailing blanks   ");
        });
        // Two moves put the window on the third question, which the save must return to
        // afterwards.
        testing::nextQuestion(w);
        testing::nextQuestion(w);
        // The values 2, 1 and 67 reappear as Right, Wrong and Score in every saved row, so the
        // counters are copied into each question of the session.
        testing::takeCounters(w, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"),
                              QStringLiteral("67"));
        // Captured before the save: every saved row's MarkLast must equal the Call that was on
        // screen.
        const QString shownCall = w.text(u"txtCall");

        w.press(u"cmdClone");

        // Exactly one notice, the completion one, and the wait cursor has been put back.
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kCompleted});
        QVERIFY(!m_doubles.cursor->waiting);
        // Date and time come from the fake clock, so the expected rows can be written out in full.
        const QString date = m_doubles.clock->date, time = m_doubles.clock->time;
        // All four Safety Rules questions are saved, not only those visited. rows() shows database
        // nulls as "NULL", which is what FF and Teach hold here.
        const QStringList expected = {
            "Question 1 of Safety Rules|A|1|1|Trailing blanks|Safety Rules|2|1|67|" + date + "|" + time +
                "|" + number + "|" + shownCall + "|NULL|NULL",
            "Question 2 of Safety Rules|B|2|2|A 2 of Safety Rules|Safety Rules|2|1|67|" + date + "|" + time +
                "|" + number + "|" + shownCall + "|NULL|NULL",
            "Question 3 of Safety Rules|C|3|3|A 3 of Safety Rules|Safety Rules|2|1|67|" + date + "|" + time +
                "|" + number + "|" + shownCall + "|NULL|NULL",
            "Question 4 of Safety Rules|D|4|4|A 4 of Safety Rules|Safety Rules|2|1|67|" + date + "|" + time +
                "|" + number + "|" + shownCall + "|NULL|NULL",
        };
        // The rows come back in table order, so the list also checks that the questions are stored
        // in their set order.
        QCOMPARE(rows("select Question, Answer, QNUM, Call, A, Chapter, Right, Wrong, Score, Date, Time, "
                      "Bookmark, MarkLast, FF, Teach from Clone where Question like 'Question%'"),
                 expected);
        // The older sessions are untouched and the new one follows them.
        QCOMPARE(rows("select Bookmark from Clone").size(), existing.size() + 4);
        // The first rows are still the older sessions' Bookmarks in their order, so the save
        // appends and rewrites nothing.
        QCOMPARE(rows("select Bookmark from Clone").mid(0, existing.size()), existing);

        // Back where the save began.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("3"));
        // The save walks the set while writing; the window must end on the question it started
        // from, with txtKey matching.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("3"));
        // txtCloneNum shows the number the save gave, the same one checked in Bookmark.
        QCOMPARE(w.text(u"txtCloneNum"), number);
    }

    // New with nothing typed holds nothing, so the set may be saved; the numbers New
    // proposes name no question of it: Load resumes at the stored question shown before.
    void aSaveWhileNewWaitsResumesAtTheQuestionShown()
    {
        // After two moves the shown question has a Call of its own; New then proposes another Call
        // that names no stored question.
        frmMain &w = open(QStringLiteral("Safety Rules"));
        testing::nextQuestion(w);
        testing::nextQuestion(w);
        const QString shownCall = w.text(u"txtCall");
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.press(u"cmdNew");
        // Confirms that New really changed the shown Call, so the checks below tell the two values
        // apart.
        QVERIFY(w.text(u"txtCall") != shownCall);

        w.press(u"cmdClone");

        QCOMPARE(m_doubles.dialogs->notices, QStringList{kCompleted});
        // Every saved row resumes at the question shown before New, not at the proposed number.
        QCOMPARE(rows("select distinct MarkLast from Clone"), QStringList{shownCall});
        QCOMPARE(w.text(u"txtLastClone"), shownCall);
    }

    // Text typed into an unlocked question but not stored must not reach the saved session.
    void unsavedEditsAreNotSaved()
    {
        frmMain &w = open(QStringLiteral("Road Signs"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.setText(u"txtQuestion", QStringLiteral("Edited but not stored"));
        w.press(u"cmdClone");
        // Both Road Signs rows keep the bank's texts, so the save reads the stored questions.
        QCOMPARE(rows("select Question from Clone"),
                 (QStringList{"Question 1 of Road Signs", "Question 2 of Road Signs"}));
        // The save reads the bank, not the screen, and leaves the screen as it was.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Edited but not stored"));
    }

    // A trigger makes the insert of the third question's row abort with the message "disk full",
    // partway through the set.
    void saveThatFailsIsNotReportedDone()
    {
        frmMain &w = open(QStringLiteral("Safety Rules"));
        QVERIFY(executeOnFile("CREATE TRIGGER refuse BEFORE INSERT ON Clone WHEN NEW.QNUM = '3' "
                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        testing::nextQuestion(w);
        w.press(u"cmdClone");
        // One notice that carries the database's message and is not the completion text.
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices.first() != kCompleted);
        QVERIFY(m_doubles.dialogs->notices.first().contains(QStringLiteral("disk full")));
        QVERIFY(!m_doubles.cursor->waiting);
        // After one move the window showed question 2, and a failed save leaves it there.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
    }

    // Save Session, clicked while another writer has changed the bank since the set
    // was read, or while the bank refuses the rows: each question of the set is
    // stored once or the session not at all, and what the student is told is true.
    void saveMeetsOtherWriters_data()
    {
        // "foreign" and "copy" name the two kinds of other writer that testing::otherWrites
        // accepts; with "" no change is made.
        QTest::addColumn<QString>("writer"); // "foreign", "copy", or "" for none
        QTest::addColumn<QString>("change");
        // The data rows also use "refuse first row"; the test treats anything starting with
        // "refuse" as a trigger.
        QTest::addColumn<QString>("obstacle"); // "refuse second row", "busy" or ""
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("shown"); // the question on screen afterwards
        QTest::addColumn<QString>("count");

        // The expected results show this removes the first Road Signs question, the one the save
        // would write first.
        const QString deleteFirst = QStringLiteral("DELETE FROM Questions WHERE ID = 8");
        // The last question deleted and one added (a bank made before IDs were given once
        // would give it the deleted ID; this one gives a new one): the deleted one is left out.
        const QString reuseLast = QStringLiteral(
            "DELETE FROM Questions WHERE ID = 9; INSERT INTO Questions (Question, Answer, QNUM, Call, A, B, "
            "C, "
            "D, Chapter) VALUES ('Added by another program', 'B', '5', '99', 'a', 'b', 'c', 'd', 'Safety "
            "Rules')");
        // The full set as saved when nothing interferes.
        const QStringList both{kRoadSigns1, kRoadSigns2};
        // Nothing interferes: both rows are saved, the completion notice is shown, and the window
        // stays on question 2 of 2.
        QTest::newRow("no change") << ""
                                   << ""
                                   << "" << both << QStringList{kCompleted} << kRoadSigns2 << "2";
        // Each change is tried through both kinds of writer, with the writer's name in the row
        // name.
        for (const QString &writer : {QStringLiteral("foreign"), QStringLiteral("copy")}) {
            // The deleted question is left out of the save and of the window's set; the count
            // drops to 1 and the notice names it before the completion text.
            QTest::addRow("%s: a question deleted", qPrintable(writer))
                << writer << deleteFirst << "" << QStringList{kRoadSigns2}
                << QStringList{kFirstDeleted + "  " + kCompleted} << kRoadSigns2 << "1";
            // The question on screen is the one deleted, so the window moves to the remaining
            // question 1 while the added question, in another chapter, is not saved.
            QTest::addRow("%s: the last deleted, one added", qPrintable(writer))
                << writer << reuseLast << "" << QStringList{kRoadSigns1}
                << QStringList{kSecondDeleted + "  " + kCompleted} << kRoadSigns1 << "1";
        }
        // The first insert passes and the second aborts; no row stays stored, so the session is
        // saved whole or not at all, and the count is still 2.
        QTest::newRow("second row refused")
            << ""
            << ""
            << "refuse second row" << QStringList{} << QStringList{"The session was not stored: disk full"}
            << kRoadSigns2 << "2";
        // Deletion and refusal together: the notice joins the left-out text and the failure, two
        // blanks apart, and the window still drops the deleted question.
        QTest::newRow("last deleted, one added, its row refused")
            << "foreign" << reuseLast << "refuse first row" << QStringList{}
            << QStringList{kSecondDeleted + "  The session was not stored: disk full"} << kRoadSigns1 << "1";
        // Another connection holds the bank, so nothing is stored; the notice is checked by its
        // opening words in the test body.
        QTest::newRow("bank held") << ""
                                   << ""
                                   << "busy" << QStringList{} << QStringList{} << kRoadSigns2 << "2";
    }
    void saveMeetsOtherWriters()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(QString, obstacle);
        QFETCH(QStringList, notices);
        // The window is moved to question 2 first, so a change that deletes it affects the
        // question on screen.
        frmMain &w = open(QStringLiteral("Road Signs"));
        testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQuestion"), kRoadSigns2);
        if (!change.isEmpty()) {
            // otherWrites returns an error text, empty on success; a failing writer stops the test
            // with that text.
            const QString error = testing::otherWrites(writer, m_bank, change);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        if (obstacle.startsWith(QLatin1String("refuse"))) {
            // The trigger aborts once Clone already holds `before` rows. Clone starts empty here,
            // so with 1 the first insert sees 0 and passes and the second sees 1 and aborts; with
            // 0 the very first insert aborts.
            const int before = obstacle == QLatin1String("refuse second row") ? 1 : 0;
            QVERIFY(executeOnFile(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Clone WHEN (SELECT "
                                                 "count(*) FROM Clone) >= %1 BEGIN SELECT RAISE(ABORT, 'disk "
                                                 "full'); END")
                                      .arg(before)));
        }
        // Constructed in every case so release() below can run unconditionally; only the "busy"
        // case actually holds the bank.
        testing::BusyBank busy;
        if (obstacle == QLatin1String("busy"))
            QVERIFY(busy.hold(m_bank, w.QVR1D));

        // A real mouse click goes through the button's event handling rather than the press helper
        // used elsewhere.
        QTest::mouseClick(w.control(u"cmdClone"), Qt::LeftButton);
        busy.release();

        // Compared with the "saved" column: an empty list means the table holds no row at all.
        QTEST(rows("select Question from Clone"), "saved");
        // The busy notice ends with the database's own error text, which is not fixed, so only its
        // opening words are checked.
        if (obstacle == QLatin1String("busy")) {
            QCOMPARE(m_doubles.dialogs->notices.size(), 1);
            QVERIFY2(
                m_doubles.dialogs->notices.first().startsWith(QStringLiteral("The session was not stored: ")),
                qPrintable(m_doubles.dialogs->notices.first()));
        } else {
            QCOMPARE(m_doubles.dialogs->notices, notices);
        }
        // The wait cursor is put back on every outcome, failure included.
        QVERIFY(!m_doubles.cursor->waiting);
        // The window's set left out what the save found gone, and stands on a stored question.
        QTEST(w.text(u"txtQuestion"), "shown");
        QTEST(w.text(u"txtCount"), "count");
        // The window's record set must agree with the count it shows, so a left-out question is
        // gone from both.
        QCOMPARE(w.rs.recordCount(), w.text(u"txtCount").toInt());
        // A move finds nothing more to tell of it.
        m_doubles.dialogs->notices.clear();
        QTest::mouseClick(w.control(u"cmdFirst"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices, QStringList{});
        // The move to the first question succeeds and numbers it 1, so the set holds no gap where
        // a question was dropped.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
    }

    // ---- The panel's list ----

    void listsOneRowPerSession()
    {
        // Session 4 has an empty chapter and two rows, so the list must show it once, not once per
        // row.
        frmMain &w = open(QStringLiteral("Ohm's Law"), [](bankgen::Bank &bank) {
            twoSessions(bank);
            addSession(bank, {"4", "", "3", {{"Saved x", "3", "1"}, {"Saved y", "4", "2"}}});
        });
        // Recall opens the panel and fills the list from the Clone table.
        w.press(u"cmdRecall");
        QVERIFY(panelOpen(w));
        ListBox &list = sessionList(w);
        // Header column 0 is ID and column 4 Score, between them time, date and chapter as the
        // cells below show.
        QCOMPARE(list.headerItem()->text(0), QStringLiteral("ID"));
        QCOMPARE(list.headerItem()->text(4), QStringLiteral("Score"));
        QCOMPARE(testing::listRows(w, u"List2"), (QStringList{"1", "2", "4"}));
        // Time and date are shown as long, formatted text, not as the raw stored values.
        QCOMPARE(list.cell(0, 1), QStringLiteral("9:15:00 AM"));
        QCOMPARE(list.cell(0, 2), QStringLiteral("Monday, March 2, 2026"));
        QCOMPARE(list.cell(1, 3), QStringLiteral("Road Signs"));
        QCOMPARE(list.cell(1, 4), QStringLiteral("71"));
        // Nothing is selected yet, so Load stays disabled.
        QVERIFY(!w.isControlEnabled(u"cmdLoad"));

        // Choosing a row fills txtID and txtChapter2 and enables Load and single Delete.
        choose(w, u"List2", "2");
        QCOMPARE(w.text(u"txtID"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtChapter2"), QStringLiteral("Road Signs"));
        QVERIFY(w.isControlEnabled(u"cmdLoad") && w.isControlEnabled(u"cmdDelete2"));
        // A session without a chapter is listed but can be neither loaded nor deleted alone.
        choose(w, u"List2", "4");
        QCOMPARE(w.text(u"txtID"), QStringLiteral("4"));
        QVERIFY(!w.isControlEnabled(u"cmdLoad") && !w.isControlEnabled(u"cmdDelete2"));

        // Cancel, then open again: the same list, built anew.
        w.press(u"cmdCancel2");
        QVERIFY(panelClosed(w));
        w.press(u"cmdRecall");
        QCOMPARE(testing::listRows(w, u"List2"), (QStringList{"1", "2", "4"}));
    }

    // With no saved session the list is empty and neither Load nor Delete can be used.
    void emptyTableListsNothing()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        w.press(u"cmdRecall");
        QCOMPARE(sessionList(w).rowCount(), 0);
        QVERIFY(!w.isControlEnabled(u"cmdLoad") && !w.isControlEnabled(u"cmdDelete2"));
    }

    // The chapter chooser, if showing, is hidden when the recall panel opens.
    void openingClosesMultiChapterPanel()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"));
        w.setControlVisible(u"canChapters", true);
        w.press(u"cmdRecall");
        QVERIFY(!w.ownVisible(u"canChapters"));
        QVERIFY(panelOpen(w));
    }

    // ---- Reloading a session ----

    void loadResumesAtSavedQuestion_data()
    {
        // The Call stored as the session's resume point; rows carry Calls 55, 57 and 59.
        QTest::addColumn<QString>("markLast");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("position");
        // Call 57 is on the second row, so the load resumes at position 2.
        QTest::newRow("middle row") << "57"
                                    << "Saved 57"
                                    << "2";
        // Call 55 is already the first row, so nothing past it is needed.
        QTest::newRow("first row, no walk") << "55"
                                            << "Saved 55"
                                            << "1";
        // No row bears 99, so the load falls back to the first row, "Saved 55", at position 1.
        QTest::newRow("no row bears it: first row") << "99"
                                                    << "Saved 55"
                                                    << "1";
    }
    void loadResumesAtSavedQuestion()
    {
        QFETCH(QString, markLast);
        // The session belongs to Ohm's Law while the window was opened on Safety Rules, so the
        // load replaces the window's set.
        frmMain &w = open(QStringLiteral("Safety Rules"), [&](bankgen::Bank &bank) {
            addSession(bank, {"1",
                              "Ohm's Law",
                              markLast,
                              {{"Saved 55", "55", "1"}, {"Saved 57", "57", "2"}, {"Saved 59", "59", "3"}}});
        });
        // Moving off the first question first, so position 1 in the rows above cannot be left over
        // from before the load.
        testing::nextQuestion(w);
        w.press(u"cmdRecall");
        choose(w, u"List2", "1");
        // Answers yes to the resume question that Load asks.
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdLoad");

        // Exactly one confirmation was asked, naming the session's ID.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kResume + "1? "});
        QTEST(w.text(u"txtQuestion"), "question");
        QTEST(w.text(u"txtSet"), "position");
        // Count is the session's three rows; the correct, incorrect and score values come from the
        // saved session, not the study just done.
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("3"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("5"));
        QCOMPARE(w.text(u"txtIncorrect"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtScore"), QStringLiteral("71"));
        // txtLastClone shows the MarkLast the session was saved with, even when no row bears it.
        QCOMPARE(w.text(u"txtLastClone"), markLast);
        QVERIFY(w.text(u"txtCloneTell").isEmpty());
        // The position is the question's place in the session, the Mark cursor with it.
        QTEST(w.text(u"txtKey"), "position");
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Safety Rules"));
        // Loading closes the recall panel.
        QVERIFY(panelClosed(w));
    }

    // Rows saved under a chapter that was deleted since stay stored as saved, but are
    // not studied: Exit would store a chapter the bank no longer has.
    void loadLeavesOutRowsOfDeletedChapters_data()
    {
        // How many rows of session 1 lie under the deleted chapter; -1 means the session has only
        // such a row and no living one.
        QTest::addColumn<int>("deletedRows");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("question"); // shown afterwards
        QTest::addColumn<QString>("count");
        // Two living rows and one deleted one: the count is 2 and the notice uses the singular.
        QTest::newRow("one of three")
            << 1 << "1 question of Saved Session 1 belonged to a deleted chapter; it is left out."
            << "Saved 57"
            << "2";
        // Two living rows and two deleted ones: the notice counts them and uses the plural.
        QTest::newRow("two of four")
            << 2 << "2 questions of Saved Session 1 belonged to a deleted chapter; they are left out."
            << "Saved 57"
            << "2";
        // Every row is under the deleted chapter, so nothing is loaded and the window keeps Safety
        // Rules with its four questions.
        QTest::newRow("every row") << -1 << "Saved Session 1 was not loaded: its chapter was deleted."
                                   << "Question 1 of Safety Rules"
                                   << "4";
    }
    void loadLeavesOutRowsOfDeletedChapters()
    {
        QFETCH(int, deletedRows);
        QFETCH(QString, notice);
        frmMain &w = open(QStringLiteral("Safety Rules"), [&](bankgen::Bank &bank) {
            // The living rows are added only when the case has them.
            if (deletedRows >= 0)
                addSession(bank,
                           {"1", "Ohm's Law", "57", {{"Saved 55", "55", "1"}, {"Saved 57", "57", "2"}}});
            // Both groups share Bookmark "1", so they form one session; the rows of this group are
            // stored under "Practices", the chapter the test treats as deleted.
            Session gone{"1", "Practices", "57", {}};
            // std::max gives the -1 case one row too; the rows get Calls 70, 71, … and numbers 1,
            // 2, ….
            for (int i = 0; i < std::max(deletedRows, 1); ++i)
                gone.rows.append(
                    {"Deleted " + QString::number(i), QString::number(70 + i), QString::number(i + 1)});
            addSession(bank, gone);
        });
        // The whole Clone table before loading; the load must leave every stored row as saved.
        const QStringList before = rows("select * from Clone");
        w.press(u"cmdRecall");
        choose(w, u"List2", "1");
        m_doubles.dialogs->answers.enqueue(true);
        QTest::mouseClick(w.control(u"cmdLoad"), Qt::LeftButton);

        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        QTEST(w.text(u"txtQuestion"), "question");
        QTEST(w.text(u"txtCount"), "count");
        QCOMPARE(rows("select * from Clone"), before);
        // With nothing loaded there is no loaded set for Exit to store.
        if (deletedRows < 0)
            return;
        // Exit stores a chapter the bank has.
        w.press(u"cmdExit");
        // Exit writes the living rows' chapter to Settings1, not the deleted one.
        QCOMPARE(rows("select Chapter from Settings1"), QStringList{"Ohm's Law"});
    }

    // A saved copy whose question the bank no longer holds (no question bears its Call):
    // Exit stores its chapter while the bank lists it, with the copy's number there only
    // while that names a question, and never a test of the whole bank by a call number
    // that names nothing.
    void exitOnACopyWhoseQuestionIsGone_data()
    {
        // This number is checked against the Ohm's Law questions at Exit.
        QTest::addColumn<QString>("qnum");   // the copy's number in its chapter
        QTest::addColumn<QString>("change"); // another program's, after the load
        QTest::addColumn<QString>("stored"); // the last test's chapter|number; empty: kept as it was
        // Question 2 of Ohm's Law exists, so its chapter and number are stored.
        QTest::newRow("its number still names a question") << "2" << QString() << "Ohm's Law|2";
        // No Ohm's Law question is number 9, so the chapter is stored with an empty number.
        QTest::newRow("its number names none now") << "9" << QString() << "Ohm's Law|";
        // After the rename the bank no longer lists "Ohm's Law"; the chapter is renamed in
        // Questions and Chapters both, and Settings1 is expected unchanged.
        QTest::newRow("its chapter renamed by another program")
            << "2"
            << "update Questions set Chapter = 'Ohm' where Chapter = 'Ohm''s Law';"
               "update Chapters set Chapter = 'Ohm' where Chapter = 'Ohm''s Law';"
            << QString();
    }
    void exitOnACopyWhoseQuestionIsGone()
    {
        QFETCH(QString, qnum);
        QFETCH(QString, change);
        QFETCH(QString, stored);
        frmMain &w = open(QStringLiteral("Safety Rules"), [&](bankgen::Bank &bank) {
            // Call 9055 is given to no bank question, so the saved copy points at nothing.
            addSession(bank, {"1", "Ohm's Law", "9055", {{"Saved 9055", "9055", qnum}}});
        });
        // Guards the case's premise: no question in the bank bears that Call.
        QCOMPARE(rows("select count(*) from Questions where trim(Call) = '9055'"), QStringList{"0"});
        // Settings1 as it was, expected back when the case stores nothing.
        const QStringList before = rows("select Chapter || '|' || Total from Settings1");
        w.press(u"cmdRecall");
        choose(w, u"List2", "1");
        m_doubles.dialogs->answers.enqueue(true);
        QTest::mouseClick(w.control(u"cmdLoad"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Saved 9055"));
        // The other program's change comes after the load, so the window has already taken the
        // chapter's old name.
        if (!change.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), m_bank, change);

        QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        // QTRY_VERIFY polls until the window has hidden, so Exit's writes are complete before they
        // are read.
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(rows("select Chapter || '|' || Total from Settings1"),
                 stored.isEmpty() ? before : QStringList{stored});
    }

    // Answering a loaded question must mark its saved row in Clone and leave the Questions table
    // unmarked.
    void answersWriteIntoSavedRows()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"), twoSessions);
        w.press(u"cmdRecall");
        choose(w, u"List2", "1");
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdLoad");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Saved 57"));

        testing::clickRadio(w, "B");
        w.press(u"cmdAnswer2");
        // The row with Call 57 is the one resumed at; the chosen letter goes to Snoop and X and
        // Remember are marked.
        QCOMPARE(rows("select Snoop, X, Remember from Clone where Call = '57'"), QStringList{"B|X|X"});
        // No question in the bank took the letter or the mark.
        QCOMPARE(rows("select count(*) from Questions where Snoop = 'B' or X = 'X'"), QStringList{"0"});
    }

    // The list's double-click handler loads the chosen session, with the same confirmation as
    // Load.
    void doubleClickLoads()
    {
        frmMain &w = open(QStringLiteral("Ohm's Law"), twoSessions);
        w.press(u"cmdRecall");
        choose(w, u"List2", "2");
        m_doubles.dialogs->answers.enqueue(true);
        w.run(QStringLiteral("List2_DoubleClick"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Saved 8"));
        QVERIFY(panelClosed(w));
    }

    // ---- Deleting ----

    void deletesOneSession()
    {
        // Session 1 has three rows between sessions 2 and 4, so deleting every other row would
        // leave one behind.
        frmMain &w = open(QStringLiteral("Ohm's Law"), [](bankgen::Bank &bank) {
            twoSessions(bank);
            addSession(bank, {"4", "Road Signs", "3", {{"Saved x", "3", "1"}}});
        });
        w.press(u"cmdRecall");
        choose(w, u"List2", "1");
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdDelete2");

        // The confirmation names the session's ID.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kDeleteOne + "1? "});
        // Every row of the session, not every other one.
        QCOMPARE(rows("select Bookmark from Clone"), (QStringList{"2", "4"}));
        // The list is rebuilt after the delete.
        QCOMPARE(testing::listRows(w, u"List2"), (QStringList{"2", "4"}));
        // txtID is empty exactly when the list has no selection.
        QCOMPARE(sessionList(w).listIndex() < 0, w.text(u"txtID").isEmpty());
        // The panel stays open, so another session can be handled.
        QVERIFY(panelOpen(w));
        // The current set is not touched.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Ohm's Law"));
    }

    void deletesAllSessionsAndNumbersFromOne()
    {
        // Session 2 is chosen first so its ID and chapter are showing when all are deleted.
        frmMain &w = open(QStringLiteral("Road Signs"), twoSessions);
        w.press(u"cmdRecall");
        choose(w, u"List2", "2");
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdDeleteAll");

        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kDeleteAll});
        // Every row is gone, whichever session was chosen.
        QCOMPARE(rows("select count(*) from Clone"), QStringList{"0"});
        QCOMPARE(sessionList(w).rowCount(), 0);
        // The chosen session's fields are cleared and Load and Delete disabled, since nothing can
        // be chosen.
        QVERIFY(w.text(u"txtID").isEmpty());
        QVERIFY(w.text(u"txtChapter2").isEmpty());
        QVERIFY(!w.isControlEnabled(u"cmdLoad") && !w.isControlEnabled(u"cmdDelete2"));

        w.press(u"cmdCancel2");
        // With the table empty the next save is numbered 1 again.
        w.press(u"cmdClone");
        QCOMPARE(rows("select distinct Bookmark from Clone"), QStringList{"1"});
    }

    void noChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Load") << "cmdLoad";
        QTest::newRow("Delete") << "cmdDelete2";
        QTest::newRow("Delate All") << "cmdDeleteAll";
    }
    void noChangesNothing()
    {
        QFETCH(QString, button);
        frmMain &w = open(QStringLiteral("Ohm's Law"), twoSessions);
        const QStringList before = rows("select * from Clone");
        w.press(u"cmdRecall");
        choose(w, u"List2", "1");
        // Answers no to the one confirmation each button asks.
        m_doubles.dialogs->answers.enqueue(false);
        w.press(button);
        // Exactly one confirmation: refusing does not ask again.
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        // Table, list, selection, window question and counters are all unchanged after the
        // refusal.
        QCOMPARE(rows("select * from Clone"), before);
        QCOMPARE(testing::listRows(w, u"List2"), (QStringList{"1", "2"}));
        QCOMPARE(w.text(u"txtID"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Ohm's Law"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("0"));
        QVERIFY(panelOpen(w));
    }

    // ---- Copying a question into another chapter ----

    void copiesIntoChapterWithNextNumbers()
    {
        // Chapters of 6, 12 and 282 questions give a bank of 300; question index 4 is the fifth of
        // "First", given a memo, a FF value and a picture.
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("First"), 6);
        bank.addChapter(QStringLiteral("Target"), 12);
        bank.addChapter(QStringLiteral("Filler"), 282);
        bank.questions[4].memo = QStringLiteral("A note");
        bank.questions[4].ff = QStringLiteral("2");
        bank.questions[4].picture = QStringLiteral("five.png");
        bank.markRows = 300;
        m_bank = m_program.makeProgramFolder(bank);
        // The custom bank is opened through the contents form rather than open(), which would
        // build the sample bank.
        form<frmContents>().chooseChapter(QStringLiteral("First"));
        frmMain &w = form<frmMain>();
        // Four moves reach the fifth question of First, the one given the extra fields.
        for (int i = 0; i < 4; ++i)
            testing::nextQuestion(w);
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("5"));

        // Transfer shows the copy panel with every chapter listed; Add stays disabled until one is
        // chosen.
        w.press(u"cmdTransfer");
        QVERIFY(w.ownVisible(u"grpQuizwright"));
        QCOMPARE(testing::listRows(w, u"List1"), (QStringList{"First", "Target", "Filler"}));
        QVERIFY(!w.isControlEnabled(u"cmdAdd"));
        QCOMPARE(w.text(u"txtMessage"), QStringLiteral("Choose Chapter"));

        // Choosing Target shows its 12 questions and the bank's 300.
        choose(w, u"List1", "Target");
        QCOMPARE(w.text(u"txtSelectChapter"), QStringLiteral("Target"));
        QCOMPARE(w.text(u"txtQuestionCount"), QStringLiteral("12"));
        QCOMPARE(w.text(u"txtDatabaseCount"), QStringLiteral("300"));
        QCOMPARE(w.text(u"txtMessage"), QStringLiteral("Ready"));
        QCOMPARE(messageFill(w), QColor(0x408000));
        QVERIFY(w.isControlEnabled(u"cmdAdd"));

        // The copy is numbered one past the chapter's last, 12 + 1 = 13, with a Call one past the
        // bank's, 300 + 1 = 301. Memo and FF are copied, Picture is not, and Remember starts as R.
        w.press(u"cmdAdd");
        QCOMPARE(w.text(u"txtMessage"), QStringLiteral("Working"));
        QCOMPARE(messageFill(w), QColor(0x0080FF));
        QCOMPARE(
            rows("select Question, Answer, QNUM, Call, A, D, Memo, FF, Picture, Remember, X from Questions "
                 "where Chapter = 'Target' and QNUM = '13'"),
            // Unanswered, as a new question is.
            QStringList{"Question 5 of First|A|13|301|A 5 of First|D 5 of First|A note|2|NULL|R|NULL"});
        // Both counts rise by one, and txtSqlCall shows the Call the copy received.
        QCOMPARE(w.text(u"txtQuestionCount"), QStringLiteral("13"));
        QCOMPARE(w.text(u"txtDatabaseCount"), QStringLiteral("301"));
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("301"));
        // The window still shows the original question with its own number 5.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 5 of First"));
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("5"));
        // The message shows Working right after Add and turns back to Ready later, so the test
        // waits for it.
        QTRY_COMPARE(w.text(u"txtMessage"), QStringLiteral("Ready"));
        QCOMPARE(messageFill(w), QColor(0x408000));
        QCOMPARE(w.control(u"txtMessage")->palette().color(QPalette::Text), QColor(Qt::white));

        // A second copy is numbered one higher in both numbers.
        w.press(u"cmdAdd");
        QCOMPARE(rows("select QNUM, Call from Questions where Chapter = 'Target' and Question like '%First'"),
                 (QStringList{"13|301", "14|302"}));

        // Hidden, the panel keeps what it holds; shown again, the list has no choice.
        w.press(u"cmdCancel");
        QVERIFY(!w.ownVisible(u"grpQuizwright"));
        w.press(u"cmdTransfer");
        QVERIFY(w.ownVisible(u"grpQuizwright"));
        QCOMPARE(w.text(u"txtSelectChapter"), QStringLiteral("Target"));
        // Shown again, the list has no selection, though its three chapters remain.
        QCOMPARE(w.ctl<ListBox>(u"List1")->listIndex(), -1);
        QCOMPARE(testing::listRows(w, u"List1").size(), 3);
        // Transfer toggles: pressed while the panel shows, it hides it, and the list keeps its
        // rows.
        w.press(u"cmdTransfer");
        QVERIFY(!w.ownVisible(u"grpQuizwright"));
        QCOMPARE(testing::listRows(w, u"List1").size(), 3);
    }

    void copyTarget_data()
    {
        QTest::addColumn<QString>("chosen");
        // A null string means the chosen name is left as the list put it; an empty string is a
        // real value.
        QTest::addColumn<QString>("typed"); // null: keep the chosen name
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("qnum");
        QTest::addColumn<QString>("shownCount");
        // The apostrophe must survive the write; the copy becomes number 4 of Ohm's Law with Call
        // 10.
        QTest::newRow("chapter with apostrophe") << "Ohm's Law" << QString() << "Ohm's Law"
                                                 << "4"
                                                 << "2";
        // The copy keeps the set it was made in.
        QTest::newRow("own chapter: the set stays") << "Road Signs" << QString() << "Road Signs"
                                                    << "3"
                                                    << "2";
        // Only under a chapter of the bank: no copy (empty chapter).
        QTest::newRow("typed new name") << "Safety Rules"
                                        << "  New Place "
                                        << ""
                                        << ""
                                        << "2";
        // Numbered in the chapter that is written, not in the one chosen in the
        // list, and named as the bank writes it.
        QTest::newRow("typed existing name") << "Safety Rules"
                                             << "ohm's law"
                                             << "Ohm's Law"
                                             << "4"
                                             << "2";
    }
    void copyTarget()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        // The sample bank holds nine questions, so a copy is stored with ID 10 and Call 10.
        frmMain &w = open(QStringLiteral("Road Signs"));
        w.press(u"cmdTransfer");
        choose(w, u"List1", chosen);
        // Typed after choosing, so the typed name replaces the chosen one.
        if (!typed.isNull())
            w.setText(u"txtSelectChapter", typed);
        w.press(u"cmdAdd");
        QFETCH(QString, chapter);
        QFETCH(QString, qnum);
        QCOMPARE(rows("select Chapter, QNUM, Call from Questions where ID = 10"),
                 chapter.isEmpty() ? QStringList{} : QStringList{chapter + "|" + qnum + "|10"});
        // The window's set count stays 2 in every case, and the window keeps showing its first
        // question.
        QTEST(w.text(u"txtCount"), "shownCount");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Road Signs"));
    }

    // An edit on screen that has not been stored is copied with its trailing blanks trimmed, and
    // the original row is stored with it.
    void copyCarriesUnsavedEdits()
    {
        frmMain &w = open(QStringLiteral("Road Signs"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.setText(u"txtQuestion", QStringLiteral("Edited text  "));
        w.press(u"cmdTransfer");
        choose(w, u"List1", "Ohm's Law");
        w.press(u"cmdAdd");
        // Two rows now carry the edited text: the Road Signs question and its copy in Ohm's Law.
        QCOMPARE(rows("select Chapter from Questions where Question = 'Edited text'"),
                 (QStringList{"Road Signs", "Ohm's Law"}));
    }

    void copyRefusesAnEmptyTarget_data()
    {
        // An empty name, blanks only, and "all" in any case are each refused as a target.
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("All") << "all";
    }
    void copyRefusesAnEmptyTarget()
    {
        QFETCH(QString, typed);
        frmMain &w = open(QStringLiteral("Road Signs"));
        w.press(u"cmdTransfer");
        choose(w, u"List1", "Ohm's Law");
        w.setText(u"txtSelectChapter", typed);
        w.press(u"cmdAdd");
        // The bank still holds its nine questions.
        QCOMPARE(rows("select count(*) from Questions"), QStringList{"9"});
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The question was not copied: please choose the chapter to copy it into."});
    }

    // The half-typed new question is no stored question: it is not copied, and
    // the question shown before "New" is not overwritten.
    void copyWhileNewKeepsShownRow()
    {
        frmMain &w = open(QStringLiteral("Road Signs"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.press(u"cmdNew");
        w.setText(u"txtQuestion", QStringLiteral("Brand new"));
        w.setText(u"txtAnswer", QStringLiteral("C"));
        w.press(u"cmdTransfer");
        choose(w, u"List1", "Ohm's Law");
        w.press(u"cmdAdd");
        // The half-typed question is stored nowhere.
        QCOMPARE(rows("select Chapter, QNUM from Questions where Question = 'Brand new'"), QStringList());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith("The question was not copied: the new question"));
        // The question shown before "New" keeps its own texts; the new one is still on screen.
        QCOMPARE(rows("select Question from Questions where Chapter = 'Road Signs'"),
                 (QStringList{"Question 1 of Road Signs", "Question 2 of Road Signs"}));
        // The new question stays on screen in the New state, so the user can still store it.
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Brand new"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
    }
};

// Builds the program's entry point to run TestSessions; the moc include after it is needed because
// this Q_OBJECT class is declared in a .cpp file.
STUDIARY_TEST_MAIN(TestSessions)
#include "test_sessions.moc"
