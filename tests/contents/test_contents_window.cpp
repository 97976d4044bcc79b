/*
 * Drives the table-of-contents window, frmContents, through a program folder built from a small
 * fixture bank, and checks what it shows and does. Each test calls open() to write the bank and
 * get the form, then acts on controls by name and compares texts, colours, enabled states and the
 * dialog notices that m_doubles records. The study window is reached through
 * contents::existingStudyWindow(), and cleanup resets its access so a test's setting does not
 * reach the next test. The expected statistics texts are built once by the helpers in the
 * anonymous namespace, and several data-driven tests share them.
 */
#include "bank/bank.h"
#include "contents/contents_layout.h"
#include "contents/frm_contents.h"
#include "contents/study_window.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study_stand_in.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

using namespace platform;
using testing::chooseChapter;
using testing::listRows;

namespace {

// The statistics and score labels separate their lines with a carriage return, so each expected
// text is joined with this and not with a newline.
const QString CR(QChar(13));

// Safety Rules: 1 wrong of 2 answered, 2 unanswered. Ohm's Law: 2 wrong of 3
// answered. Road Signs: 2 unanswered. Empty Chapter: no questions.
bankgen::Bank fixtureBank()
{
    // The base fixture has nine questions in four chapters. EmptyChapter::Yes adds the fourth
    // chapter with no questions, which the empty-chapter cases rely on.
    bankgen::Bank bank = testing::fixtureBank(testing::EmptyChapter::Yes);
    // Sets both markers of question i. The chapter counts above come from which questions carry
    // one or both markers.
    auto mark = [&](int i, const char *x, const char *remember) {
        bank.questions[i].x = QString::fromLatin1(x);
        bank.questions[i].remember = QString::fromLatin1(remember);
    };
    // Traced against the expected texts: questions 0, 1, 4, 5 and 6 are marked, giving the 5
    // answered and 4 unanswered that allText reports. The 3 wrong are 0, 4 and 5.
    mark(0, "X", "X");
    mark(1, "", "X");
    mark(4, "x", "X"); // markers match in any letter case
    mark(5, "X", "x");
    mark(6, "", "X");
    // These values reappear in staScores2 in this order. Score gains a percent sign there ("71"
    // becomes "71%"), and the chapter is also the initial txtK and txtChapter.
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    bank.settings.correct = QStringLiteral("5");
    bank.settings.incorrect = QStringLiteral("2");
    bank.settings.score = QStringLiteral("71");
    bank.settings.count = QStringLiteral("7");
    bank.settings.balloon = QStringLiteral("03:15");
    bank.settings.date1 = QStringLiteral("Saturday, December 12, 2026");
    bank.settings.time1 = QStringLiteral("8:30:00 AM");
    // A skin name that matches a picture, so the default opening is dressed and not left on the
    // layout's backdrop.
    bank.settings.skin = QStringLiteral("Bluff");
    bank.settings.first = QStringLiteral("Ada");
    bank.settings.user = QStringLiteral("Quill");
    return bank;
}

QString ohmsLawText()
{
    // Ohm's Law: 2 wrong and 1 right of 3 answered, so 1/3 gives the 33% shown. The final line
    // counts every question in the bank, not just the chapter's.
    return "Ohm's Law has 3 questions." + CR + CR + "2  Incorrectly Answered Questions." + CR +
           "1  Correctly Answered Questions." + CR + QString(36, '-') + CR + "3  Total Questions Answered." +
           CR + CR + "0 Unanswered Questions." + CR + CR + "33%  From All Questions Answered" + CR + CR +
           "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
}

QString allText(const QString &shown)
{
    // Whole-bank figures: 2 right of 5 answered gives 40%, with 4 of the 9 unanswered. The first
    // word is passed in because the caller decides what the all-chapters choice is named.
    return shown + " has 9 questions." + CR + CR + "3  Incorectly Answered Questions." + CR +
           "2  Correctly Answered Questions." + CR + CR + QString(36, '-') + CR +
           "5  Total Questions Answered." + CR + CR + "4 Unanswered Questions." + CR + CR +
           "40%  From All Questions Answered" + CR + CR +
           "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
}

QString emptyChapterText()
{
    // With nothing answered, the wrong-count line becomes a sentence and the percentage line is
    // left out entirely.
    return "Empty Chapter has 0 questions." + CR + CR +
           "You have not answered any question incorrectly in chapter Empty Chapter." + CR + CR +
           QString(36, '-') + CR + "0  Total Questions Answered." + CR + CR + "0 Unanswered Questions." + CR +
           CR + "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
}

QRgb labelColor(Form &f, const char *name)
{
    // Masking with 0xFFFFFF drops the alpha byte, so the colour compares equal to plain RGB
    // literals such as 0xFFFFFFu.
    return f.control(QString::fromLatin1(name))->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}

} // namespace

