/*
 * Qt Test cases drive the study window over a sample question bank and check its widgets, its
 * menus and the database it writes. Each case calls open(), which stores the answer mode in the
 * bank's settings, writes a fresh program folder from the bank, and opens the study window on one
 * chapter. The case then presses buttons, clicks options and triggers menu items. It reads back
 * widget texts and database cells through m_program.cell. The doubles in m_doubles stand in for
 * the dialogs, the clock, speech and the cursor: answers and colours must be queued before the
 * action that asks for them, and prompts, notices and utterances are recorded for later checks.
 * Cases ending in _data supply rows that the matching case reads with QFETCH and QTEST.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

using namespace platform;

namespace {

// These strings are stored as the settings state and compared with txtOption and with
// Settings1.state, so they must match the program's mode names exactly.
const QString kUse = QStringLiteral("Use Answer Button");
const QString kBypass = QStringLiteral("Bypass Answer Button");
const QString kTurbo = QStringLiteral("Turbo-Answer");
const QString kDontTell = QStringLiteral("Don't Tell Me How I'm Doing");

// The sample bank (Safety Rules 4, Ohm's Law 3, Road Signs 2) and an empty chapter.
bankgen::Bank fixtureBank()
{
    // The chapters hold 4 + 3 + 2 = 9 questions, which is why "All" counts 9 and txtSqlCall reads
    // 9 whatever chapter is opened.
    return testing::fixtureBank(testing::EmptyChapter::Yes);
}

using testing::clickRadio;
using testing::nextQuestion;
using testing::radioOn;
using testing::wrongLetter;

} // namespace

// Builds on WindowTest, which provides m_program, m_doubles and the form<>() and existing<>()
// lookups used throughout. m_bank keeps the database path of the latest program folder, so a case
// can edit the file directly.
class TestStudyEngine : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;

    // A fresh program folder; the study window opens on chapter in mode.
    frmMain &open(const QString &chapter, const QString &mode = kUse, const testing::BankChange &adjust = {})
    {
        // The mode goes into the bank before the folder is written, so the window finds it in its
        // settings when it opens; adjust is handed to makeProgramFolder for further per-case
        // changes to the bank.
        bankgen::Bank bank = fixtureBank();
        bank.settings.state = mode;
        // Each open() replaces m_bank with the path of the new folder.
        m_bank = m_program.makeProgramFolder(bank, adjust);
        return testing::openStudyWindow(chapter);
    }

    // Returns the single value of a query against the current program's database, as text.
    QString cell(const QString &sql) { return m_program.cell(sql); }
    QString markOf(int position)
    {
        // An empty XX means the position has not been counted in this visit; "X" means it has.
        return cell(QStringLiteral("select XX from Mark where ID=%1").arg(position));
    }
    QString questionColumn(const QString &column, const QString &question)
    {
        // Finds the row by its exact question text; the cases use it only with Safety Rules
        // questions.
        return cell(QStringLiteral("select %1 from Questions where Question='%2'").arg(column, question));
    }

    bool optionChosen(frmMain &w, const QString &letter)
    {
        // Reads the opt<letter> button, which is separate from the rad<letter> button that radioOn
        // checks; radioChainInEachMode shows that the rad button turns on first and the opt button
        // follows only once the click has been handled.
        return w.ctl<QRadioButton>(QString("opt" + letter))->isChecked();
    }

private slots:
    // ---- Opening ----

    void opensOnChapterOrAll_data()
    {
        // Chapter matching ignores case, and "All" in any case loads the whole bank and swaps the
        // renumber menu items.
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("firstQuestion");
        QTest::addColumn<bool>("renumberDatabase");
        QTest::newRow("chapter") << "Ohm's Law"
                                 << "3"
                                 << "Question 1 of Ohm's Law" << false;
        QTest::newRow("chapter in other case") << "ohm's law"
                                               << "3"
                                               << "Question 1 of Ohm's Law" << false;
        QTest::newRow("All") << "All"
                             << "9"
                             << "Question 1 of Safety Rules" << true;
        QTest::newRow("ALL") << "ALL"
                             << "9"
                             << "Question 1 of Safety Rules" << true;
    }
    void opensOnChapterOrAll()
    {
        QFETCH(QString, chapter);
        frmMain &w = open(chapter);
        // txtK and cmb1 keep the chapter exactly as it was asked for (for example "ohm's law"),
        // not in the bank's spelling.
        QCOMPARE(w.text(u"txtK"), chapter);
        QCOMPARE(w.text(u"cmb1"), chapter);
        QCOMPARE(w.ctl<ComboBox>(u"cmb1")->count(), 4);
        QTEST(w.text(u"txtQuestion"), "firstQuestion");
        QTEST(w.text(u"txtCount"), "count");
        QCOMPARE(w.text(u"txtSqlCall"), QStringLiteral("9"));
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));
        for (auto counter : {u"txtCount1", u"txtCorrect", u"txtIncorrect"})
            QCOMPARE(w.text(counter), QStringLiteral("0"));
        // No score before an answer.
        QCOMPARE(w.text(u"txtScore"), QString());
        QCOMPARE(w.text(u"txtTimer2"), QStringLiteral("00:00"));
        // The stopwatch starts running as soon as the window opens.
        QCOMPARE(w.timer(u"Timer1")->mode(), TimerMode::Multiple);
        QCOMPARE(w.text(u"lblDate"), m_doubles.clock->date);
        QCOMPARE(w.text(u"lblTime"), m_doubles.clock->time);
        // The progress bar spans the loaded set: 3 for Ohm's Law, 9 for All.
        QCOMPARE(w.ctl<ProgressBar>(u"ProgressBar1")->rawMaximum(), w.text(u"txtCount").toInt());
        QVERIFY(w.ownVisible(u"cmdTransfer"));
        QVERIFY(!w.ownVisible(u"cmdSave2"));
        QFETCH(bool, renumberDatabase);
        // Renumbering the whole database is offered only for All; for a single chapter, only
        // renumbering its questions is offered.
        QCOMPARE(w.menuItem(u"RenumberDatabase")->isVisible(), renumberDatabase);
        QCOMPARE(w.menuItem(u"RenumberDatabase")->isEnabled(), renumberDatabase);
        QCOMPARE(w.menuItem(u"RenumberQuestions")->isEnabled(), !renumberDatabase);
        QCOMPARE(w.menuItem(u"RenumberQuestions")->isVisible(), !renumberDatabase);
        // A chapter that has questions opens without asking anything.
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
    }

    void opensInStoredMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("hiddenItem");
        QTest::addColumn<bool>("answerButton");
        QTest::addColumn<bool>("scoreBox");
        QTest::addColumn<bool>("cheat");
        // Each row names the one menu item that should be hidden while its mode is active. Only
        // Use shows the Answer button, and only Don't Tell hides the score box and shows Cheat.
        QTest::newRow("use") << kUse << "mnuUserAnswerButton" << true << true << false;
        QTest::newRow("bypass") << kBypass << "mnuBipassAnswerButton" << false << true << false;
        QTest::newRow("turbo") << kTurbo << "OptionsTurboAnswer" << false << true << false;
        QTest::newRow("don't tell") << kDontTell << "OptionsDontTell" << false << false << true;
    }
    void opensInStoredMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, hiddenItem);
        frmMain &w = open("Safety Rules", mode);
        QCOMPARE(w.text(u"txtOption"), mode);
        // Exactly the stored mode's item is hidden and the other three stay visible.
        for (auto item :
             {"mnuUserAnswerButton", "mnuBipassAnswerButton", "OptionsTurboAnswer", "OptionsDontTell"})
            QCOMPARE(w.menuItem(QString::fromLatin1(item))->isVisible(), hiddenItem != QLatin1String(item));
        QTEST(w.ownVisible(u"cmdAnswer2"), "answerButton");
        QTEST(w.ownVisible(u"grp1"), "scoreBox");
        QTEST(w.ownVisible(u"cmdCheat"), "cheat");
    }

    void appliesTextSettings()
    {
        // fontbold carries the pixel size and backcolor the text colour as 0xRRGGBB, so 0xff0000
        // must come out as red.
        frmMain &w = open("Safety Rules", kUse, [](bankgen::Bank &b) {
            b.settings.fontmain = QStringLiteral("DejaVu Serif");
            b.settings.fontbold = QStringLiteral("17");
            b.settings.backcolor = 0xff0000;
        });
        QCOMPARE(w.text(u"txtFont"), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w.text(u"txtFontSize"), QStringLiteral("17"));
        for (auto field : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtNotes"}) {
            QWidget *f = w.control(field);
            QCOMPARE(f->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(f->font().pixelSize(), 17);
            // The colour lands in the Text role of each field's palette, not in the background.
            QCOMPARE(f->palette().color(QPalette::Text), QColor(Qt::red));
        }
    }

    void fontPanelStoresTypefaceSizeAndColour()
    {
        // fontbold is set to 15 so the check after choosing a face can show that the size is left
        // alone.
        frmMain &w = open("Safety Rules", kUse, [](bankgen::Bank &b) { b.settings.fontbold = "15"; });
        // The typeface list is filled from the fonts that the dialog double offers.
        QCOMPARE(w.ctl<ComboBox>(u"cmb2")->count(), m_doubles.dialogs->fonts.size());
        w.menuItem(u"ChangeType")->trigger();
        QVERIFY(w.ownVisible(u"canFont"));
        QCOMPARE(w.text(u"cmb2"), QStringLiteral("Select A New Type Face"));
        // Opening the panel selects the prompt entry, and that prompt is not written as a face.
        QCOMPARE(cell("select fontmain from Settings1"), QStringLiteral("System")); // the prompt is no choice

        // Choosing a face writes it to Settings1 at once, before OK is pressed.
        w.setText(u"cmb2", QStringLiteral("DejaVu Serif"));
        QCOMPARE(cell("select fontmain from Settings1"), QStringLiteral("DejaVu Serif"));
        QCOMPARE(cell("select fontbold from Settings1"), QStringLiteral("15"));
        // The queued colour answers the next colour dialog, which the mouse-down on the colour
        // swatch opens.
        m_doubles.dialogs->colors.enqueue(QColor(0, 0x80, 0));
        w.recTextColor_MouseDown(1, 1);
        QCOMPARE(m_doubles.dialogs->colorPrompts, QStringList{"Choose a color"});
        // Green 0x008000 is stored as its decimal value, 32768.
        QCOMPARE(cell("select backcolor from Settings1"), QString::number(0x008000));
        w.press(u"cmdOk");
        QVERIFY(!w.ownVisible(u"canFont"));
        QCOMPARE(w.control(u"txtNotes")->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(w.control(u"txtNotes")->palette().color(QPalette::Text), QColor(0, 0x80, 0));

        // Defaults write System, size 0, 10 and colour 0 back, and the fields return to the system
        // pixel size.
        w.press(u"cmdDefaults");
        QCOMPARE(
            cell("select fontmain || '/' || fontbold || '/' || fontItal || '/' || backcolor from Settings1"),
            QStringLiteral("System/0/10/0"));
        QCOMPARE(w.control(u"txtA")->font().pixelSize(), kSystemPixelSize);
    }

    void staleMarksDoNotHideAnswers_data()
    {
        QTest::addColumn<QString>("stale");
        // Both a leftover "X" and a NULL must be cleared when the chapter is reopened.
        QTest::newRow("counted") << "'X'";
        QTest::newRow("NULL") << "NULL";
    }
    void staleMarksDoNotHideAnswers()
    {
        QFETCH(QString, stale);
        // A visit that ended without "Exit" left its positions marked.
        frmMain &w = open("Safety Rules", kBypass, [](bankgen::Bank &) {});
        // The window is closed first; the database is then edited in its own scope, so the file is
        // closed again before the chapter is reopened.
        testing::ProgramFixture::closeWindows();
        {
            data::Database db;
            QVERIFY(db.open(m_bank));
            // ID % 2 = 1 marks positions 1 and 3 of the four Safety Rules positions.
            QVERIFY(db.executeWithoutPremise(QStringLiteral("update Mark set XX=") + stale +
                                             " where ID % 2 = 1"));
        }
        // The chapter is reopened through the contents window, and form<frmMain>() then returns
        // the new study window.
        form<frmContents>().chooseChapter(QStringLiteral("Safety Rules"));
        frmMain &again = form<frmMain>();
        Q_UNUSED(w);
        // IS NOT treats NULL as a value, so a NULL left in XX would be counted here too; 0 means
        // every stale mark is gone.
        QCOMPARE(cell("select count(*) from Mark where XX is not ''"), QStringLiteral("0"));
        QCOMPARE(again.text(u"lblX"), QString());
        QCOMPARE(markOf(2), QString());
        // Position 1 was stale-marked, yet answering it still counts as the first answer of the
        // visit.
        clickRadio(again, again.text(u"txtAnswer"));
        QCOMPARE(again.text(u"txtCorrect"), QStringLiteral("1"));
        QCOMPARE(again.text(u"txtCount1"), QStringLiteral("1"));
    }

    // ---- Empty chapter ----

    void emptyChapterYesPreparesANewQuestion()
    {
        // The answer is queued before opening because the empty chapter asks its question while
        // the window opens.
        m_doubles.dialogs->answers.enqueue(true);
        frmMain &w = open("Empty Chapter");
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"There are no questions in Chapter Empty Chapter, would you like to add some?"});
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Empty Chapter"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("0"));
        QCOMPARE(w.text(u"lblState"), QStringLiteral("New"));
        QVERIFY(!w.control(u"txtQuestion")->property("readOnly").toBool());
        QVERIFY(!w.control(u"txtAnswer")->property("readOnly").toBool());
        // The question and answer fields become editable for the new question, but the level field
        // stays read-only.
        QVERIFY(w.control(u"txtLevel")->property("readOnly").toBool());
        QVERIFY(w.ownVisible(u"txtAnswer"));
        QVERIFY(!w.isControlEnabled(u"cmdNew")); // New disables itself once it has run
        QVERIFY(w.menuItem(u"QuestionsLockQuestions")->isVisible());
        QVERIFY(!w.menuItem(u"QuestionsUnlockQuestions")->isVisible());
        QVERIFY(existing<frmMain>());

        // No question to answer and nowhere to move: nothing is counted or written.
        w.setText(u"txtAnswer", QStringLiteral("A"));
        clickRadio(w, "A");
        w.press(u"cmdAnswer2");
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("0"));
        QCOMPARE(markOf(1), QString());
        // None of the three moves leaves position 1, and the notices show just one "last question"
        // message for the three moves.
        for (auto move : {u"cmdNext", u"cmdLast", u"cmdPrevious"})
            w.press(move);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"This is the last question."});
    }

    void emptyChapterNoGoesBack()
    {
        // Declining the offer to add questions sends the user back to the contents window.
        m_doubles.dialogs->answers.enqueue(false);
        frmMain &w = open("Empty Chapter");
        Q_UNUSED(w);
        QVERIFY(form<frmContents>().isVisible());
        // The window is still there right after opening, and QTRY_VERIFY waits until it has been
        // removed once the event loop has run.
        QVERIFY(existing<frmMain>()); // leaves only after the showing action has finished
        QTRY_VERIFY(!existing<frmMain>());
        // Leaving records the chapter with zero answers and today's date from the clock double,
        // and the program keeps running.
        QCOMPARE(cell("select Chapter from Settings1"), QStringLiteral("Empty Chapter"));
        QCOMPARE(cell("select Correct from Settings1"), QStringLiteral("0"));
        QCOMPARE(cell("select Count from Settings1"), QStringLiteral("0"));
        QCOMPARE(cell("select Date1 from Settings1"), m_doubles.clock->date);
        QVERIFY(m_program.quits().isEmpty());
    }

    // ---- Choosing, judging, answering ----

    void labelChoosesAtOnce()
    {
        frmMain &w = open("Safety Rules", kUse);
        const QString answer = w.text(u"txtAnswer");
        // Option B's label is named lblB1, while the other labels are lbl plus their letter.
        QTest::mouseClick(w.control(QString("lbl" + QString(answer == "B" ? "B1" : answer))), Qt::LeftButton);
        QVERIFY(optionChosen(w, answer));
        QVERIFY(radioOn(w, answer));
        // A click on a label chooses and judges at once, without arming Timer3 as a radio click
        // does.
        QVERIFY(!w.timer(u"Timer3")->isArmed());
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Correct"));
    }

    void radioChainInEachMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("answerShown");
        QTest::addColumn<bool>("verdictShown");
        QTest::addColumn<QString>("setAfter");
        // Every mode is run once with the right letter and once with a wrong one. Turbo-Answer and
        // Don't Tell move on to position 2 after judging; Use and Bypass stay on 1.
        for (bool right : {true, false}) {
            const char *r = right ? "right" : "wrong";
            QTest::addRow("use, %s", r) << kUse << right << true << true << "1";
            QTest::addRow("bypass, %s", r) << kBypass << right << true << true << "1";
            QTest::addRow("turbo, %s", r) << kTurbo << right << false << true << "2";
            QTest::addRow("don't tell, %s", r) << kDontTell << right << false << false << "2";
        }
    }
    void radioChainInEachMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, right);
        frmMain &w = open("Safety Rules", mode);
        // Speech is on so the verdict can be checked among the utterances recorded by the speech
        // double.
        w.ctl<QCheckBox>(u"chkSpeak")->setChecked(true);
        const QString question = w.text(u"txtQuestion");
        const QString answer = w.text(u"txtAnswer");
        const QString correctText = w.text(QString("txt" + answer));
        // wrongLetter gives some option other than the key.
        const QString letter = right ? answer : wrongLetter(answer);

        QWidget *radio = w.control(QString("rad" + letter));
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(radioOn(w, letter));
        // The rad button turns on at once while Timer3 defers the choice; QTRY_VERIFY then waits
        // for the timer to fire.
        QVERIFY(!optionChosen(w, letter)); // selected only once the click has been handled
        QVERIFY(w.timer(u"Timer3")->isArmed());
        QTRY_VERIFY(!w.timer(u"Timer3")->isArmed());

        // In Use mode nothing is counted or spoken until Answer is pressed.
        if (mode == kUse) {
            QCOMPARE(w.text(u"txtCount1"), QStringLiteral("0"));
            QVERIFY(m_doubles.speech->texts().isEmpty());
            w.press(u"cmdAnswer2");
        }
        QCOMPARE(w.text(u"txtCorrect"), right ? "1" : "0");
        QCOMPARE(w.text(u"txtIncorrect"), right ? "0" : "1");
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
        // With one judged answer, the score is 100 for right and 0 for wrong.
        QCOMPARE(w.text(u"txtScore"), right ? "100" : "0");
        QTEST(w.text(u"txtSet"), "setAfter");
        QTEST(w.ownVisible(u"txtSA"), "verdictShown");
        QTEST(w.ownVisible(u"txtAnswer"), "answerShown");
        // Only the answered position 1 is marked as counted; position 2 stays open even in the
        // modes that have already moved there.
        QCOMPARE(markOf(1), QStringLiteral("X"));
        QCOMPARE(markOf(2), QString());

        // The markers of the answered row, in the file.
        QCOMPARE(questionColumn("X", question), right ? "" : "X");
        QCOMPARE(questionColumn("Elephant", question), right ? "" : "X");
        QCOMPARE(questionColumn("E", question), right ? "" : "X");
        QCOMPARE(questionColumn("Snoop", question), letter);
        QCOMPARE(questionColumn("Remember", question), QStringLiteral("X"));

        // The verdict spoken is the answered question's, also when the set moved on.
        QStringList spoken = m_doubles.speech->texts();
        // The verdict is searched for because other text is spoken around it.
        const int verdictAt = spoken.indexOf(right ? "Correct!" : "Incorrect!");
        QVERIFY2(verdictAt >= 0, qPrintable(spoken.join('|')));
        if (!right) {
            QCOMPARE(spoken.value(verdictAt + 1),
                     QString("The Correct Answer was " + answer + (answer == "C" ? "!" : "! ")));
            QCOMPARE(spoken.value(verdictAt + 2), correctText);
        }
        // The first utterance is a single space that interrupts whatever was being spoken.
        QCOMPARE(m_doubles.speech->utterances.first().text, QStringLiteral(" "));
        QVERIFY(m_doubles.speech->utterances.first().interrupt);

        // The answer widgets are cleared after the move (the verdict stays in Turbo-Answer).
        if (mode == kTurbo || mode == kDontTell) {
            QTRY_VERIFY(!optionChosen(w, letter));
            QVERIFY(!radioOn(w, letter));
            QCOMPARE(w.ownVisible(u"txtSA"), mode == kTurbo);
            QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
            QCOMPARE(w.text(u"lblX"), QString());
        } else {
            QVERIFY(optionChosen(w, letter));
            QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        }
    }

    void scoreAcrossASession_data()
    {
        QTest::addColumn<QString>("pattern"); // r = right, w = wrong, one per question
        QTest::addColumn<QString>("score");
        // The score is the whole-number part of right over counted: 2 of 3 gives 66.67, stored as
        // 66; 3 of 4 gives 75.
        QTest::newRow("2 right 1 wrong") << "rrw"
                                         << "66";
        QTest::newRow("3 right 1 wrong") << "rwrr"
                                         << "75";
        QTest::newRow("all wrong") << "ww"
                                   << "0";
    }
    void scoreAcrossASession()
    {
        QFETCH(QString, pattern);
        frmMain &w = open("Safety Rules", kBypass);
        int right = 0;
        for (QChar c : pattern) {
            const QString answer = w.text(u"txtAnswer");
            // In Bypass mode a click judges and counts at once, and nextQuestion then moves on to
            // the next position.
            clickRadio(w, c == u'r' ? answer : wrongLetter(answer));
            right += c == u'r';
            nextQuestion(w);
        }
        QCOMPARE(w.text(u"txtCorrect"), QString::number(right));
        QCOMPARE(w.text(u"txtIncorrect"), QString::number(pattern.size() - right));
        QCOMPARE(w.text(u"txtCount1"), QString::number(pattern.size()));
        QTEST(w.text(u"txtScore"), "score");
    }

    void useModeCountsEveryChoiceBeforeAnswer()
    {
        frmMain &w = open("Safety Rules", kUse);
        const QString question = w.text(u"txtQuestion");
        const QString answer = w.text(u"txtAnswer");
        // Wrong then right on one question counts one incorrect and one correct answer. The right
        // choice clears X but leaves Elephant set by the wrong one, and the verdict stays hidden
        // until Answer is pressed.
        clickRadio(w, wrongLetter(answer));
        clickRadio(w, answer);
        QCOMPARE(w.text(u"txtIncorrect"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Correct"));
        QVERIFY(!w.ownVisible(u"txtSA"));
        QCOMPARE(questionColumn("X", question), QString());
        QCOMPARE(questionColumn("Elephant", question), QStringLiteral("X"));
        QCOMPARE(questionColumn("Snoop", question), answer);
        w.press(u"cmdAnswer2");
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
        // Answer counts the position once, and the score is 1 correct of 2 judgements, giving 50.
        QCOMPARE(w.text(u"txtScore"), QStringLiteral("50"));
    }

    void answerWithoutChoiceTellsNoEarlierVerdict()
    {
        frmMain &w = open("Safety Rules", kUse);
        w.ctl<QCheckBox>(u"chkSpeak")->setChecked(true);
        clickRadio(w, wrongLetter(w.text(u"txtAnswer")));
        w.press(u"cmdAnswer2");
        w.press(u"cmdNext");
        QTRY_VERIFY(!w.ownVisible(u"txtSA"));
        // Earlier speech is dropped so only what follows the second Answer is checked.
        m_doubles.speech->utterances.clear();

        // Answer on position 2 with nothing chosen counts the position and marks it. It leaves the
        // correct and incorrect counts from question 1 as they were, and gives no verdict, spoken
        // or shown.
        w.press(u"cmdAnswer2");
        QCOMPARE(w.text(u"txtSA"), QString());
        QVERIFY(!m_doubles.speech->texts().contains("Incorrect!"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtIncorrect"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtScore"), QStringLiteral("0"));
        QCOMPARE(markOf(2), QStringLiteral("X"));
    }

    // Answer with no option chosen counts the question but judges nothing: no score.
    void answerBeforeAnyJudgementGivesNoScore()
    {
        frmMain &w = open("Safety Rules", kUse);
        // Junk is written first so that clearing the score can be seen.
        w.setText(u"txtScore", QStringLiteral("junk"));
        w.press(u"cmdAnswer2");
        QCOMPARE(w.text(u"txtScore"), QString());
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
    }

    void countedPositionCountsNoMore()
    {
        frmMain &w = open("Safety Rules", kBypass);
        clickRadio(w, w.text(u"txtAnswer"));
        nextQuestion(w);
        // Going back to a counted position shows its X in lblX.
        w.press(u"cmdPrevious");
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        const QString question = w.text(u"txtQuestion");
        // Choices are cleared after the move, and QTRY_VERIFY waits for that before a new choice
        // is made.
        QTRY_VERIFY(!radioOn(w, w.text(u"txtAnswer")));
        // The new wrong choice gets a verdict and an X on its row, but the counters stay at one
        // correct answer in one counted position.
        clickRadio(w, wrongLetter(w.text(u"txtAnswer")));
        QCOMPARE(w.text(u"txtIncorrect"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtCorrect"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Incorrect"));
        QCOMPARE(questionColumn("X", question), QStringLiteral("X"));
    }

    void newQuestionStateWritesNoMarkers()
    {
        frmMain &w = open("Safety Rules", kBypass);
        const QString question = w.text(u"txtQuestion");
        // Questions must be unlocked before New takes effect.
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        w.press(u"cmdNew");
        w.setText(u"txtAnswer", QStringLiteral("C"));
        // With key C, choosing A is judged Incorrect.
        clickRadio(w, "A");
        // Its key is checked, but a question not saved yet counts nothing.
        QCOMPARE(w.text(u"txtSA"), QStringLiteral("Incorrect"));
        QCOMPARE(w.text(u"txtIncorrect"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("0"));
        // The row that was shown before New gets no marker, and Remember keeps the "R" it had
        // instead of the "X" that an answer writes.
        QCOMPARE(questionColumn("X", question), QString());
        QCOMPARE(questionColumn("Snoop", question), QString());
        QCOMPARE(questionColumn("Remember", question), QStringLiteral("R"));
    }

    // ---- Answer modes and the score box ----

    void menuStoresTheMode()
    {
        frmMain &w = open("Safety Rules", kUse);
        // Choosing a mode from the menu writes it to Settings1 at once and updates the score box,
        // Cheat and the mode's own menu item.
        w.menuItem(u"OptionsDontTell")->trigger();
        QCOMPARE(w.text(u"txtOption"), kDontTell);
        QCOMPARE(cell("select state from Settings1"), kDontTell);
        QVERIFY(!w.ownVisible(u"grp1"));
        QVERIFY(w.ownVisible(u"cmdCheat"));
        QVERIFY(!w.menuItem(u"OptionsDontTell")->isVisible());
        w.menuItem(u"mnuBipassAnswerButton")->trigger();
        QCOMPARE(cell("select state from Settings1"), kBypass);
        QVERIFY(w.ownVisible(u"grp1"));
        QVERIFY(!w.ownVisible(u"cmdCheat"));
        QVERIFY(!w.ownVisible(u"cmdAnswer2"));
        QVERIFY(w.menuItem(u"OptionsDontTell")->isVisible());
        QVERIFY(!w.menuItem(u"mnuBipassAnswerButton")->isVisible());
    }

    void cheatShowsTheScoreOnlyWhenAsked()
    {
        frmMain &w = open("Safety Rules", kDontTell);
        // The first Cheat is refused, so the only notice is the remark and the score box stays
        // hidden.
        m_doubles.dialogs->answers.enqueue(false);
        w.press(u"cmdCheat");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"You are truly bold?"});
        QVERIFY(!w.ownVisible(u"grp1"));
        // Accepting shows the score and turns the button into "Hide score?"; the next press hides
        // the score again and restores "Cheat".
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdCheat");
        QCOMPARE(m_doubles.dialogs->confirms.last(),
                 QStringLiteral("Its builds character to face the unknown. Do "
                                "you really want to see how you are doing on "
                                "this test? "));
        QCOMPARE(m_doubles.dialogs->notices.last(), QStringLiteral("I am disappointed"));
        QVERIFY(w.ownVisible(u"grp1"));
        QCOMPARE(w.text(u"cmdCheat"), QStringLiteral("Hide score?"));
        w.press(u"cmdCheat");
        QVERIFY(!w.ownVisible(u"grp1"));
        QCOMPARE(w.text(u"cmdCheat"), QStringLiteral("Cheat"));
    }

    // ---- Moving ----

    void movesStopAtBothEnds()
    {
        frmMain &w = open("Safety Rules", kUse);
        // Previous on the first position stays there.
        w.press(u"cmdPrevious");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));

        w.press(u"cmdLast");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 4 of Safety Rules"));
        // The progress bar follows the position, reaching 4 on the last Safety Rules question.
        QCOMPARE(w.ctl<ProgressBar>(u"ProgressBar1")->rawValue(), 4);
        // Next on the last position shows a notice and stays on 4.
        w.press(u"cmdNext");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"This is the last question."});
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 4 of Safety Rules"));

        w.press(u"cmdPrevious");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("3"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("3"));
        w.press(u"cmdFirst");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Safety Rules"));
    }

    void lastFindsTheMarkFromAnyPosition()
    {
        frmMain &w = open("Ohm's Law", kBypass);
        w.press(u"cmdLast");
        // Position 3 of Ohm's Law is counted, and later moves must bring back its mark.
        clickRadio(w, w.text(u"txtAnswer")); // counts position 3
        w.press(u"cmdFirst");
        // A position beyond the set, as a set loaded since may leave it.
        w.press(u"cmdNext");
        w.press(u"cmdNext");
        w.press(u"cmdLast");
        // Last lands on key 3 and shows position 3 as counted.
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("3"));
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
    }

    void nextNeverRunsPastTheSet()
    {
        frmMain &w = open("Safety Rules", kUse);
        w.press(u"cmdLast");
        // Another, shorter set loaded without moving the position.
        w.rs = w.QVR1D.select("SELECT * FROM Questions WHERE UPPER(Chapter) = 'ROAD SIGNS'");
        w.UpdateDisplay();
        // Next from that position falls back to the set's last row, question 2, and the second
        // Next gives the end notice.
        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Road Signs"));
        w.press(u"cmdNext");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Road Signs"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"This is the last question."});
    }

    void nextAtTheEndInDontTellShowsTheScore()
    {
        frmMain &w = open("Road Signs", kDontTell);
        // In Don't Tell the score stays hidden until Next runs into the end.
        w.press(u"cmdNext");
        QVERIFY(!w.ownVisible(u"grp1"));
        w.press(u"cmdNext");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"This is the last question."});
        // The end notice reveals the score and removes Cheat.
        QVERIFY(w.ownVisible(u"grp1"));
        QVERIFY(!w.ownVisible(u"cmdCheat"));
    }

    void contextualClickMovesOnWhileLocked()
    {
        frmMain &w = open("Safety Rules", kUse);
        QWidget *content = w.content();
        // The spot is near the bottom-left corner of the content area.
        const QPoint spot(3, content->height() - 3);
        // A left click there does not move; while questions are locked, a right click moves on to
        // position 2, and after unlocking it no longer moves.
        QTest::mouseClick(content, Qt::LeftButton, {}, spot);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QTest::mouseClick(content, Qt::RightButton, {}, spot);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        QTest::mouseClick(content, Qt::RightButton, {}, spot);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
    }

    // ---- Stopwatch ----

    void stopwatchCountsFromTheOpening()
    {
        // The clock double counts microseconds; the window opens at 1000 s.
        m_doubles.clock->micros = 1000LL * 1000000;
        frmMain &w = open("Safety Rules");
        // tick sets the clock to the given number of seconds after the opening, runs the timer
        // action and returns the shown time.
        auto tick = [&](qint64 seconds) {
            m_doubles.clock->micros = (1000 + seconds) * 1000000LL;
            w.run("Timer1_Action");
            return w.text(u"txtTimer2");
        };
        QCOMPARE(tick(59), QStringLiteral("00:59"));
        // Minutes are not folded into hours: 6000 s shows as 100:00.
        QCOMPARE(tick(6000), QStringLiteral("100:00"));
        w.menuItem(u"OptionsStopStopwatch")->trigger();
        QCOMPARE(w.timer(u"Timer1")->mode(), TimerMode::Off);
        // The stopwatch stopped at 6000 s of elapsed time and restarts at 9000 s on the clock.
        m_doubles.clock->micros = 9000 * 1000000LL;
        w.menuItem(u"OptionsStartStopwatch")->trigger();
        // The tick at 9010 s adds only the 10 s since the restart: 6000 + 10 = 6010 s, shown as
        // 100:10.
        QCOMPARE(tick(8000 + 10), QStringLiteral("100:10"));
        // Reset zeroes the display and leaves the stopwatch stopped.
        w.menuItem(u"OptionsResetStopwatch")->trigger();
        QCOMPARE(w.text(u"txtTimer2"), QStringLiteral("00:00"));
        QCOMPARE(w.timer(u"Timer1")->mode(), TimerMode::Off);
    }

    // The running clock ticks when its text can change, at the next whole second of
    // the clock (a little after it), not every millisecond; each tick aims at the next.
    void stopwatchTicksWhenItsTextChanges_data()
    {
        QTest::addColumn<qint64>("micros"); // the clock at the tick
        QTest::addColumn<int>("atLeast");
        QTest::addColumn<int>("atMost");
        // The window opens at 1000 s, so a tick at 2000.000001 s shows 1000 s (16:40), and the
        // next whole second is 2001 s, about 999 ms away. Mid-second leaves about 500 ms, and
        // 2000.999 s leaves 1 ms. At exactly 2001 s the display shows 16:41 and aims at 2002 s.
        QTest::newRow("just after a second") << qint64(2000000001) << 990 << 1001;
        QTest::newRow("mid second") << qint64(2000500000) << 490 << 501;
        QTest::newRow("just before a second") << qint64(2000999000) << 1 << 2;
        QTest::newRow("on the second") << qint64(2001000000) << 990 << 1001;
    }
    void stopwatchTicksWhenItsTextChanges()
    {
        QFETCH(qint64, micros);
        QFETCH(int, atLeast);
        QFETCH(int, atMost);
        m_doubles.clock->micros = 1000LL * 1000000;
        frmMain &w = open("Safety Rules");
        platform::Timer *t = w.timer(u"Timer1");
        QCOMPARE(t->mode(), TimerMode::Multiple);
        // At opening the first tick is set more than 900 ms away.
        QVERIFY(t->remainingMs() > 900);
        m_doubles.clock->micros = micros;
        w.run("Timer1_Action");
        QCOMPARE(w.text(u"txtTimer2"),
                 micros >= 2001000000 ? QStringLiteral("16:41") : QStringLiteral("16:40"));
        QVERIFY2(t->remainingMs() >= atLeast && t->remainingMs() <= atMost,
                 qPrintable(QString::number(t->remainingMs())));
        // The declared period stays what the declaration says.
        QCOMPARE(t->period(), 1);
        w.menuItem(u"OptionsStopStopwatch")->trigger();
        // Stopping the stopwatch disarms the timer, which reports -1.
        QCOMPARE(t->remainingMs(), -1);
    }

    // ---- Leaving ----

    void exitStoresTheLastTest_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("total");
        // Total keeps the number of the question left at: its position in a single chapter, and
        // its bank number for All.
        QTest::newRow("chapter: its question number") << "Ohm's Law"
                                                      << "3";
        QTest::newRow("All: the bank number") << "All"
                                              << "103";
    }
    void exitStoresTheLastTest()
    {
        QFETCH(QString, chapter);
        // The clock starts at 0, so the later tick at 727 s gives 727 = 12 × 60 + 7, stored as
        // balloon 12:07.
        m_doubles.clock->micros = 0;
        // Bank numbers unlike the chapter numbers, so the two cannot be mistaken.
        frmMain &w = open(chapter, kBypass, [](bankgen::Bank &b) {
            for (int i = 0; i < b.questions.size(); ++i)
                b.questions[i].call = QString::number(101 + i);
        });
        // 2 right, 1 wrong, then the third question is shown at Exit.
        for (const char *c : {"r", "w", "r"}) {
            const QString answer = w.text(u"txtAnswer");
            clickRadio(w, *c == 'r' ? answer : wrongLetter(answer));
            // On the third question there is no further move, so Exit leaves the set on position
            // 3.
            if (w.text(u"txtSet") != QLatin1String("3"))
                nextQuestion(w);
        }
        m_doubles.clock->micros = 727LL * 1000000;
        w.run("Timer1_Action");
        // The QPointer shows whether the closed window has already been deleted.
        const QPointer<frmMain> closing(&w);
        w.press(u"cmdExit");
        QVERIFY(!existing<frmMain>());
        // Closed, not yet deleted: it still tells the number of the question left at.
        QVERIFY(closing);
        QTEST(closing->text(u"txtQNUMLook"), "total");
        QCOMPARE(closing->text(u"txtChapterLook"), chapter);
        QVERIFY(form<frmContents>().isVisible());
        QCOMPARE(cell("select Correct from Settings1"), QStringLiteral("2"));
        QCOMPARE(cell("select Incorrect from Settings1"), QStringLiteral("1"));
        // 2 right of 3 counted gives 66, since the fraction part is dropped.
        QCOMPARE(cell("select Score from Settings1"), QStringLiteral("66"));
        QCOMPARE(cell("select Count from Settings1"), QStringLiteral("3"));
        QTEST(cell("select Total from Settings1"), "total");
        QCOMPARE(cell("select Chapter from Settings1"), chapter);
        QCOMPARE(cell("select balloon from Settings1"), QStringLiteral("12:07"));
        QCOMPARE(cell("select Date1 from Settings1"), m_doubles.clock->date);
        QCOMPARE(cell("select Time1 from Settings1"), m_doubles.clock->time);
        // Exit clears every counted mark for the next visit.
        QCOMPARE(cell("select count(*) from Mark where XX <> ''"), QStringLiteral("0"));
        QCOMPARE(m_doubles.speech->utterances.last().text, QStringLiteral(" "));
        // The speech is interrupted with a single space, and the wait cursor is off after leaving.
        QVERIFY(!m_doubles.cursor->waiting);
    }
};

// The moc output is included after the test main because the Q_OBJECT class is declared in this
// source file.
STUDIARY_TEST_MAIN(TestStudyEngine)
#include "test_study_engine.moc"
