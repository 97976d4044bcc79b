// Every write of the study window lands on the question it is meant for, or
// says that it did not: a pending new question, a question shown from outside
// the chapter, a busy bank, a half-done change of several rows.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/premise.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/editing/frm_image.h"
#include "study/editing/frm_teach.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace platform;

namespace {

// The exact wording expected when Save or Update refuses the answer letter; the refused rows of
// answerLetterMustBeAtoD compare the whole list of notices against this one entry.
const QString kNoAnswer = QStringLiteral("Please enter a letter answer in the answer box.");

// Safety Rules (ID 1-4, answers A B C D), Ohm's Law (ID 5-7), Road Signs (ID 8-9).
using testing::fixtureBank;

// Builds one Clone row for a fixture bank. Rows with the same bookmark form one saved session:
// savingAfterASessionLoadReturnsToTheShownQuestion counts rows grouped by Bookmark to tell two
// sessions apart. The question text is "Saved " plus the number, so each row is easy to recognise
// when read back.
bankgen::CloneRow sessionRow(const QString &bookmark, const QString &chapter, const QString &qnum,
                             const QString &call)
{
    bankgen::CloneRow row;
    row.question = QStringLiteral("Saved ") + qnum;
    row.chapter = chapter;
    row.qnum = qnum;
    row.call = call;
    row.bookmark = bookmark;
    return row;
}

} // namespace

// Drives a real study window by pressing its buttons and menu actions, with dialog doubles in
// m_doubles. Answers are queued before a press. Notices, confirmation texts and their default
// buttons are read back afterwards. The bank file is then read through connections of its own, so
// each check sees what reached the disk and not what the window holds.
class TestWrites : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;
    testing::BusyBank m_busy; // another program, holding the write lock longer than a window waits

    // m_bank keeps the path of the bank file just written. onFile and m_busy.hold need it later.
    // adjust edits the fixture bank before it is written, for example to give two questions the
    // same number.
    frmMain &open(const QString &chapter, const testing::BankChange &adjust = {})
    {
        m_bank = m_program.makeProgramFolder(fixtureBank(), adjust);
        return testing::openStudyWindow(chapter);
    }
    // The writers these tests press act on unlocked questions; after the Unlock action, lblState
    // reads "Unlocked".
    frmMain &openUnlocked(const QString &chapter, const testing::BankChange &adjust = {})
    {
        frmMain &w = open(chapter, adjust);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        return w;
    }
    // The answers to the next Yes/No questions.
    void answer(std::initializer_list<bool> answers)
    {
        // The queue is emptied first, so answers left over from an earlier call that nothing asked
        // for cannot shift onto the questions that follow. The new answers are queued in the order
        // given.
        m_doubles.dialogs->answers.clear();
        for (bool a : answers)
            m_doubles.dialogs->answers.enqueue(a);
    }
    // Every row sql selects, columns joined by "|", through a connection of its own.
    QStringList rows(const QString &sql) const { return m_program.rows(sql); }
    // The single-value counterpart of rows, used for count(*) and one-column selects.
    QString cell(const QString &sql) const { return m_program.cell(sql); }
    // Writes straight into the bank file through a separate Database, past the window. It stands
    // for another program deleting a row, or installs a trigger that refuses a write. A failed
    // open or statement fails the check here, with the database's own error text.
    void onFile(const QString &sql)
    {
        data::Database db;
        QVERIFY(db.open(m_bank));
        QVERIFY2(db.executeWithoutPremise(sql), qPrintable(db.lastError()));
    }
    // The whole bank as it stands, to prove that nothing was written.
    QStringList bank() const { return rows(QStringLiteral("select * from Questions")); }
    // A real key press into a field, then the text it should hold.
    // Types text over the field's whole text, as the student does.
    static void typeInto(frmMain &w, const char16_t *field, const QString &text)
    {
        // Real key events make the window see the typing as an edit, unlike setText, which puts
        // text there without a key (see saveRefusesALevelOtherThanOneOrTwo).
        QWidget *control = w.control(field);
        control->setFocus();
        // Ctrl+A selects the field's whole text first, so the keys that follow replace it rather
        // than add to it.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, text);
    }
    // Shows the rows of sql as the current set, as a review set or search hit does.
    static void showSet(frmMain &w, const QString &sql)
    {
        // Replaces the window's current set directly with a select on its own connection, then
        // redraws. This shows rows of another chapter, or no row at all, without the window's own
        // navigation. "ID = 0" matches no row and so gives an empty set.
        w.rs = w.QVR1D.select(sql);
        w.UpdateDisplay();
    }
    static void checkOption(frmMain &w, const char16_t *option)
    {
        // Sets the check state directly, with no mouse event, so that only the later press of
        // cmdAnswer acts on the choice.
        w.ctl<QRadioButton>(option)->setChecked(true);
    }

    // Road Signs, unlocked, saved as a session and studied from it.
    frmMain &openSavedSession()
    {
        // The Clone press saves the chapter's questions as a session. Recall lists the sessions,
        // and index 0 picks the first. The single Yes is queued for any Yes/No question that Load
        // puts.
        frmMain &w = openUnlocked("Road Signs");
        w.press(u"cmdClone");
        w.press(u"cmdRecall");
        w.ctl<ListBox>(u"List2")->setListIndex(0);
        answer({true});
        w.press(u"cmdLoad");
        return w;
    }