// Each test opens a fresh contents window through the WindowTest base, which supplies m_program
// (the program folder and its database) and m_doubles (recorded dialogs).
class TestContentsWindow : public testing::WindowTest
{
    Q_OBJECT

public:
    // Each skin's backdrop is a picture of its own.
    TestContentsWindow() : WindowTest(testing::ProgramFixture::OtherPictures::OnePerName) {}

private:
    // The bank must be written to the program folder before the form is created, because opening
    // the form reads it.
    frmContents &open(const bankgen::Bank &bank = fixtureBank())
    {
        m_program.makeProgramFolder(bank);
        return form<frmContents>();
    }
    // Reads one column of the Settings1 row straight from the bank file. This checks what was
    // stored, not what the window shows.
    QString setting(const QString &column) { return m_program.cell("select " + column + " from Settings1"); }
    // Null when no study window has been opened. Tests use this to prove that a launcher opened
    // nothing.
    Form *study() { return contents::existingStudyWindow(); }

private slots:
    void cleanup()
    {
        // Clears the study-window access before the base cleanup closes the windows, so a hook set
        // in one test is not used by the next.
        contents::setStudyWindowAccess({}, {});
        WindowTest::cleanup();
    }

    void formMatchesItsDeclaration()
    {
        frmContents &w = open();
        // A non-empty list would mean a declared event handler name has no method bound to it.
        QVERIFY(w.unboundHandlers().isEmpty());
        QCOMPARE(w.objectName(), QStringLiteral("frmContents"));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral(
                     "Table Of Contents - Quorvane Veldrin Rostage Studiary Version 1.0  -  Apple Version"));
        // The client area, not the frame, must match the declared form size.
        QCOMPARE(w.content()->size(), QSize(1280, 778));
        // Equal counts plus the per-name lookup below mean the form has exactly the declared
        // controls, with no extras.
        QCOMPARE(w.controlNames().size(), qsizetype(contents::controls.size()));
        for (const ControlDecl &d : contents::controls) {
            const QString name = QString::fromLatin1(d.name);
            QWidget *c = w.control(name);
            QVERIFY2(c, d.name);
            QCOMPARE(c->objectName(), name);
            // grpQuizwright is shown by the opening whatever the layout says, and
            // "Destination" is hidden with its field until a mode opens.
            QCOMPARE(w.ownVisible(name), name == QLatin1String("lblDes") ? false : d.visible);
            // The buttons that act on a chapter chosen in the list wait for one: the opening chooses none.
            const bool actsOnChosen =
                QStringList{"cmdDelete", "cmdInput", "cmdMerge", "cmdCopy"}.contains(name);
            // A button must be enabled only if the layout enables it and it does not depend on a
            // chosen chapter.
            QCOMPARE(c->isEnabled(), d.enabled && !actsOnChosen);
            // The position is mapped into content() coordinates, so nested containers don't shift
            // it away from the declared left and top.
            QCOMPARE(QRect(c->mapTo(w.content(), QPoint(0, 0)), c->size()),
                     QRect(d.left, d.top, d.width, d.height));
        }
        QCOMPARE(w.ctl<QWidget>(u"txtRename")->isHidden(), true);
        QCOMPARE(w.ctl<QWidget>(u"lblDes")->isHidden(), true);
        // The canvas sits directly in the content area, where it serves as the backdrop behind the
        // other controls.
        QCOMPARE(w.ctl<Canvas>(u"Canvas1")->parentWidget(), w.content());

