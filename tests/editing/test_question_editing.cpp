/*
 * Drives a study window through its question-editing features with simulated clicks, keys and menu
 * items, then checks both the window's controls and the rows the bank has committed. Every test
 * writes a fresh program folder from fixtureBank, can adjust the bank first through a BankChange
 * lambda, and opens the study window on one chapter; most tests unlock it with the menu item
 * before acting. Answers to the window's questions are queued on m_doubles.dialogs before the
 * click that asks them. The prompts it showed (confirms) and the messages it gave (notices) are
 * compared afterwards. A test that reads the bank does so through m_program.cell, so it sees only
 * committed data and never the window's own record set.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "study/editing/frm_teach.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextEdit>

using namespace platform;

namespace {

// Compared word for word against the recorded notice, so its two double blanks and its exact
// wording must match the program's text.
const QString kAllRefused = QStringLiteral("You can not unlock the questions when displaying all the "
                                           "questions in the database.  Please select a single "
                                           "chapter to edit add or delete questions.");
// There are two different level notices. This one is for text that is not a number at all, such as
// "x" or an empty field. The next one is for a number outside 1 and 2; levelCheck_data sorts each
// typed value into one of the two.
const QString kLevelNotNumber = QStringLiteral("You must enter either 1 or 2");
const QString kLevelOutOfRange = QStringLiteral("You must enter a level of either 1 or 2.");
const QString kNoAnswer = QStringLiteral("Please enter a letter answer in the answer box.");
// The confirm prompt before a delete. The trailing blank belongs to the expected text.
const QString kReallyDelete = QStringLiteral("Do you really want to delete this question? ");

// These are the eight fields that unlocking makes writable and locking makes read-only again. The
// same list also supplies the rows of keyInUnlockedFieldHoldsTheQuestion.
constexpr const char16_t *kEditable[] = {u"txtQuestion", u"txtA",      u"txtB",     u"txtC",
                                         u"txtD",        u"txtAnswer", u"txtNotes", u"txtLevel"};

// The sample bank (Safety Rules 4, Ohm's Law 3, Road Signs 2), a chapter of one
// question and an empty chapter.
bankgen::Bank fixtureBank()
{
    // The sample bank holds 9 questions. Adding Single's one question brings the bank to 10, which
    // is why the tests expect a count of 10 and a first new call number of 11. By the IDs the
    // tests query, Safety Rules holds IDs 1 to 4, Ohm's Law IDs 5 to 7, and Single ID 10.
    bankgen::Bank bank = testing::fixtureBank();
    bank.addChapter(QStringLiteral("Single"), 1);
    // The chapter is appended to the chapter list alone, so it exists with no questions. Opening
    // it therefore asks whether to add some.
    bank.chapters.append(QStringLiteral("Empty Chapter"));
    return bank;
}

// Reads Qt's "readOnly" property, which both the line edits and the text edits carry. On a control
// without that property the lookup gives an invalid value, and this returns false.
bool readOnly(const frmMain &w, const char16_t *field)
{
    return w.control(field)->property("readOnly").toBool();
}

} // namespace

// Each slot gets its own program folder and study window from testing::WindowTest. The helpers
// below build that bank and read back committed rows.
class TestQuestionEditing : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open(const QString &chapter, const testing::BankChange &adjust = {})
    {
        // A new folder is written for each call, so no test sees another test's edits. When adjust
        // is given, it changes the generated bank before it is stored.
        m_program.makeProgramFolder(fixtureBank(), adjust);
        return testing::openStudyWindow(chapter);
    }
    frmMain &openUnlocked(const QString &chapter, const testing::BankChange &adjust = {})
    {
        frmMain &w = open(chapter, adjust);
        // Unlocks through the menu item rather than the state label. Only unlockAndLock exercises
        // both ways.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        return w;
    }
    // Read through a connection of its own, so only what was committed counts.
    QString cell(const QString &sql) const { return m_program.cell(sql); }
    // Runs the query once for each ID from 1 to 20, filling %1 with the ID. IDs with no matching
    // row, which cell reports as "<no row>", are skipped. The values that remain are joined with
    // commas in ID order, so a result like "1,2,3" lists the rows by ID.
    QString column(const QString &sql) const
    {
        QStringList values;
        // Only IDs up to 20 are visited. The fixture holds 10 questions and the tests add only a
        // few, so this covers every row.
        for (int id = 1; id <= 20; ++id) {
            const QString v = cell(sql.arg(id));
            if (v != QLatin1String("<no row>"))
                values.append(v);
        }
        return values.join(QLatin1Char(','));
    }
    // QNUM (or another column) of a chapter's rows, in table order.
    QString numbers(const QString &col, const QString &chapter) const
    {
        // The multi-argument arg fills %1, %2 and %3 in a single pass, so the "%1" placed here
        // survives for column to fill with each ID. The chapter's quotes are doubled for SQL.
        // Worked example for "Ohm's Law": "select QNUM from Questions where ID=%1 and
        // Chapter='Ohm''s Law'".
        return column(QStringLiteral("select %1 from Questions where ID=%2 and Chapter='%3'")
                          .arg(col, QStringLiteral("%1"), QString(chapter).replace('\'', "''")));
    }
    static void typeKey(frmMain &w, const char16_t *field, Qt::Key key = Qt::Key_Right)
    {
        // The default key, Right, moves the caret without changing any text. It stands for a
        // keystroke that edits nothing.
        QTest::keyClick(w.control(field), key);
    }
    // Types text over the field's whole text, as the student does.
    static void typeInto(frmMain &w, const char16_t *field, const QString &text)
    {
        QWidget *control = w.control(field);
        // Focus comes first so that Ctrl+A selects the field's whole text. The typed text then
        // replaces the old text instead of being added to it.
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, text);
    }
    static bool navigationEnabled(const frmMain &w)
    {
        // Navigation counts as enabled only when all five buttons are enabled, Exit included. A
        // single disabled button makes this false.
        for (auto b : {u"cmdFirst", u"cmdPrevious", u"cmdNext", u"cmdLast", u"cmdExit"})
            if (!w.isControlEnabled(b))
                return false;
        return true;
    }

private slots:
    // ---- Edit lock ----

    void unlockAndLock_data()
    {
        QTest::addColumn<bool>("byLabel");
        QTest::newRow("label click") << true;
        QTest::newRow("menu items") << false;
    }
    // Unlocks and locks the window, by the state label or by the menu items depending on the row,
    // and checks every control the state switches.
    void unlockAndLock()
    {
        QFETCH(bool, byLabel);
        frmMain &w = open("Ohm's Law");
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        const QString question = w.text(u"txtQuestion");
        if (byLabel)
            QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        else
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();

        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        // The failure message names the field that stayed read-only.
        for (const char16_t *field : kEditable)
            QVERIFY2(!readOnly(w, field), qPrintable(QString::fromUtf16(field)));
        for (auto aid : {u"cmdTeach", u"cmdSpell", u"cmdImage", u"txtAnswer"})
            QVERIFY(w.ownVisible(aid));
        // Only one of the Unlock and Lock items is visible at a time, and it follows the state.
        QVERIFY(!w.menuItem(u"QuestionsUnlockQuestions")->isVisible());
        QVERIFY(w.menuItem(u"QuestionsLockQuestions")->isVisible());
        // Save stays disabled until New begins a question, and Update (cmdSave2) stays hidden
        // until an edit waits.
        QVERIFY(!w.isControlEnabled(u"cmdSave"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QVERIFY(w.isControlEnabled(u"cmdDelete"));
        QVERIFY(w.isControlEnabled(u"cmdNew"));
        QVERIFY(w.ownVisible(u"cmdCopy"));

        if (byLabel)
            QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        else
            w.menuItem(u"QuestionsLockQuestions")->trigger();
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        for (const char16_t *field : kEditable)
            QVERIFY(readOnly(w, field));
        for (auto aid : {u"cmdTeach", u"cmdSpell", u"cmdImage", u"cmdCopy"})
            QVERIFY(!w.ownVisible(aid));
        QVERIFY(w.ownVisible(u"txtAnswer")); // until a move hides it
        QVERIFY(w.menuItem(u"QuestionsUnlockQuestions")->isVisible());
        QVERIFY(!w.menuItem(u"QuestionsLockQuestions")->isVisible());
        QVERIFY(!w.isControlEnabled(u"cmdDelete"));
        QVERIFY(!w.isControlEnabled(u"cmdNew"));
        // Locking keeps the question on screen, and it shows no notice.
        QCOMPARE(w.text(u"txtQuestion"), question);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
    }

    // The whole bank cannot be unlocked. Because the label click and the menu item each refuse,
    // exactly two identical notices are expected.
    void unlockRefusedOnWholeBank()
    {
        frmMain &w = open("All");
        QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QCOMPARE(m_doubles.dialogs->notices, (QStringList{kAllRefused, kAllRefused}));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        QVERIFY(readOnly(w, u"txtQuestion"));
        QVERIFY(!w.isControlEnabled(u"cmdNew"));
        QVERIFY(!w.ownVisible(u"cmdTeach"));

        // Only unlocking is refused: questions unlocked in a chapter still lock once
        // the whole bank is chosen in the box.
        w.setText(u"cmb1", QStringLiteral("Ohm's Law"));
        // Unlocks while one chapter is chosen. Choosing "All" afterwards must keep the Unlocked
        // state and copy the choice into txtK; only then does a label click lock.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.setText(u"cmb1", QStringLiteral("All"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("All"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
    }

    // In the New state a click on the state label changes nothing, while the Lock menu item still
    // locks and makes the fields read-only again.
    void newStateIgnoresLabelButNotLockItem()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNew");
        QTest::mouseClick(w.control(u"lblState"), Qt::LeftButton);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QVERIFY(!readOnly(w, u"txtQuestion"));
        w.menuItem(u"QuestionsLockQuestions")->trigger();
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));
        QVERIFY(readOnly(w, u"txtQuestion"));
    }

    // ---- Change tracking ----

    void keyInUnlockedFieldHoldsTheQuestion_data()
    {
        QTest::addColumn<QString>("field");
        for (const char16_t *field : kEditable)
            QTest::newRow(qPrintable(QString::fromUtf16(field))) << QString::fromUtf16(field);
    }
    // Runs once for each editable field. A key that changes no text must not hold the question;
    // one that changes it must disable leaving until Update.
    void keyInUnlockedFieldHoldsTheQuestion()
    {
        QFETCH(QString, field);
        frmMain &w = openUnlocked("Ohm's Law");
        // Opens the notes panel first, so that the notes field is on screen when it takes keys.
        w.press(u"cmdNotes");
        const QString before = w.text(field);
        // A key that changes nothing holds nothing; one that changes the text does.
        QTest::keyClick(w.control(field), Qt::Key_Right);
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QVERIFY(navigationEnabled(w));
        // Picks a value that differs from the current text. Level gets whichever of "1" or "2" it
        // does not hold, which keeps the level check from giving a notice; other fields get "B" or
        // "C". Worked example: a level of "1" becomes "2", and the question text "Question 1 of
        // Ohm's Law" becomes "B".
        const QString other = field == QLatin1String("txtLevel") ? (before == QLatin1String("2") ? "1" : "2")
                                                                 : (before == QLatin1String("B") ? "C" : "B");
        // The helpers take a char16_t pointer, so the QString's UTF-16 buffer is passed through a
        // cast. The buffer lives as long as field does.
        typeInto(w, reinterpret_cast<const char16_t *>(field.utf16()), other);
        QCOMPARE(w.text(field), other);
        // A waiting edit disables New and Delete, hides Save and Next, and leaves Update as the
        // one way to go on.
        QVERIFY(!w.isControlEnabled(u"cmdNew"));
        QVERIFY(!w.ownVisible(u"cmdSave"));
        QVERIFY(!w.isControlEnabled(u"cmdDelete"));
        QVERIFY(w.ownVisible(u"cmdSave2"));
        QVERIFY(w.isControlEnabled(u"cmdSave2"));
        for (auto b : {u"cmdExit", u"cmdFirst", u"cmdPrevious", u"cmdLast"})
            QVERIFY(!w.isControlEnabled(b));
        QVERIFY(!w.ownVisible(u"cmdNext"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
    }

    // Keys typed into a locked field leave navigation enabled, Next visible, and Update hidden.
    void keyWhileLockedChangesNothing()
    {
        frmMain &w = open("Ohm's Law");
        typeKey(w, u"txtQuestion");
        QVERIFY(navigationEnabled(w));
        QVERIFY(w.ownVisible(u"cmdNext"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
    }

    // New on its own leaves navigation enabled. The first typed key disables navigation and offers
    // Save, not Update, and the state stays New.
    void keyInNewQuestionOffersSave()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNew");
        QVERIFY(navigationEnabled(w)); // New alone leaves them
        typeKey(w, u"txtA", Qt::Key_X);
        for (auto b : {u"cmdFirst", u"cmdNext", u"cmdPrevious", u"cmdLast", u"cmdExit"})
            QVERIFY(!w.isControlEnabled(b));
        QVERIFY(w.ownVisible(u"cmdSave") && w.isControlEnabled(u"cmdSave"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
    }

    // Locking with an edit waiting keeps both the typed text and the hold on leaving.
    void lockWhileEditPendingKeepsTextAndHold()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        typeInto(w, u"txtQuestion", QStringLiteral("Typed, not stored"));
        w.menuItem(u"QuestionsLockQuestions")->trigger();
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Typed, not stored"));
        QVERIFY(readOnly(w, u"txtQuestion"));
        // With Exit held off, Update stays the way on.
        QVERIFY(w.ownVisible(u"cmdSave2") && w.isControlEnabled(u"cmdSave2"));
        QVERIFY(!w.ownVisible(u"cmdNext"));
        for (auto b : {u"cmdFirst", u"cmdPrevious", u"cmdLast", u"cmdExit"})
            QVERIFY(!w.isControlEnabled(b));
        // Unlock, type, Update: stored and everything given back.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        // This key changes nothing; the earlier typing is what Update stores.
        typeKey(w, u"txtQuestion");
        w.press(u"cmdSave2");
        QVERIFY(navigationEnabled(w));
        QVERIFY(w.ownVisible(u"cmdNext"));
        // ID 5 is Ohm's Law's first question, the one on screen.
        QCOMPARE(cell("select Question from Questions where ID=5"), QStringLiteral("Typed, not stored"));
    }

    // Each row gives the typed level, the expected notice (empty when none is expected) and the
    // field's text afterwards. Valid levels stay exactly as typed, blanks included. Every rejected
    // value is replaced by "1".
    void levelCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("after");
        QTest::newRow("2") << "2" << QString() << "2";
        QTest::newRow("blanks around 2") << " 2 " << QString() << " 2 ";
        // Numbers that are neither "1" nor "2" drop out of both level sets.
        QTest::newRow("1.5") << "1.5" << kLevelOutOfRange << "1";
        QTest::newRow("1e0") << "1e0" << kLevelOutOfRange << "1";
        QTest::newRow("+2") << "+2" << kLevelOutOfRange << "1";
        QTest::newRow("2.0") << "2.0" << kLevelOutOfRange << "1";
        QTest::newRow("1.") << "1." << kLevelOutOfRange << "1";
        QTest::newRow("3") << "3" << kLevelOutOfRange << "1";
        QTest::newRow("10") << "10" << kLevelOutOfRange << "1";
        QTest::newRow("0") << "0" << kLevelOutOfRange << "1";
        QTest::newRow("letter") << "x" << kLevelNotNumber << "1";
        QTest::newRow("empty") << "" << kLevelNotNumber << "1";
    }
    void levelCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        frmMain &w = openUnlocked("Ohm's Law");
        // The check is triggered by a key release. End is used because releasing it changes no
        // text.
        w.setText(u"txtLevel", typed);
        QTest::keyRelease(w.control(u"txtLevel"), Qt::Key_End);
        QCOMPARE(m_doubles.dialogs->notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        QTEST(w.text(u"txtLevel"), "after");
    }

    // ---- New and Save ----

    void newProposesNumbersAndSaveInserts()
    {
        // Ohm's Law holds 3 questions and the bank's highest call number is 10. New must therefore
        // propose QNUM 4 and call 11, together with the defaults level 1 and Remember "R".
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNotes");
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("10"));
        w.press(u"cmdNew");
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QVERIFY(w.newQuestionPending());
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtCall"), QStringLiteral("11"));
        QCOMPARE(w.text(u"txtLevel"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtRemember"), QStringLiteral("R"));
        QCOMPARE(w.text(u"txtQuestion"), QString());
        QCOMPARE(w.text(u"txtAnswer"), QString());
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Ohm's Law"));
        QVERIFY(!w.isControlEnabled(u"cmdNew"));
        QVERIFY(!w.isControlEnabled(u"cmdDelete"));
        QVERIFY(!w.isControlEnabled(u"cmdCopy"));
        QVERIFY(w.ownVisible(u"cmdSave") && w.isControlEnabled(u"cmdSave"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QVERIFY(!w.ownVisible(u"cmdTeach"));

        // Blanks are typed around the question text so the test can show that Save trims them.
        typeInto(w, u"txtQuestion", QStringLiteral("  What is a volt?  "));
        w.setText(u"txtA", QStringLiteral("Potential"));
        w.setText(u"txtB", QStringLiteral("Current"));
        // The answer letter is stored as typed, in lower case.
        w.setText(u"txtAnswer", QStringLiteral("a"));
        w.setText(u"txtNotes", QStringLiteral("Named after Volta"));
        w.press(u"cmdSave");

        // The bank had 10 questions; Save adds the eleventh.
        QCOMPARE(cell("select count(*) from Questions"), QStringLiteral("11"));
        const QString row = QStringLiteral("select %1 from Questions where Question='What is a volt?'");
        QCOMPARE(cell(row.arg("QNUM")), QStringLiteral("4"));
        QCOMPARE(cell(row.arg("Call")), QStringLiteral("11"));
        QCOMPARE(cell(row.arg("Chapter")), QStringLiteral("Ohm's Law"));
        QCOMPARE(cell(row.arg("Answer")), QStringLiteral("a"));
        QCOMPARE(cell(row.arg("FF")), QStringLiteral("1"));
        QCOMPARE(cell(row.arg("Remember")), QStringLiteral("R"));
        QCOMPARE(cell(row.arg("Memo")), QStringLiteral("Named after Volta"));
        // The result is 1 only when every column the form does not fill was stored as null.
        QCOMPARE(cell(row.arg("Picture is null and Video is null and Teach is null and X is null and "
                              "Elephant is null and E is null and Snoop is null and XX is null")),
                 QStringLiteral("1"));

        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        QVERIFY(!w.newQuestionPending());
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("What is a volt?"));
        // The saved question is shown as the fourth and last of the chapter, with both count and
        // position at 4.
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("11"));
        QVERIFY(!w.ownVisible(u"cmdSave"));
        QVERIFY(!w.ownVisible(u"cmdSave2")); // nothing waits for Update
        QVERIFY(w.isControlEnabled(u"cmdNew") && w.isControlEnabled(u"cmdDelete"));
        QVERIFY(w.isControlEnabled(u"cmdCopy"));
        QVERIFY(w.ownVisible(u"cmdTeach") && w.ownVisible(u"cmdSpell"));
        QVERIFY(navigationEnabled(w));

        // The next new question follows on and offers the notes just saved.
        w.press(u"cmdNew");
        // The following New goes on from the stored question, one higher in both numbers. It also
        // offers the notes just saved.
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("5"));
        QCOMPARE(w.text(u"txtCall"), QStringLiteral("12"));
        QCOMPARE(w.text(u"txtNotes"), QStringLiteral("Named after Volta"));
    }

    // Save on a new question with no answer letter stores nothing and keeps the question in the
    // New state with its typed text. Once a letter is given, the same Save inserts it.
    void saveWithoutAnswerIsRefused()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNew");
        typeInto(w, u"txtQuestion", QStringLiteral("No letter yet"));
        w.press(u"cmdSave");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kNoAnswer});
        QCOMPARE(cell("select count(*) from Questions"), QStringLiteral("10"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("No letter yet"));

        w.setText(u"txtAnswer", QStringLiteral("B"));
        w.press(u"cmdSave");
        QCOMPARE(cell("select count(*) from Questions where Question='No letter yet'"), QStringLiteral("1"));
    }

    void emptyChapterFirstQuestion()
    {
        // Answers Yes to "would you like to add some?", so the window opens straight on a new
        // question.
        m_doubles.dialogs->answers.enqueue(true);
        frmMain &w = open("Empty Chapter");
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("1"));
        // The chapter has no questions, so QNUM starts at 1. The call number still follows the
        // bank's highest, 10.
        QCOMPARE(w.text(u"txtCall"), QStringLiteral("11"));
        w.setText(u"txtQuestion", QStringLiteral("First of its chapter"));
        w.setText(u"txtAnswer", QStringLiteral("C"));
        w.press(u"cmdSave");
        QCOMPARE(cell("select QNUM || '/' || Call || '/' || Chapter from Questions where "
                      "Question='First of its chapter'"),
                 QStringLiteral("1/11/Empty Chapter"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
    }

    // ---- Update ----

    void updateStoresTrimmedFieldsAndReturns()
    {
        // Update on the second question of Safety Rules (ID 2): the fields are stored trimmed, and
        // QNUM and Call keep their values 2/2.
        frmMain &w = openUnlocked("Safety Rules");
        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        typeInto(w, u"txtQuestion", QStringLiteral("  Changed question  "));
        w.setText(u"txtC", QStringLiteral("New C "));
        w.setText(u"txtAnswer", QStringLiteral("D"));
        w.setText(u"txtLevel", QStringLiteral("2"));
        w.setText(u"txtNotes", QStringLiteral("Edited notes"));
        w.press(u"cmdSave2");

        const QString row = QStringLiteral("select %1 from Questions where ID=2");
        QCOMPARE(cell(row.arg("Question")), QStringLiteral("Changed question"));
        QCOMPARE(cell(row.arg("C")), QStringLiteral("New C"));
        QCOMPARE(cell(row.arg("Answer")), QStringLiteral("D"));
        QCOMPARE(cell(row.arg("FF")), QStringLiteral("2"));
        QCOMPARE(cell(row.arg("Memo")), QStringLiteral("Edited notes"));
        QCOMPARE(cell(row.arg("QNUM || '/' || Call")), QStringLiteral("2/2"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Changed question"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        // After Update the window shows the stored level in lblB and the stored notes in txtTemp.
        QCOMPARE(w.text(u"lblB"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtTemp"), QStringLiteral("Edited notes"));
        QVERIFY(!w.ownVisible(u"cmdSave2") && !w.isControlEnabled(u"cmdSave2")); // stored: nothing waits
        QVERIFY(w.ownVisible(u"cmdNext"));
        QVERIFY(navigationEnabled(w));
        QVERIFY(w.isControlEnabled(u"cmdNew") && w.isControlEnabled(u"cmdDelete"));
        // The next move goes on from the same place.
        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
    }

    void updateFromReviewSetReturnsInChapter()
    {
        // Question index 2 (ID 3) is made level 2, so the level-2 set holds one question. After
        // Update the window goes back to the whole chapter of 4 and shows the edited question.
        frmMain &w = openUnlocked("Safety Rules", [](bankgen::Bank &bank) { bank.questions[2].ff = "2"; });
        w.menuItem(u"QuestionsDisplayLevel2QuestionsOnly")->trigger();
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("1"));
        typeInto(w, u"txtD", QStringLiteral("Level two option"));
        w.press(u"cmdSave2");
        QCOMPARE(cell("select D from Questions where ID=3"), QStringLiteral("Level two option"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 3 of Safety Rules"));
    }

    // Update pressed while a new question is being typed stores nothing over the previous
    // question. ID 5 keeps its text, and the typing and the New state remain.
    void updateWhileNewKeepsThePreviousQuestion()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNew");
        w.setText(u"txtQuestion", QStringLiteral("Half typed"));
        w.press(u"cmdSave2");
        QCOMPARE(cell("select Question from Questions where ID=5"),
                 QStringLiteral("Question 1 of Ohm's Law"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Half typed"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
    }

    // Ohm's Law question 2 (ID 6) and Safety Rules question 2 (ID 2) share QNUM 2. An Update on
    // the whole bank must therefore find the row by bank number, or it would overwrite ID 2.
    void updateOnWholeBankFindsTheQuestionByBankNumber()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        // As after a random test of the whole bank taken while unlocked.
        w.chooseVisitChapter(QStringLiteral("All"));
        w.ReloadDatabase();
        // Starting from ID 1, five moves reach the sixth row in ID order, which is ID 6.
        for (int i = 0; i < 5; ++i)
            w.press(u"cmdNext"); // Ohm's Law question 2: QNUM 2 like Safety Rules 2
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
        typeInto(w, u"txtB", QStringLiteral("Edited B"));
        w.press(u"cmdSave2");
        QCOMPARE(cell("select B from Questions where ID=6"), QStringLiteral("Edited B"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("10"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
    }

    // cmdUpdateDatabase stores the edit to ID 1 and then shows the chapter's last question, at
    // position 4.
    void updateDatabaseEndsOnLastQuestion()
    {
        frmMain &w = openUnlocked("Safety Rules");
        typeInto(w, u"txtA", QStringLiteral("A edited"));
        w.press(u"cmdUpdateDatabase");
        QCOMPARE(cell("select A from Questions where ID=1"), QStringLiteral("A edited"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 4 of Safety Rules"));
    }

    // ---- Delete ----

    void deleteRenumbersAndKeepsPosition_data()
    {
        // Each row gives the number of Next presses from the first question, the question shown
        // after the delete, its position, and the Safety Rules call numbers left. Worked example:
        // "middle" deletes question 2, leaving QNUMs 1,2,3 but calls 1,3,4, because calls are not
        // renumbered. "last" deletes question 4, and the window moves back to question 3 at
        // position 3.
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("calls");
        QTest::newRow("middle") << 1 << "Question 3 of Safety Rules"
                                << "2"
                                << "1,3,4";
        QTest::newRow("last") << 3 << "Question 3 of Safety Rules"
                              << "3"
                              << "1,2,3";
    }
    void deleteRenumbersAndKeepsPosition()
    {
        QFETCH(int, moves);
        frmMain &w = openUnlocked("Safety Rules");
        for (int i = 0; i < moves; ++i)
            w.press(u"cmdNext");
        // The queued true answers the delete confirm with Yes.
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kReallyDelete});
        QCOMPARE(cell("select count(*) from Questions where Chapter='Safety Rules'"), QStringLiteral("3"));
        QCOMPARE(numbers("QNUM", "Safety Rules"), QStringLiteral("1,2,3"));
        QTEST(numbers("Call", "Safety Rules"), "calls");
        QTEST(w.text(u"txtQuestion"), "shown");
        QTEST(w.text(u"txtSet"), "set");
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("3"));
        // A delete renumbers only the deleted question's chapter. Ohm's Law keeps 1,2,3.
        QCOMPARE(numbers("QNUM", "Ohm's Law"), QStringLiteral("1,2,3"));
        QVERIFY(existing<frmMain>());
    }

    // Yes deletes the version of the question it was asked over. Another program's
    // change of what the student sees, made while the question waits, deletes nothing:
    // the change is told, shown, and the question asked again (No here); a delete
    // meanwhile leaves nothing to ask about; an answer given elsewhere changes nothing seen.
    void deleteActsOnTheVersionAskedAbout_data()
    {
        // Each row gives the SQL another writer runs while the confirm is open, the matching
        // notices, how many times the prompt is asked, and Safety Rules' questions afterwards,
        // joined with "|" in ID order.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("left"); // Safety Rules' questions afterwards
        // The shown text is changed, so the Yes deletes nothing and the prompt is asked a second
        // time. No further answer is queued, and deleteAnsweredNoChangesNothing shows that an
        // empty queue answers No, so the edited question remains.
        QTest::newRow("edited")
            << "UPDATE Questions SET Question = 'Edited elsewhere' WHERE ID = 2"
            << QStringList{"Another program changed this question since it was shown; nothing "
                           "was deleted."}
            << 2
            << "Question 1 of Safety Rules|Edited elsewhere|Question 3 of Safety "
               "Rules|Question 4 of Safety Rules";
        // The row is already gone when Yes is given. There is nothing to ask again and no notice.
        QTest::newRow("deleted")
            << "DELETE FROM Questions WHERE ID = 2" << QStringList() << 1
            << "Question 1 of Safety Rules|Question 3 of Safety Rules|Question 4 of Safety Rules";
        // Only X and Snoop change, which the test treats as nothing the student sees. The Yes
        // still deletes question 2.
        QTest::newRow("answered elsewhere")
            << "UPDATE Questions SET X = 'X', Snoop = 'D' WHERE ID = 2" << QStringList() << 1
            << "Question 1 of Safety Rules|Question 3 of Safety Rules|Question 4 of Safety Rules";
    }
    void deleteActsOnTheVersionAskedAbout()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, asked);
        frmMain &w = openUnlocked("Safety Rules");
        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        const QString bankFile = m_program.bankFile();
        // whileAsked runs while the confirm is pending. It writes through a separate writer named
        // "copy", so the change lands between showing the prompt and acting on its answer.
        m_doubles.dialogs->whileAsked = [bankFile, meanwhile](const QString &) {
            testing::verifyOtherWrites(QStringLiteral("copy"), bankFile, meanwhile);
        };
        m_doubles.dialogs->answers.enqueue(true);
        // A real mouse click is used here, followed by settle, so the second prompt and the
        // window's refresh have run before the checks.
        QTest::mouseClick(w.control(u"cmdDelete"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->confirms.size(), asked);
        QTEST(m_doubles.dialogs->notices.filter(QStringLiteral("nothing was deleted")), "notices");
        QTEST(cell("select group_concat(Question, '|') from (select Question from Questions where "
                   "Chapter = 'Safety Rules' order by ID)"),
              "left");
        // When the prompt comes again, the window already shows the other writer's text.
        if (asked == 2)
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Edited elsewhere"));
    }

    // No answer is queued, so the confirm is answered No and all 10 questions remain.
    void deleteAnsweredNoChangesNothing()
    {
        frmMain &w = openUnlocked("Safety Rules");
        w.press(u"cmdNext");
        w.press(u"cmdDelete");
        QCOMPARE(cell("select count(*) from Questions"), QStringLiteral("10"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kReallyDelete});
    }

    void deleteLastQuestionOfChapter_data()
    {
        QTest::addColumn<bool>("addMore");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Deleting Single's only question asks a second question. Yes begins a new question numbered 1
    // in Single; No shows the table of contents and closes the study window.
    void deleteLastQuestionOfChapter()
    {
        QFETCH(bool, addMore);
        frmMain &w = openUnlocked("Single");
        m_doubles.dialogs->answers.enqueue(true);
        m_doubles.dialogs->answers.enqueue(addMore);
        w.press(u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms,
                 (QStringList{kReallyDelete,
                              "There are no questions in Chapter Single, would you like to add some?"}));
        QCOMPARE(cell("select count(*) from Questions where Chapter='Single'"), QStringLiteral("0"));
        if (addMore) {
            QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
            QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Single"));
            QCOMPARE(w.text(u"txtQNUM"), QStringLiteral("1"));
            QVERIFY(existing<frmMain>());
        } else {
            QVERIFY(form<frmContents>().isVisible());
            // QTRY_VERIFY keeps retrying the check, because the window may close only after events
            // are processed.
            QTRY_VERIFY(!existing<frmMain>());
        }
    }

    // With the whole bank shown, position 1 is Safety Rules question 1 (ID 1). Deleting it
    // renumbers Safety Rules to 1,2,3, leaves 9 questions in the set, and shows the question that
    // followed.
    void deleteOnWholeBankRenumbersTheQuestionsChapter()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.chooseVisitChapter(QStringLiteral("All"));
        w.ReloadDatabase();
        w.setText(u"txtSet", QStringLiteral("1"));
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kReallyDelete});
        QCOMPARE(numbers("QNUM", "Safety Rules"), QStringLiteral("1,2,3"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("9"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        QVERIFY(existing<frmMain>());
    }

    // ---- Renumbering ----

    void renumberQuestionsOfChapter()
    {
        // Indices 4 to 6 are Ohm's Law's IDs 5 to 7. They are given a duplicate "7" and an empty
        // QNUM so that renumbering has both cases to mend.
        frmMain &w = open("Ohm's Law", [](bankgen::Bank &bank) {
            bank.questions[4].qnum = "7";
            bank.questions[5].qnum = "7";
            bank.questions[6].qnum = "";
        });
        w.press(u"cmdLast");
        w.menuItem(u"RenumberQuestions")->trigger();
        QCOMPARE(numbers("QNUM", "Ohm's Law"), QStringLiteral("1,2,3"));
        // Renumbering one chapter leaves the other chapters' numbers alone.
        QCOMPARE(numbers("QNUM", "Safety Rules"), QStringLiteral("1,2,3,4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Ohm's Law"));
        // The renumbered set is shown from its first question, at its position.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));
    }

    void renumberDatabaseOverWholeBank()
    {
        // Every call number is set to "5". RenumberDatabase must then give calls 1 to 10 in ID
        // order and release the waiting cursor.
        frmMain &w = open("All", [](bankgen::Bank &bank) {
            for (auto &q : bank.questions)
                q.call = "5";
        });
        w.menuItem(u"RenumberDatabase")->trigger();
        QCOMPARE(column("select Call from Questions where ID=%1"), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("10"));
        QVERIFY(!m_doubles.cursor->waiting);
    }

    void renumberQuestionsOverWholeBankKeepsChapters()
    {
        // Every QNUM is set to "9". Over the whole bank each chapter is numbered from 1 on its
        // own, so chapters of 4, 3, 2 and 1 questions give 1,2,3,4,1,2,3,1,2,1.
        frmMain &w = open("All", [](bankgen::Bank &bank) {
            for (auto &q : bank.questions)
                q.qnum = "9";
        });
        w.press(u"cmdNext");
        w.run(QStringLiteral("_RenumberQuestions_Action"));
        QCOMPARE(column("select QNUM from Questions where ID=%1"), QStringLiteral("1,2,3,4,1,2,3,1,2,1"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("10"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules"));
    }

    // A review set holds some questions of several chapters: every chapter it
    // touches is numbered whole, the set's own questions first, so no chapter is
    // left with two questions of one number.
    void renumberQuestionsOfAReviewSetNumbersWholeChapters()
    {
        frmMain &w = open("All", [](bankgen::Bank &bank) {
            for (auto &q : bank.questions)
                q.qnum = "9";
        });
        // The record set is replaced with IDs 3 (Safety Rules) and 6 (Ohm's Law). Each touched
        // chapter is numbered with the set's question first. Safety Rules: ID 3 gets 1, then IDs
        // 1, 2 and 4 get 2, 3 and 4. Ohm's Law: ID 6 gets 1, then IDs 5 and 7 get 2 and 3.
        // Chapters the set does not touch keep 9.
        w.rs = w.QVR1D.select(QStringLiteral("select * from Questions where ID in (3, 6)"));
        w.run(QStringLiteral("_RenumberQuestions_Action"));
        QCOMPARE(column("select QNUM from Questions where ID=%1"), QStringLiteral("2,3,1,4,2,1,3,9,9,9"));
    }

    // ---- Notes and teach text ----

    void notesPanelToggles_data()
    {
        // Both panels toggle in every state, but Copy appears only while the window is unlocked
        // and no new question is pending.
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("copy");
        QTest::newRow("locked") << "Locked" << false;
        QTest::newRow("unlocked") << "Unlocked" << true;
        QTest::newRow("new") << "New" << false;
    }
    void notesPanelToggles()
    {
        QFETCH(QString, state);
        frmMain &w = open("Ohm's Law");
        if (state != QLatin1String("Locked"))
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        if (state == QLatin1String("New"))
            w.press(u"cmdNew");
        QCOMPARE(w.text(u"lblState"), state);
        w.press(u"cmdNotes");
        QVERIFY(w.ownVisible(u"grpNotes") && w.ownVisible(u"grp2"));
        QTEST(w.ownVisible(u"cmdCopy"), "copy");
        QCOMPARE(w.text(u"cmdNotes"), QStringLiteral("Notes"));
        w.press(u"cmdNotes");
        QVERIFY(!w.ownVisible(u"grpNotes") && !w.ownVisible(u"grp2") && !w.ownVisible(u"cmdCopy"));
    }

    void copySelectedNotesIntoTeachText()
    {
        frmMain &w = openUnlocked("Ohm's Law");
        w.press(u"cmdNotes");
        w.setText(u"txtNotes", QStringLiteral("Keep: Ohm rules all. The rest"));
        auto *notes = w.ctl<QTextEdit>(u"txtNotes");
        QTextCursor cursor = notes->textCursor();
        // Positions 5 to 20 select " Ohm rules all." (15 characters, with a leading blank). The
        // clipboard gets it as selected; the Teach column stores it trimmed, and Memo keeps the
        // whole notes.
        cursor.setPosition(5);
        cursor.setPosition(20, QTextCursor::KeepAnchor);
        notes->setTextCursor(cursor);
        w.press(u"cmdCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" Ohm rules all."));
        QCOMPARE(cell("select Teach from Questions where ID=5"), QStringLiteral("Ohm rules all."));
        QCOMPARE(cell("select Memo from Questions where ID=5"),
                 QStringLiteral("Keep: Ohm rules all. The rest"));
        QVERIFY(w.ownVisible(u"cmdTeach2"));
    }

    // With nothing selected, Copy replaces the stored "Old" with empty text. It does not pick up
    // what the clipboard held from elsewhere.
    void copyWithoutSelectionStoresNoStrayText()
    {
        frmMain &w = openUnlocked("Ohm's Law", [](bankgen::Bank &bank) { bank.questions[4].teach = "Old"; });
        w.press(u"cmdNotes");
        QGuiApplication::clipboard()->setText(QStringLiteral("something copied elsewhere"));
        w.press(u"cmdCopy");
        QCOMPARE(cell("select Teach from Questions where ID=5"), QString());
        QVERIFY(w.ownVisible(u"cmdTeach2"));
    }

    // Text is stored as typed, and both empty and blank input are stored empty. Only truly empty
    // input hides cmdTeach2; blank input leaves it shown.
    void teachDialogSaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("teachButton");
        QTest::newRow("text") << "Volts push, amps flow"
                              << "Volts push, amps flow" << true;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("blanks") << "   "
                                << "" << true;
    }
    void teachDialogSaves()
    {
        QFETCH(QString, typed);
        frmMain &w =
            openUnlocked("Ohm's Law", [](bankgen::Bank &bank) { bank.questions[4].teach = "Before"; });
        // The dialog opens holding the shown question's stored teach text.
        w.press(u"cmdTeach");
        frmTeach *dialog = existing<frmTeach>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Enter Teach Text"));
        QCOMPARE(dialog->text(u"txtTeach"), QStringLiteral("Before"));
        dialog->setText(u"txtTeach", typed);
        dialog->press(u"cmdSave");
        QTEST(cell("select Teach from Questions where ID=5"), "stored");
        QTEST(w.ownVisible(u"cmdTeach2"), "teachButton");
        QVERIFY(!existing<frmTeach>());
    }

    // Read speaks the unsaved text once, without interrupting anything else. Cancel closes the
    // dialog and leaves the stored text and the window's copy as they were.
    void teachDialogCancelStoresNothing()
    {
        frmMain &w =
            openUnlocked("Ohm's Law", [](bankgen::Bank &bank) { bank.questions[4].teach = "Before"; });
        w.press(u"cmdTeach");
        frmTeach &dialog = *existing<frmTeach>();
        dialog.setText(u"txtTeach", QStringLiteral("Thrown away"));
        dialog.press(u"cmdRead");
        QCOMPARE(m_doubles.speech->utterances.size(), 1);
        QCOMPARE(m_doubles.speech->utterances[0].text, QStringLiteral("Thrown away"));
        QVERIFY(!m_doubles.speech->utterances[0].interrupt);
        dialog.press(u"cmdCancel");
        QVERIFY(!existing<frmTeach>());
        QCOMPARE(cell("select Teach from Questions where ID=5"), QStringLiteral("Before"));
        QCOMPARE(w.text(u"txtTeach"), QStringLiteral("Before"));
    }

    void teachDialogPastesAtInsertionPoint()
    {
        frmMain &w = openUnlocked("Ohm's Law", [](bankgen::Bank &bank) { bank.questions[4].teach = "AB"; });
        w.press(u"cmdTeach");
        frmTeach &dialog = *existing<frmTeach>();
        auto *field = dialog.ctl<QTextEdit>(u"txtTeach");
        QTextCursor cursor = field->textCursor();
        // Position 1 puts the cursor between "A" and "B", so the paste lands in the middle.
        cursor.setPosition(1);
        field->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(QStringLiteral("--"));
        dialog.press(u"cmdPaste");
        QCOMPARE(dialog.text(u"txtTeach"), QStringLiteral("A--B"));
        // A second Teach brings the one dialog back with the shown question's text.
        w.press(u"cmdTeach");
        QCOMPARE(existing<frmTeach>(), &dialog);
        QCOMPARE(dialog.text(u"txtTeach"), QStringLiteral("AB"));
    }

    // ---- A typed chapter name ----

    // The chapter field opens for a new question whose own chapter was deleted
    // meanwhile; what is typed there names a chapter of the bank, and the
    // question is filed under the bank's spelling of it, as Copy to Chapter and
    // the table of contents' Merge and Copy file theirs.
    void aTypedChapterIsFiledAsTheBankSpellsIt_data()
    {
        // Each row types the bank's chapter name with different case and blanks. Every row must be
        // filed under the one spelling the bank holds.
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case") << "technician t2 - operating procedures";
        QTest::newRow("upper case, blanks around") << "  TECHNICIAN T2 - OPERATING PROCEDURES ";
        QTest::newRow("as the bank spells it") << "Technician T2 - Operating Procedures";
    }
    void aTypedChapterIsFiledAsTheBankSpellsIt()
    {
        QFETCH(QString, typed);
        const QString spelled = QStringLiteral("Technician T2 - Operating Procedures");
        // The added chapter holds 2 questions, so a question filed in it gets QNUM 3.
        frmMain &w = openUnlocked("Single", [&](bankgen::Bank &bank) { bank.addChapter(spelled, 2); });
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w.control(u"txtQuestion"), QStringLiteral("Mine"));
        QTest::keyClicks(w.control(u"txtAnswer"), QStringLiteral("B"));
        // The chapter the question was begun in is deleted in the table of contents;
        // the typing stays (the study window's question whether to leave answered No).
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contents));
        testing::clickListRow(contents, u"List1", QStringLiteral("Single"));
        // Answers Yes to the table of contents' delete confirm. The study window's own question
        // whether to leave has no queued answer, so it is answered No and the typing stays.
        m_doubles.dialogs->answers.enqueue(true);
        QTest::mouseClick(contents.control(u"cmdDelete"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(cell("select count(*) from Chapters where Chapter = 'Single'"), QStringLiteral("0"));
        QVERIFY(w.isVisible());
        // The failure message shows any notices given, joined with "/". They are cleared
        // afterwards so that Save can be checked for none.
        QVERIFY2(!readOnly(w, u"txtChapter"), qPrintable(m_doubles.dialogs->notices.join('/')));
        m_doubles.dialogs->notices.clear();

        typeInto(w, u"txtChapter", typed);
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        // The question is filed under the bank's spelling, and it is numbered after that chapter's
        // two questions.
        QCOMPARE(cell("select Chapter || '/' || QNUM from Questions where Question = 'Mine'"),
                 spelled + "/3");
        // Only one spelling of the chapter exists afterwards, so the typed case never created a
        // second chapter.
        QCOMPARE(cell("select count(distinct Chapter) from Questions where upper(Chapter) = upper('" +
                      spelled + "')"),
                 QStringLiteral("1"));
        QCOMPARE(w.text(u"txtChapter"), spelled);
        QCOMPARE(w.text(u"txtK"), spelled);
    }
};

STUDIARY_TEST_MAIN(TestQuestionEditing)
#include "test_question_editing.moc"