private slots:
    void cleanup()
    {
        // The lock is released before the base cleanup, so that a test which failed while holding
        // it does not leave the bank locked for the windows closed after it or for the next test.
        m_busy.release();
        WindowTest::cleanup();
    }

    // ---- A pending new question: nothing writes into, deletes or renumbers a stored row ----

    void pendingNewQuestionBlocksEveryWriter_data()
    {
        // A writer is a study-window button pressed by name. "teach" and "image" stand for the
        // Save and Load Image of those dialogs. A name starting with '_' is an action run through
        // w.run.
        QTest::addColumn<QString>("writer");
        QTest::newRow("Update") << "cmdSave2";
        QTest::newRow("Update Database") << "cmdUpdateDatabase";
        QTest::newRow("Delete") << "cmdDelete";
        QTest::newRow("copy panel Add") << "cmdAdd";
        QTest::newRow("panel Answer") << "cmdAnswer";
        QTest::newRow("notes Copy") << "cmdCopy";
        QTest::newRow("Renumber Question Numbers") << "_RenumberQuestions_Action";
        QTest::newRow("Renumber Database") << "_RenumberDatabase_Action";
        QTest::newRow("teach Save") << "teach";
        QTest::newRow("pictures Load Image") << "image";
        QTest::newRow("save session CL") << "cmdClone";
    }
    // New, type, Lock, Unlock, a key: the earlier question must stay as it was.
    void pendingNewQuestionBlocksEveryWriter()
    {
        QFETCH(QString, writer);
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNext"); // Question 2 of Ohm's Law, ID 6
        // The teach and pictures dialogs are opened before New, so they belong to the stored
        // question ID 6 and not to the new one.
        if (writer == "teach")
            w.press(u"cmdTeach");
        if (writer == "image")
            w.press(u"cmdImage");
        // Taken before New, so the comparison after the writer covers everything from New onwards.
        const QStringList before = bank();
        w.press(u"cmdNew");
        typeInto(w, u"txtQuestion", "Half typed");
        // The lock and unlock round trip, and the keystroke after it, must not turn the pending
        // new question into an edit of ID 6. The two checks below prove that before any writer
        // runs.
        w.menuItem(u"QuestionsLockQuestions")->trigger();
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_Space);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QVERIFY(w.newQuestionPending());

        // Two Yes answers cover writers that confirm first, such as Delete or the renumberings. A
        // refusal can then only come from the pending question, never from a No.
        answer({true, true});
        // Add copies into the chapter named in the transfer panel, so the panel is opened and
        // given a target first.
        if (writer == "cmdAdd") {
            w.press(u"cmdTransfer");
            w.setText(u"txtSelectChapter", "Road Signs");
        }
        if (writer == "teach") {
            frmTeach &teach = form<frmTeach>();
            teach.setText(u"txtTeach", "Teach me");
            teach.press(u"cmdSave");
            QVERIFY(existing<frmTeach>()); // stays open with the text
        } else if (writer == "image") {
            // The file dialog double hands back this picture path when Load Image asks for a file.
            m_doubles.dialogs->files.enqueue(m_program.folder() + "/Pictures/x.jpg");
            form<frmImage>().press(u"cmdLoad");
        } else if (writer.startsWith('_')) {
            QVERIFY(w.run(writer));
        } else {
            w.press(writer);
        }
        QCOMPARE(bank(), before);
        // Exactly one notice: the refusal names the unsaved new question, and nothing else is
        // said.
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].contains("the new question on screen has not been saved yet"),
                 qPrintable(m_doubles.dialogs->notices[0]));
        // The Space typed above left "Half typed " with a trailing blank, hence the trim.
        QCOMPARE(w.text(u"txtQuestion").trimmed(), QStringLiteral("Half typed"));
        QVERIFY(w.newQuestionPending());

        // Save still stores the new question, in the chapter, after the others.
        m_doubles.dialogs->notices.clear();
        // A lower-case letter is accepted and stored as typed: the row below reads back "c".
        w.setText(u"txtAnswer", "c");
        w.press(u"cmdSave");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        // Ohm's Law holds three questions (IDs 5 to 7), so the new one gets number 4.
        QCOMPARE(rows("select Chapter, QNUM, Answer from Questions where Question = 'Half typed'"),
                 QStringList{"Ohm's Law|4|c"});
        QVERIFY(!w.newQuestionPending());
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
    }

    // Showing a stored question in its place leaves the new question.
    void movingLeavesTheNewQuestion()
    {
        // After New and then Next, the pending question is dropped. Save is hidden again, and
        // typing becomes an Update of the shown ID 6.
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNew");
        w.press(u"cmdNext");
        QVERIFY(!w.newQuestionPending());
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        QVERIFY(w.isControlEnabled(u"cmdNew"));
        QVERIFY(!w.ownVisible(u"cmdSave"));
        typeInto(w, u"txtQuestion", "Edited second");
        w.press(u"cmdSave2");
        QCOMPARE(cell("select Question from Questions where ID = 6"), QStringLiteral("Edited second"));
    }

    // ---- The panel Answer judges and marks the question it answered ----

    void panelAnswerStaysOnTheAnsweredQuestion_data()
    {
        // set is the select handed to showSet, id the row it shows, and verdict what txtSA must
        // read after the press.
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("verdict");
        // Shown through a set of another chapter than txtK.
        QTest::newRow("search hit of another chapter")
            << "SELECT * FROM Questions WHERE Chapter = 'Road Signs'"
            << "8"
            << "Correct";
        // The second of two questions numbered 1 in the chapter.
        QTest::newRow("duplicate number") << "SELECT * FROM Questions WHERE ID = 7"
                                          << "7"
                                          << "Incorrect";
    }
    void panelAnswerStaysOnTheAnsweredQuestion()
    {
        QFETCH(QString, set);
        QFETCH(QString, id);
        QFETCH(QString, verdict);
        // Question index 6 is ID 7; giving it number 1 makes IDs 5 and 7 both question 1 of Ohm's
        // Law, so chapter and number alone do not name one row.
        frmMain &w = open("Ohm's Law", [](bankgen::Bank &b) { b.questions[6].qnum = "1"; });
        showSet(w, set);
        const QString question = w.text(u"txtQuestion");
        checkOption(w, u"optA"); // 8 is A, 7 is C
        m_doubles.dialogs->notices.clear();
        w.press(u"cmdAnswer");
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        // The set still stands on the answered row, and the question text is unchanged, so the
        // answer moved nothing.
        QCOMPARE(w.rs.field("ID"), id);
        QCOMPARE(w.text(u"txtQuestion"), question);
        QCOMPARE(w.text(u"txtSA"), verdict);
        // The row answered, and only that row, carries the marks: Remember "X" and Snoop "A", the
        // letter chosen.
        QCOMPARE(cell("select Remember || '|' || Snoop from Questions where ID = " + id),
                 QStringLiteral("X|A"));
        // No other question took a marker.
        QCOMPARE(cell("select count(*) from Questions where Snoop = 'A'"), QStringLiteral("1"));
    }

    void panelAnswerOnAnEmptySetDoesNothing()
    {
        frmMain &w = open("Ohm's Law");
        // An empty set: the press must write nothing and leave every counter at "0", which is why
        // the two counters joined read "00".
        showSet(w, "SELECT * FROM Questions WHERE ID = 0");
        const QStringList before = bank();
        checkOption(w, u"optA");
        w.press(u"cmdAnswer");
        QCOMPARE(bank(), before);
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtCorrect") + w.text(u"txtIncorrect"), QStringLiteral("00"));
        QCOMPARE(w.text(u"txtQuestion"), QString());
    }

    // ---- Delete renumbers the chapter of the deleted row, and nothing without a row ----

    void deleteRenumbersTheDeletedQuestionsChapter()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        // The shown row is Safety Rules ID 2, while the window's chapter is Ohm's Law. After the
        // delete, Safety Rules reads 1, 2, 3 (four rows less one), and Ohm's Law is checked too,
        // so a renumbering of the window's chapter instead would show.
        showSet(w, "SELECT * FROM Questions WHERE Chapter = 'Safety Rules' AND ID = 2");
        answer({true});
        w.press(u"cmdDelete");
        QCOMPARE(rows("select QNUM from Questions where Chapter = 'Safety Rules'"),
                 (QStringList{"1", "2", "3"}));
        QCOMPARE(rows("select QNUM from Questions where Chapter = 'Ohm''s Law'"),
                 (QStringList{"1", "2", "3"}));
        QCOMPARE(cell("select count(*) from Questions where ID = 2"), QStringLiteral("0"));
        // The first confirmation of the delete offers No as its default button.
        QCOMPARE(m_doubles.dialogs->confirmDefaults.value(0), Dialogs::Default::No);
    }

    void deleteWithoutAQuestionChangesNothing()
    {
        // ID 6 is given number 7, a gap in Ohm's Law. Any renumbering run without a row to delete
        // would close it and change the bank.
        frmMain &w = openUnlocked("Ohm's Law", [](bankgen::Bank &b) { b.questions[5].qnum = "7"; });
        showSet(w, "SELECT * FROM Questions WHERE ID = 0");
        const QStringList before = bank();
        answer({true, true});
        w.press(u"cmdDelete");
        QCOMPARE(bank(), before);
        // With no row, the delete is not even asked about.
        QVERIFY(!m_doubles.dialogs->confirms.contains("Do you really want to delete this question? "));
    }

    // ---- The teach dialog stores into the question it was opened for ----

    void teachSaveStoresIntoItsOwnQuestion()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdTeach"); // for ID 5
        w.press(u"cmdNext");  // the study window moves on to ID 6
        frmTeach &teach = form<frmTeach>();
        teach.setText(u"txtTeach", "For the first");
        teach.press(u"cmdSave");
        // Only ID 5, the question the dialog was opened for, holds teach text, although the window
        // has moved on to ID 6.
        QCOMPARE(rows("select ID, Teach from Questions where Teach <> ''"), QStringList{"5|For the first"});
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    void teachSaveRefusesWhenItsQuestionIsGone()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdTeach");
        w.press(u"cmdNext");
        // Another writer deletes ID 5 behind the window, after the dialog was opened for it.
        onFile("delete from Questions where ID = 5");
        frmTeach &teach = form<frmTeach>();
        teach.setText(u"txtTeach", "Nowhere to go");
        teach.press(u"cmdSave");
        // The study window's look before the press finds the question gone too and says
        // so once the press has been answered.
        QCOMPARE(
            m_doubles.dialogs->notices,
            (QStringList{"The teach text was not stored: the question it was written for no longer exists.",
                         "Question 1 of chapter Ohm's Law was deleted by another program; it is left out of "
                         "this set."}));
        // The dialog stays open and keeps its text, so what was typed is not lost with the
        // refusal.
        QVERIFY(existing<frmTeach>());
        QCOMPARE(teach.text(u"txtTeach"), QStringLiteral("Nowhere to go"));
        QCOMPARE(cell("select count(*) from Questions where Teach <> ''"), QStringLiteral("0"));
    }

    // ---- The pictures dialog tells a session's row from the bank's row with the same ID ----

    void picturesDialogComparesTableAndId()
    {
        // The pictures dialog is opened for Questions row ID 1. The session loaded next also has a
        // Clone row with ID 1, so the dialog must compare the table as well as the ID.
        frmMain &w = openUnlocked("Safety Rules");
        w.press(u"cmdImage"); // Questions row 1
        answer({true});
        w.press(u"cmdClone"); // Clone rows 1..4
        w.press(u"cmdRecall");
        w.ctl<ListBox>(u"List2")->setListIndex(0);
        answer({true});
        w.press(u"cmdLoad");
        QCOMPARE(w.rs.table(), QStringLiteral("Clone"));
        QCOMPARE(w.rs.field("ID"), QStringLiteral("1"));
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->files.enqueue(m_program.folder() + "/Pictures/x.jpg");
        // Load Image is refused with one notice, and neither table gains a picture.
        form<frmImage>().press(u"cmdLoad");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith("The study window now shows another question."));
        QCOMPARE(rows("select Picture from Clone where Picture <> ''"), QStringList());
        QCOMPARE(rows("select Picture from Questions where Picture <> ''"), QStringList());
    }

    // ---- Deleting the loaded session ----

    void deletingTheLoadedSessionStudiesTheChapterAgain_data()
    {
        // Both buttons remove the loaded session, the only one saved, and each must send the
        // window back to the bank's chapter.
        QTest::addColumn<QString>("button");
        QTest::newRow("Delete") << "cmdDelete2";
        QTest::newRow("Delate All") << "cmdDeleteAll";
    }
    void deletingTheLoadedSessionStudiesTheChapterAgain()
    {
        QFETCH(QString, button);
        frmMain &w = openSavedSession();
        QCOMPARE(w.rs.table(), QStringLiteral("Clone"));
        w.press(u"cmdRecall");
        w.ctl<ListBox>(u"List2")->setListIndex(0);
        answer({true});
        w.press(button);
        // The last confirmation asked defaults to No; the queued Yes still deletes.
        QCOMPARE(m_doubles.dialogs->confirmDefaults.last(), Dialogs::Default::No);
        QCOMPARE(cell("select count(*) from Clone"), QStringLiteral("0"));
        QCOMPARE(w.rs.table(), QStringLiteral("Questions"));
        // A later edit lands in the bank.
        w.press(u"cmdCancel2");
        typeInto(w, u"txtQuestion", "Edited after delete");
        w.press(u"cmdSave2");
        QCOMPARE(cell("select Question from Questions where ID = 8"), QStringLiteral("Edited after delete"));
    }

    void deletingTheLoadedSessionWaitsForTyping_data()
    {
        // Reuses the rows of the test above, so both tests cover the same two buttons.
        deletingTheLoadedSessionStudiesTheChapterAgain_data();
    }
    void deletingTheLoadedSessionWaitsForTyping()
    {
        QFETCH(QString, button);
        frmMain &w = openSavedSession();
        QCOMPARE(w.rs.table(), QStringLiteral("Clone"));
        // The typing is a pending edit of a Clone row of the loaded session.
        typeInto(w, u"txtQuestion", "Typed into the session");
        const QStringList saved = rows("select * from Clone");
        w.press(u"cmdRecall");
        w.ctl<ListBox>(u"List2")->setListIndex(0);
        // Earlier confirmations and notices are cleared, so the counts below cover only this
        // press.
        m_doubles.dialogs->confirms.clear();
        m_doubles.dialogs->notices.clear();
        answer({true});
        w.press(button);
        // Refused before it asks: the rows the typing belongs to stay, and so does the set.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(
            m_doubles.dialogs->notices[0].contains(" not deleted: the changes to the question on screen"),
            qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(rows("select * from Clone"), saved);
        QCOMPARE(w.rs.table(), QStringLiteral("Clone"));
        // The typing survived the refusal, and Update stores it into the session row.
        w.press(u"cmdCancel2");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Typed into the session"));
        w.press(u"cmdSave2");
        QCOMPARE(cell("select count(*) from Clone where Question = 'Typed into the session'"),
                 QStringLiteral("1"));
    }

    // ---- A right-click moves on only from the window's background ----

    void rightClickMovesOnOnlyFromTheBackground_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("moves");
        // An empty target means the window's background, reached through w.content().
        QTest::newRow("window background") << "" << true;
        QTest::newRow("drawn radio") << "radA" << false;
        QTest::newRow("letter label") << "lblA" << false;
        QTest::newRow("button") << "cmdFirst" << false;
    }
    void rightClickMovesOnOnlyFromTheBackground()
    {
        QFETCH(QString, target);
        QFETCH(bool, moves);
        frmMain &w = open("Safety Rules");
        QWidget *widget = target.isEmpty() ? w.content() : w.control(target);
        // The background is clicked near its bottom-left corner, at (3, height - 3); a control is
        // clicked at (5, 5) inside it.
        const QPoint spot = target.isEmpty() ? QPoint(3, w.content()->height() - 3) : QPoint(5, 5);
        QTest::mouseClick(widget, Qt::RightButton, {}, spot);
        // settle lets the events queued by the click run before the position is read.
        QVERIFY(testing::settle());
        // txtSet shows the position in the set: "2" means the click moved on, "1" that it stayed.
        QCOMPARE(w.text(u"txtSet"), moves ? QStringLiteral("2") : QStringLiteral("1"));
        // A right click on the radio or its label still chooses and judges A on the first
        // question, so Snoop is marked on ID 1 alone.
        if (target == "radA" || target == "lblA") {
            // Chosen and judged on the question that was on screen (Q1, answer A).
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules"));
            QCOMPARE(rows("select ID from Questions where Snoop = 'A'"), QStringList{"1"});
        }
    }

    // A new question typed, then the questions locked: a right click on the
    // background moves nowhere, and the typing stays.
    void rightClickDoesNotMovePastANewQuestion()
    {
        frmMain &w = openUnlocked("Safety Rules");
        w.press(u"cmdNew");
        typeInto(w, u"txtQuestion", "Typed, not saved");
        w.menuItem(u"QuestionsLockQuestions")->trigger();
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        QTest::mouseClick(w.content(), Qt::RightButton, {}, QPoint(3, w.content()->height() - 3));
        QVERIFY(testing::settle());
        // One notice beginning "No other questions were loaded", with the position left at 1.
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith(QLatin1String("No other questions were loaded")));
        QVERIFY(w.newQuestionPending());
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Typed, not saved"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
    }

    // ---- Values that can never work ----

    void answerLetterMustBeAtoD_data()
    {
        // road picks Save, a new question after New, or Update, an edit of the shown ID 5. Each
        // road gets the same seven letters, so there are fourteen rows in all.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("stored");
        for (const char *road : {"Save", "Update"}) {
            QTest::addRow("%s blank", road) << road << "" << false;
            QTest::addRow("%s space", road) << road << " " << false;
            QTest::addRow("%s z", road) << road << "z" << false;
            QTest::addRow("%s 7", road) << road << "7" << false;
            QTest::addRow("%s E", road) << road << "E" << false;
            // Lower case is accepted and read back as typed, "d".
            QTest::addRow("%s lower d", road) << road << "d" << true;
            QTest::addRow("%s B", road) << road << "B" << true;
        }
    }
    void answerLetterMustBeAtoD()
    {
        QFETCH(QString, road);
        QFETCH(QString, letter);
        QFETCH(bool, stored);
        frmMain &w = openUnlocked("Ohm's Law");
        const QStringList before = bank();
        if (road == "Save")
            w.press(u"cmdNew");
        typeInto(w, u"txtQuestion", "Lettered");
        w.setText(u"txtAnswer", letter);
        // Save and Update are distinct buttons: cmdSave for a new question, cmdSave2 for the shown
        // one.
        w.press(road == "Save" ? u"cmdSave" : u"cmdSave2");
        if (stored) {
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
            QCOMPARE(rows("select Answer from Questions where Question = 'Lettered'"), QStringList{letter});
        } else {
            // A refusal writes nothing, shows only kNoAnswer, and keeps the typed question on
            // screen.
            QCOMPARE(m_doubles.dialogs->notices, QStringList{kNoAnswer});
            QCOMPARE(bank(), before);
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Lettered"));
        }
    }

    // Another program deletes the question after the look before Update and before its
    // write: nothing is written, and what was typed stays on screen as a new question
    // that Save stores.
    void updateOfAQuestionDeletedMeanwhileKeepsTheTypingAsNew()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        typeInto(w, u"txtQuestion", "Typed over");
        const QString bankFile = m_bank;
        // The hook is copied into the database's keeping, so the flag lives in shared memory that
        // every copy sees. std::exchange yields true only the first time, so the foreign delete
        // runs before the first change only.
        auto once = std::make_shared<bool>(true);
        // The hook runs just before the window's change, after its look at the row. Here it makes
        // another program delete ID 5 in that gap; the check expects an empty result from that
        // other writer.
        data::setBeforeChangeHook([bankFile, once](data::Database &) {
            if (std::exchange(*once, false))
                QCOMPARE(testing::otherWrites(QStringLiteral("foreign"), bankFile,
                                              QStringLiteral("delete from Questions where ID = 5")),
                         QString());
        });
        // A real mouse click, so the press goes through the button's own event path.
        QTest::mouseClick(w.control(u"cmdSave2"), Qt::LeftButton);
        // Removed at once, so the Save further down runs without the foreign delete.
        data::setBeforeChangeHook(nullptr);
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The question was not updated: it was deleted.  What you typed stays on screen "
                             "as a new question; Save stores it."});
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Typed over"));
        // Zero rows: ID 5 is gone, and no row was written with the typed text.
        QCOMPARE(cell("select count(*) from Questions where ID = 5 or Question = 'Typed over'"),
                 QStringLiteral("0"));
        // Save stores the kept typing as a new question of the window's chapter.
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(rows("select Chapter from Questions where Question = 'Typed over'"),
                 QStringList{"Ohm's Law"});
    }

    void saveRefusesALevelOtherThanOneOrTwo()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNew");
        w.setText(u"txtAnswer", "A");
        w.setText(u"txtLevel", "1.5"); // put there without a key
        w.press(u"cmdSave");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"You must enter a level of either 1 or 2."});
        // Nine is the whole fixture bank, so no row was added.
        QCOMPARE(cell("select count(*) from Questions"), QStringLiteral("9"));
    }

    void saveOnAllStoresNoChapterNamedAll()
    {
        // Queued before open, so the Yes is in place for any Yes/No question asked while the
        // window opens on an empty bank.
        answer({true});
        frmMain &w = open("All", [](bankgen::Bank &b) { b.questions.clear(); });
        QVERIFY(w.newQuestionPending());
        typeInto(w, u"txtQuestion", "Where to?");
        w.setText(u"txtAnswer", "A");
        w.press(u"cmdSave");
        QCOMPARE(cell("select count(*) from Questions"), QStringLiteral("0"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith("The question was not saved: it has no chapter."));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Where to?"));
        // Exit stays enabled, so the student can still leave after the refusal.
        QVERIFY(w.isControlEnabled(u"cmdExit"));
    }

    // ---- Saving a session ----

    void savingAnEmptySetStoresNothingAndSaysSo()
    {
        frmMain &w = open("Ohm's Law");
        // Saving a session of an empty set stores no Clone row and says why.
        showSet(w, "SELECT * FROM Questions WHERE ID = 0");
        w.press(u"cmdClone");
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The session was not saved: there are no questions to save."});
        QCOMPARE(cell("select count(*) from Clone"), QStringLiteral("0"));
    }

    void savingKeepsAnEditThatWaitsForUpdate()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        // The typing is an edit waiting for Update, and Clone refuses rather than save a session
        // that leaves it out.
        typeInto(w, u"txtQuestion", "Not yet updated");
        w.press(u"cmdClone");
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{"The session was not saved: the changes to the question on screen are not stored "
                        "yet.  Please press Update first."});
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Not yet updated"));
        QCOMPARE(cell("select count(*) from Clone"), QStringLiteral("0"));
    }

    void savingAfterASessionLoadReturnsToTheShownQuestion()
    {
        // Numbers that are no places in the set: the position then holds a number.
        frmMain &w = open("Safety Rules", [](bankgen::Bank &b) {
            // Numbers 11 to 14 differ from the positions 1 to 4, so a number read as a position
            // would point past the set. The third question is number 13 at position 3.
            for (int i = 0; i < 4; ++i)
                b.questions[i].qnum = QString::number(11 + i);
        });
        w.press(u"cmdNext");
        w.press(u"cmdNext"); // Question 3
        // The first Clone saves the chapter's four questions, which are then loaded back as a
        // session.
        w.press(u"cmdClone");
        w.press(u"cmdRecall");
        w.ctl<ListBox>(u"List2")->setListIndex(0);
        answer({true});
        w.press(u"cmdLoad");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
        w.press(u"cmdClone");
        // The second Clone, made while the session is loaded, still leaves a current row: the same
        // third question.
        QVERIFY(w.rs.hasCurrentRow());
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
        // Two sessions of four rows each, and one completion notice for each Clone.
        QCOMPARE(rows("select count(*) from Clone group by Bookmark"), (QStringList{"4", "4"}));
        QCOMPARE(m_doubles.dialogs->notices,
                 (QStringList{"Cloning Operation Completed", "Cloning Operation Completed"}));
    }

    // ---- A busy bank: every write says that it was not stored ----

    void busyBankIsReported_data()
    {
        // what is the start that the notice must have, followed by the shared database-is-locked
        // wording.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("what");
        QTest::newRow("Update") << "cmdSave2"
                                << "The question";
        QTest::newRow("Save") << "cmdSave"
                              << "The question";
        QTest::newRow("Delete") << "cmdDelete"
                                << "The deletion of the question";
        QTest::newRow("Renumber Question Numbers") << "_RenumberQuestions_Action"
                                                   << "The renumbering of the question numbers";
        QTest::newRow("Renumber Database") << "_RenumberDatabase_Action"
                                           << "The renumbering of the bank numbers";
        QTest::newRow("teach Save") << "teach"
                                    << "The question";
        QTest::newRow("notes Copy") << "cmdCopy"
                                    << "The question";
        QTest::newRow("copy panel Add") << "cmdAdd"
                                        << "The copy of the question into Road Signs";
        QTest::newRow("panel Answer") << "cmdAnswer"
                                      << "The question";
        QTest::newRow("save session") << "cmdClone"
                                      << "The session";
        QTest::newRow("delete session") << "cmdDelete2"
                                        << "The deletion of session 1";
        QTest::newRow("Delate All") << "cmdDeleteAll"
                                    << "The deletion of the sessions";
        QTest::newRow("answer mode") << "_OptionsTurboAnswer_Action"
                                     << "The answer mode";
        QTest::newRow("answer") << "radio"
                                << "The answer";
    }
    void busyBankIsReported()
    {
        QFETCH(QString, writer);
        QFETCH(QString, what);
        frmMain &w = openUnlocked(
            "Ohm's Law", [](bankgen::Bank &b) { b.clones.append(sessionRow("1", "Ohm's Law", "1", "5")); });
        if (writer == "teach")
            w.press(u"cmdTeach");
        if (writer == "cmdDelete2" || writer == "cmdDeleteAll") {
            w.press(u"cmdRecall");
            w.ctl<ListBox>(u"List2")->setListIndex(0);
        }
        if (writer == "cmdAdd") {
            w.press(u"cmdTransfer");
            w.setText(u"txtSelectChapter", "Road Signs");
        }
        if (writer == "cmdSave") {
            w.press(u"cmdNew");
            w.setText(u"txtAnswer", "B");
        }
        // These refuse while an edit waits for Update.
        const bool refusesEdit = writer == "cmdClone" || writer.startsWith("_Renumber");
        if (!refusesEdit)
            typeInto(w, u"txtQuestion", "Typed while busy");
        const QStringList before = bank();
        const QStringList sessions = rows("select * from Clone");
        // From here, another program holds the write lock on the bank file for longer than a
        // window waits.
        QVERIFY(m_busy.hold(m_bank, w.QVR1D));
        // A Yes for any confirmation, so a write fails only on the lock.
        answer({true});
        if (writer == "teach") {
            form<frmTeach>().setText(u"txtTeach", "Teach while busy");
            form<frmTeach>().press(u"cmdSave");
            QVERIFY(existing<frmTeach>());
        } else if (writer == "radio") {
            testing::clickRadio(w, "B");
        } else if (writer.startsWith('_')) {
            QVERIFY(w.run(writer));
        } else {
            if (writer == "cmdAnswer")
                checkOption(w, u"optB"); // judged already: its own notice comes first
            w.press(writer);
        }
        m_busy.release();
        // cmdAnswer judges first and says so; that notice is dropped, so notices[0] is the lock
        // notice.
        if (writer == "cmdAnswer")
            m_doubles.dialogs->notices.removeFirst();
        QVERIFY(!m_doubles.dialogs->notices.isEmpty());
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(what +
                                                          " was not stored: database is locked.  Another "
                                                          "program is using the question bank"),
                 qPrintable(m_doubles.dialogs->notices.join('/')));
        // Neither Questions nor Clone changed while the lock was held.
        QCOMPARE(bank(), before);
        QCOMPARE(rows("select * from Clone"), sessions);
        // The window stays, with what was typed still on screen.
        QVERIFY(existing<frmMain>() == &w);
        if (!refusesEdit)
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Typed while busy"));
        // The refused answer-mode change leaves the old mode on screen: "Use Answer Button", with
        // cmdAnswer2 still shown.
        if (writer == "_OptionsTurboAnswer_Action") {
            QCOMPARE(w.text(u"txtOption"), QStringLiteral("Use Answer Button"));
            QVERIFY(w.ownVisible(u"cmdAnswer2"));
        }
        // Once the lock is gone the same write goes through.
        if (writer == "cmdSave2") {
            m_doubles.dialogs->notices.clear();
            w.press(u"cmdSave2");
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
            QCOMPARE(cell("select Question from Questions where ID = 5"), QStringLiteral("Typed while busy"));
        }
    }

    void busyExitKeepsTheWindowUnlessTheStudentLeaves_data()
    {
        // leave is the student's answer to the question asked when the test cannot be stored on
        // exit.
        QTest::addColumn<bool>("leave");
        QTest::newRow("stay") << false;
        QTest::newRow("leave without storing") << true;
    }
    void busyExitKeepsTheWindowUnlessTheStudentLeaves()
    {
        QFETCH(bool, leave);
        frmMain &w = open("Ohm's Law");
        // Settings1 is read before the lock, to prove that the exit stored nothing there.
        const QStringList settings = rows("select * from Settings1");
        QVERIFY(m_busy.hold(m_bank, w.QVR1D));
        answer({leave});
        w.press(u"cmdExit");
        m_busy.release();
        QVERIFY(testing::settle());
        QCOMPARE(rows("select * from Settings1"), settings);
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        // The exit asks once, with the lock in its text and No as the default button.
        QVERIFY(m_doubles.dialogs->confirms[0].startsWith("This test was not stored: database is locked"));
        QCOMPARE(m_doubles.dialogs->confirmDefaults[0], Dialogs::Default::No);
        // The window is gone only when the student chose to leave.
        QCOMPARE(existing<frmMain>() == nullptr, leave);
    }

    // ---- Destructive confirmations default to No ----

    void pictureAndVideoDeletesDefaultToNo_data()
    {
        // column is the Questions field that the delete must clear.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("column");
        QTest::newRow("Delete Image") << "cmdDelete"
                                      << "Picture";
        QTest::newRow("Delete Video") << "cmdDeleteVideo"
                                      << "Video";
    }
    void pictureAndVideoDeletesDefaultToNo()
    {
        QFETCH(QString, button);
        QFETCH(QString, column);
        // Index 4 is ID 5, the first Ohm's Law question, given both a picture and a video to
        // delete.
        frmMain &w = openUnlocked("Ohm's Law", [](bankgen::Bank &b) {
            b.questions[4].picture = "p.jpg";
            b.questions[4].video = "v.mov";
        });
        w.press(u"cmdImage");
        answer({true});
        form<frmImage>().press(button);
        // One confirmation, defaulting to No; the queued Yes still clears the column.
        QCOMPARE(m_doubles.dialogs->confirmDefaults, QList<Dialogs::Default>{Dialogs::Default::No});
        QCOMPARE(cell("select " + column + " from Questions where ID = 5"), QString());
    }

    // ---- Changes of several rows are wholly there or wholly absent ----

    void severalRowsAreOneChange_data()
    {
        // writer is run against a trigger that aborts one row part way, and check selects what
        // must read the same afterwards.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("trigger"); // refuses one row part way
        QTest::addColumn<QString>("check");
        QTest::newRow("Renumber Question Numbers")
            << "_RenumberQuestions_Action"
            << "BEFORE UPDATE OF QNUM ON Questions WHEN NEW.QNUM = '3'"
            << "select QNUM from Questions where Chapter = 'Ohm''s Law'";
        QTest::newRow("Renumber Database") << "_RenumberDatabase_Action"
                                           << "BEFORE UPDATE OF Call ON Questions WHEN NEW.Call = '3'"
                                           << "select Call from Questions";
        QTest::newRow("Delete with renumbering") << "cmdDelete"
                                                 << "BEFORE UPDATE OF QNUM ON Questions WHEN NEW.QNUM = '2'"
                                                 << "select ID, QNUM from Questions";
        QTest::newRow("save session") << "cmdClone"
                                      << "BEFORE INSERT ON Clone WHEN NEW.QNUM = '6'"
                                      << "select count(*) from Clone";
        QTest::newRow("delete session") << "cmdDelete2"
                                        << "BEFORE DELETE ON Clone WHEN OLD.QNUM = '2'"
                                        << "select count(*) from Clone";
    }
    void severalRowsAreOneChange()
    {
        QFETCH(QString, writer);
        QFETCH(QString, trigger);
        QFETCH(QString, check);
        // Ohm's Law gets numbers 5 to 7, so a renumbering to 1 to 3 must rewrite every row. The
        // nine questions get Calls 11 to 19, and a session of three rows numbered 1 to 3 is added.
        frmMain &w = openUnlocked("Ohm's Law", [](bankgen::Bank &b) {
            b.questions[4].qnum = "5";
            b.questions[5].qnum = "6";
            b.questions[6].qnum = "7";
            // call - 11 runs from 0 to 8, one index for each of the nine fixture questions.
            for (QString call : {"11", "12", "13", "14", "15", "16", "17", "18", "19"})
                b.questions[call.toInt() - 11].call = call;
            for (const char *qnum : {"1", "2", "3"})
                b.clones.append(sessionRow("1", "Ohm's Law", qnum, qnum));
        });
        // Delete session acts on the session chosen in the recall list, so the first one is
        // picked.
        if (writer == "cmdDelete2") {
            w.press(u"cmdRecall");
            w.ctl<ListBox>(u"List2")->setListIndex(0);
        }
        // Read before the trigger exists, so the trigger's own creation cannot change the result.
        const QStringList before = rows(check);
        // RAISE(ABORT) makes SQLite undo the refused statement and return the error. Rows written
        // by earlier statements stay only if they are not part of one transaction, which is what
        // the comparison below catches.
        onFile("CREATE TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        answer({true});
        if (writer.startsWith('_'))
            QVERIFY(w.run(writer));
        else
            w.press(writer);
        QCOMPARE(rows(check), before);
        QVERIFY(!m_doubles.dialogs->notices.isEmpty());
        // The trigger's own message, "refused", must reach the student in the notice.
        QVERIFY2(m_doubles.dialogs->notices[0].contains("was not stored: refused"),
                 qPrintable(m_doubles.dialogs->notices.join('/')));
    }
};

STUDIARY_TEST_MAIN(TestWrites)
#include "test_writes.moc"