        // Parallel lists: items[i] must carry texts[i]. The separator's text is empty.
        const QStringList items{"FileQuit", "Quit", "AboutC", "UntitledSeparator", "AccessC"};
        const QStringList texts{"&Quit", "Quit", "About Quorvane 1.0", "", "Access Tessarine Website"};
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(w.menuItem(items[i])->text(), texts[i]);
        QCOMPARE(w.menuItem(u"FileQuit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QVERIFY(w.menuItem(u"UntitledSeparator")->isSeparator());
    }

    void openingShowsChaptersLastSessionAndStatistics()
    {
        frmContents &w = open();
        QVERIFY(w.isVisible());
        auto *chapters = w.ctl<ListBox>(u"List1");
        // There are four chapters in the fixture order, including the one with no questions.
        QCOMPARE(chapters->rowCount(), 4);
        QCOMPARE(chapters->cell(1, 0), QStringLiteral("Ohm's Law"));
        QCOMPARE(chapters->cell(3, 0), QStringLiteral("Empty Chapter"));
        // -1 means no row is chosen. This is why the chosen-chapter buttons start disabled.
        QCOMPARE(chapters->listIndex(), -1);

        QCOMPARE(w.text(u"txtK"), QStringLiteral("Ohm's Law"));
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Ohm's Law"));
        QCOMPARE(w.text(u"staScores"), "Last Chapter Accessed -" + CR + "Date Of Access -" + CR +
                                           "Time Of Access -" + CR + "Time Duration -" + CR +
                                           "Number Of Questions Answered Correctly -" + CR +
                                           "Number Of Questions Answered Incorrectly -" + CR + "Score -" +
                                           CR + "Last Question Answered -" + CR);
        QCOMPARE(w.text(u"staScores2"), "Ohm's Law" + CR + "Saturday, December 12, 2026" + CR + "8:30:00 AM" +
                                            CR + "03:15" + CR + "5" + CR + "2" + CR + "71%" + CR + "7" + CR);
        QCOMPARE(w.text(u"txtUser"), QStringLiteral("Ada Quill"));
        QCOMPARE(w.text(u"staCount"), ohmsLawText());

        // Calling it again replaces the texts rather than adding to them.
        w.GetScore();
        // Eight values means eight carriage returns. A second GetScore that appended would double
        // the count.
        QCOMPARE(w.text(u"staScores2").count(CR), 8);

        auto *skins = w.ctl<ComboBox>(u"cmbSkin");
        // Fifteen skins, from "Apple" first to "White" last. The combo shows the stored name
        // rather than the first entry.
        QCOMPARE(skins->count(), 15);
        QCOMPARE(skins->itemText(0), QStringLiteral("Apple"));
        QCOMPARE(skins->itemText(14), QStringLiteral("White"));
        QCOMPARE(w.text(u"cmbSkin"), QStringLiteral("Bluff"));
    }

    void openingAppliesStoredSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<uint>("staCount");
        QTest::addColumn<uint>("lbl4");
        // The columns are the stored skin, the picture expected on Canvas1, and the colours of two
        // labels. Breakers gives them different colours.
        QTest::newRow("Bluff opens white") << "Bluff"
                                           << "Bluff" << 0xFFFFFFu << 0xFFFFFFu;
        // A lowercase stored name still picks its skin's picture, and the combo keeps the letters
        // as stored.
        QTest::newRow("letter case ignored") << "sunset"
                                             << "sunset" << 0xFFFFFFu << 0xFFFFFFu;
        QTest::newRow("Apple black") << "Apple"
                                     << "Apple2" << 0x000000u << 0x000000u;
        QTest::newRow("Breakers mixed") << "Breakers"
                                        << "breakers" << 0xFFFFFFu << 0x000000u;
        // One skin can colour every label grey instead of white or black.
        QTest::newRow("Tessarine 1 grey") << "Tessarine 1"
                                          << "Tessarine11" << 0x787D81u << 0x787D81u;
        // No skin: the layout's light backdrop stays, with black labels all over
        // (the layout's white statistics would vanish on it).
        QTest::newRow("unknown keeps the backdrop") << "Plaid"
                                                    << "Tessarine11" << 0x000000u << 0x000000u;
        // An empty name is handled like an unknown one.
        QTest::newRow("empty keeps the backdrop") << ""
                                                  << "Tessarine11" << 0x000000u << 0x000000u;
    }
    void openingAppliesStoredSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, picture);
        QFETCH(uint, staCount);
        QFETCH(uint, lbl4);
        bankgen::Bank bank = fixtureBank();
        bank.settings.skin = skin;
        frmContents &w = open(bank);
        // platform::picture(name) yields the same picture object the window loaded, so identity
        // comparison works.
        QCOMPARE(w.ctl<Canvas>(u"Canvas1")->backdrop(), platform::picture(picture));
        QCOMPARE(labelColor(w, "staCount"), QRgb(staCount));
        QCOMPARE(labelColor(w, "lbl4"), QRgb(lbl4));
        QCOMPARE(w.text(u"cmbSkin"), skin);
        // Opening never rewrites the stored name, even when it is unknown, empty or differs in
        // case.
        QCOMPARE(setting("skin"), skin);
    }

    void choosingRecomputesStatistics_data()
    {
        QTest::addColumn<QString>("chapter"); // empty: "Find All"
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("unanswered");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QStringList>("wrongList");
        QTest::addColumn<bool>("loadEnabled");
        // The columns are the statistics text, the wrong, unanswered and percent fields, the
        // wrong-answer list, and whether the chapter loader is enabled. Each wrong question takes
        // two rows, a title and a blank.
        QTest::newRow("chapter") << "Ohm's Law" << ohmsLawText() << "2"
                                 << "0"
                                 << "33"
                                 << QStringList{"Question 1 of Ohm's Law", "", "Question 2 of Ohm's Law", ""}
                                 << true;
        // The all-chapters choice disables the chapter loader, since no single chapter is chosen.
        QTest::newRow("find all") << "" << allText("All") << "3"
                                  << "4"
                                  << "40" << QStringList{"Question 1 of Safety Rules", "",
                                                         "Question 1 of Ohm's Law",    "",
                                                         "Question 2 of Ohm's Law",    ""}
                                  << false;
        // Nothing answered: no percentage and no division by zero.
        QTest::newRow("empty chapter") << "Empty Chapter" << emptyChapterText() << "0"
                                       << "0"
                                       << "0" << QStringList{} << true;
    }
    void choosingRecomputesStatistics()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, statistics);
        QFETCH(QString, wrong);
        QFETCH(QString, unanswered);
        QFETCH(QString, percent);
        QFETCH(QStringList, wrongList);
        QFETCH(bool, loadEnabled);
        frmContents &w = open();
        // Choosing another chapter first makes the checked figures a recomputation, not the
        // opening's values.
        chooseChapter(w, "Road Signs");
        if (chapter.isEmpty()) {
            // The focus is set before the click, so the Reset label gets the click the same way a
            // user's click would reach it.
            w.ctl<QLabel>(u"Reset")->setFocus();
            QTest::mouseClick(w.control(u"Reset"), Qt::LeftButton);
            // "All" is no chapter: nothing is left chosen for the maintenance group to act on.
            QCOMPARE(w.text(u"txtNewChapter"), QString());
        } else {
            chooseChapter(w, chapter);
            // A real chapter is copied to the maintenance field, which enables the four buttons
            // that act on it.
            QCOMPARE(w.text(u"txtNewChapter"), chapter);
        }
        QCOMPARE(w.text(u"staCount"), statistics);
        QCOMPARE(w.text(u"txtN"), wrong);
        QCOMPARE(w.text(u"txtUn"), unanswered);
        QCOMPARE(w.text(u"txtXX"), percent);
        QCOMPARE(w.isControlEnabled(u"cmdLoadChapter"), loadEnabled);
        // These buttons follow the choice: they are enabled for a chapter and disabled for "All".
        for (const char16_t *button : {u"cmdDelete", u"cmdInput", u"cmdMerge", u"cmdCopy"})
            QCOMPARE(w.isControlEnabled(button), !chapter.isEmpty());
        QCOMPARE(listRows(w, u"List2"), wrongList);
    }

    void loadersRefuseWhenThereIsNothingToLoad()
    {
        bankgen::Bank empty = fixtureBank();
        // With no questions, each loader fails its own precondition and posts a notice instead of
        // opening the study window.
        empty.questions.clear();
        frmContents &w = open(empty);
        // An empty chapter field is what makes the chapter loader report that no chapter is
        // selected.
        w.setText(u"txtChapter", QString());
        w.press(u"cmdLoadChapter");
        w.press(u"cmdLoadAll");
        // Both notices appear in press order, one per loader, and nothing else is shown.
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList({"There is no chapter selected. Please create or select a chapter first.",
                         "Does not appear to be any questions available.  Please make sure you have created "
                         "a chapter and have added questions."}));
        QVERIFY(!study());
        QVERIFY(w.isVisible());
        // With no chapter, the chosen-chapter field falls back to "All" and the chapter loader is
        // disabled.
        QCOMPARE(w.text(u"txtK"), QStringLiteral("All"));
        QVERIFY(!w.isControlEnabled(u"cmdLoadChapter"));
    }

    // The study window's report buttons print; here a stand-in records which
    // one was pressed, on which chapter. Whether the printed test results list
    // wrong answers depends on the last test's chapter, not on the chosen one.
    void printLaunchersReportOnTheLastTestsChapter_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("lastChapter");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("listed");
        // The columns are the launcher pressed, the stored last chapter, the chapter chosen in the
        // list, and whether the question list stays checked. Road Signs has no wrong answers.
        QTest::newRow("Print Test Results, last chapter has wrong answers") << "cmdPrint"
                                                                            << "Ohm's Law"
                                                                            << "Road Signs" << true;
        QTest::newRow("Print Test Results, last chapter has none") << "cmdPrint"
                                                                   << "Road Signs"
                                                                   << "Ohm's Law" << false;
        // This launcher keeps the check however the last chapter was answered.
        QTest::newRow("Print, last chapter has none") << "cmdReport2"
                                                      << "Road Signs"
                                                      << "Ohm's Law" << true;
    }
    void printLaunchersReportOnTheLastTestsChapter()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, lastChapter);
        QFETCH(QString, chosen);
        QFETCH(bool, listed);
        const QString pressed = launcher == "cmdPrint" ? "cmdReport" : "cmdReport2";
        // Replaces the real study window so the launch is only recorded in frmStandIn::log.
        frmStudyStandIn::install();
        bankgen::Bank bank = fixtureBank();
        bank.settings.lastChapter = lastChapter;
        frmContents &w = open(bank);
        chooseChapter(w, chosen);
        // The box is checked beforehand, so any clearing seen afterwards was done by the launcher.
        w.ctl<QCheckBox>(u"chkQuestions")->setChecked(true);
        w.press(launcher);
        QCOMPARE(w.ctl<QCheckBox>(u"chkQuestions")->isChecked(), listed);
        // The study window opened on the last test's chapter; the choice stays the student's.
        QCOMPARE(w.text(u"txtK"), chosen);
        QCOMPARE(w.text(u"txtChapter"), chosen);
        // The log shows the study window opened, then the report run, both on the stored last
        // chapter and never on the chosen one.
        QCOMPARE(frmStudyStandIn::log, QStringList({"open:" + lastChapter, pressed + ":" + lastChapter}));
        QVERIFY(study() && study()->isVisible());
        QVERIFY(w.isVisible());
    }

    // Launchers that find nothing to study tell so and open no study window.
    // Chapters another connection renamed, added or deleted while the window was
    // hidden (behind the study window, whose own connection is another too) are
    // listed when it is shown again, and the statistics count them.
    void chapterListFollowsOtherWritersWhenShownAgain_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listed");
        // Rename, add and delete each touch both tables. The question rows change first in the
        // rename and delete cases.
        const QString rename = "UPDATE Questions SET Chapter = 'Traffic Signs' WHERE Chapter = 'Road Signs'; "
                               "UPDATE Chapters SET Chapter = 'Traffic Signs' WHERE Chapter = 'Road Signs';";
        const QString add = "INSERT INTO Chapters (Chapter) VALUES ('Knots');";
        const QString drop = "DELETE FROM Questions WHERE Chapter = 'Road Signs'; "
                             "DELETE FROM Chapters WHERE Chapter = 'Road Signs';";
        // Each change is made by two kinds of other writer, and every one must end with the same
        // listed chapters.
        for (const char *writer : {"foreign", "copy"}) {
            QTest::addRow("%s renames", writer)
                << QString::fromLatin1(writer) << rename
                << QStringList{"Safety Rules", "Ohm's Law", "Traffic Signs", "Empty Chapter"};
            QTest::addRow("%s adds", writer)
                << QString::fromLatin1(writer) << add
                << QStringList{"Safety Rules", "Ohm's Law", "Road Signs", "Empty Chapter", "Knots"};
            QTest::addRow("%s deletes", writer) << QString::fromLatin1(writer) << drop
                                                << QStringList{"Safety Rules", "Ohm's Law", "Empty Chapter"};
        }
    }

    void chapterListFollowsOtherWritersWhenShownAgain()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        frmContents &w = open();
        auto *chapters = w.ctl<ListBox>(u"List1");
        const QStringList before = listRows(w, u"List1");
        QCOMPARE(before, (QStringList{"Safety Rules", "Ohm's Law", "Road Signs", "Empty Chapter"}));
        // Statistics for the whole bank make the "There are N Questions" line sensitive to the
        // delete case.
        w.chooseChapter(QStringLiteral("All"));
        w.press(u"cmdGet");
        w.hide();
        // Returns an empty string on success, otherwise the writer's error, which becomes the
        // failure message.
        const QString error = testing::otherWrites(writer, m_program.bankFile(), change);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // While hidden, the window must not notice the change: the list still shows the old
        // chapters.
        QCOMPARE(listRows(w, u"List1"), before); // nothing is read while hidden
        w.show();
        // QTRY waits, because the re-read may happen in an event after show() rather than inside
        // it.
        QTRY_COMPARE(listRows(w, u"List1"), listed);
        // The expected total is read from the bank after the change, so one check fits all three
        // cases.
        const QString total = m_program.cell("select count(*) from Questions");
        QTRY_VERIFY2(w.text(u"staCount").contains("There are " + total + " Questions"),
                     qPrintable(w.text(u"staCount")));

        // Shown again with nothing changed: the list is not read again.
        chapters->setListIndex(0);
        w.hide();
        w.show();
        // Lets any deferred re-read run before the check, so its absence is real and not just
        // postponed.
        QCoreApplication::processEvents();
        QCOMPARE(chapters->listIndex(), 0);
    }

    void launchersWithNothingToOpen()
    {
        frmContents &w = open(); // Ohm's Law: none unanswered
        // The opening's chapter has no unanswered questions, so this launcher only gives notice.
        w.press(u"PushButton1");
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"There are no unanswered questions for Ohm's Law ."});
        auto *list = w.ctl<ListBox>(u"List2");
        // Row 1 is the blank spacer after the first wrong question, so double-clicking it must
        // open nothing.
        list->setListIndex(1); // the blank row after a question
        w.run("List2_DoubleClick");
        QVERIFY(!study());
        QVERIFY(w.isVisible());
    }

    void resetStatsClearsTheChaptersMemory()
    {
        frmContents &w = open();
        // After cmdMistakes the window is still the one acted on, as the study() check below
        // confirms.
        w.press(u"cmdMistakes");
        // Queues a yes for the confirmation that cmdReset asks.
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdReset");
        QVERIFY(m_doubles.dialogs->confirms.first().startsWith(
            "Are you sure you want to delete the Question Memory For This Chapter? " + CR + CR));
        QVERIFY(!study());
        // The reset makes all three Ohm's Law questions unanswered, so none is wrong.
        QCOMPARE(w.text(u"txtN"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtUn"), QStringLiteral("3"));
        w.chooseChapter("All");
        w.press(u"cmdGet");
        // Only the chosen chapter is reset: the whole bank still counts Safety Rules' one wrong
        // answer.
        QCOMPARE(w.text(u"txtN"), QStringLiteral("1")); // Safety Rules untouched
    }

    void quitting_data()
    {
        QTest::addColumn<QString>("how");
        // The first three are handler names run directly, and the last is a real key press.
        QTest::newRow("Exit") << "cmdExit_Action";
        QTest::newRow("Quit item") << "_Quit_Action";
        QTest::newRow("platform quit item") << "_FileQuit_Action";
        QTest::newRow("Escape") << "escape";
    }
    void quitting()
    {
        QFETCH(QString, how);
        frmContents &w = open();
        w.activateWindow();
        if (how == "escape") {
            // The Escape key press only reaches the form once its window is active.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(w.control(u"txtChapter"), Qt::Key_Escape);
        } else {
            w.run(how);
        }
        // Each route asks the program to quit exactly once, with code 0.
        QCOMPARE(m_program.quits(), QList<int>{0});
    }

    void bankThatCannotBeOpenedEndsTheProgram()
    {
        // The folder has no bank file, so opening the form fails at the database.
        m_program.makeEmptyProgramFolder();
        frmContents &w = form<frmContents>();
        // The notice joins its two parts with a bare carriage return, as the statistics texts do.
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"Cannot open the database.  Aborting.\rThe question bank QVR1D.rsd is missing "
                             "from the program's folder."});
        // The failure path quits once with code 1 and never shows the window or fills the chapter
        // list.
        QCOMPARE(m_program.quits(), QList<int>{1});
        QVERIFY(!w.isVisible());
        QCOMPARE(w.ctl<ListBox>(u"List1")->rowCount(), 0);
    }
};

// Builds the test runner's main() for this class. The generated moc file supplies its meta-object.
STUDIARY_TEST_MAIN(TestContentsWindow)
#include "test_contents_window.moc"
