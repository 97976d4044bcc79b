// The roads through the program with the real windows: start window, table of
// contents, study window and back, the launchers, resuming the last test and
// quitting.

#include "app/application.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "study/set_rules.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QTimer>

using namespace platform;
using testing::chooseChapter;
using testing::listRows;

namespace {

const QString CR(QChar(13));

// Safety Rules (Call 1-4): 1 wrong, 2 right, 3 wrong and in the Elephant
// Memory, 4 unanswered. Ohm's Law (Call 5-7): nothing answered. Road Signs
// (Call 8-9): 1 wrong, 2 right. Empty Chapter: no questions. The last test
// was Safety Rules.
bankgen::Bank fixtureBank()
{
    bankgen::Bank bank = testing::fixtureBank(testing::EmptyChapter::Yes);
    auto answered = [&](int i, bool wrong) {
        bank.questions[i].remember = QStringLiteral("X");
        bank.questions[i].x = wrong ? QStringLiteral("X") : QString();
        bank.questions[i].e = wrong ? QStringLiteral("X") : QString();
    };
    answered(0, true);
    answered(1, false);
    answered(2, true);
    bank.questions[2].elephant = QStringLiteral("X");
    answered(7, true);
    answered(8, false);
    bank.settings.lastChapter = QStringLiteral("Safety Rules");
    bank.settings.correct = QStringLiteral("4");
    bank.settings.incorrect = QStringLiteral("2");
    bank.settings.score = QStringLiteral("66");
    bank.settings.count = QStringLiteral("6");
    bank.settings.total = QStringLiteral("2");
    return bank;
}

} // namespace

class TestRoads : public testing::WindowTest
{
    Q_OBJECT

    QString m_bank;

    void programFolder(const testing::BankChange &adjust = {})
    {
        m_bank = m_program.makeProgramFolder(fixtureBank(), adjust);
    }
    frmContents &contents(const testing::BankChange &adjust = {})
    {
        programFolder(adjust);
        return form<frmContents>();
    }
    frmMain *study() { return existing<frmMain>(); }

    // A click on the drawn radio, its deferred choice, then "Answer".
    void answer(frmMain &w, bool right)
    {
        const QString correct = w.text(u"txtAnswer");
        testing::clickRadio(w, right ? correct : testing::wrongLetter(correct));
        w.press(u"cmdAnswer2");
    }
    QString cell(const QString &sql) { return m_program.cell(sql); }
    QString setting(const QString &column) { return cell("select " + column + " from Settings1"); }
    QStringList lastTest()
    {
        QStringList values;
        for (const char *column : {"Correct", "Incorrect", "Score", "Count", "Total", "Chapter"})
            values << setting(QString::fromLatin1(column));
        return values;
    }
    QStringList counters(frmMain &w)
    {
        return {w.text(u"txtCorrect"), w.text(u"txtIncorrect"), w.text(u"txtScore"), w.text(u"txtCount1")};
    }

private slots:
    // Start, study a chapter, leave, look at the statistics, resume, leave again.
    void studyLeaveAndResume()
    {
        programFolder();
        frmSplash &splash = form<frmSplash>();
        splash.press(u"cmdLaunch");
        frmContents *home = existing<frmContents>();
        QVERIFY(home && home->isVisible());
        QVERIFY(!splash.isVisible());
        QCOMPARE(listRows(*home, u"List1"),
                 QStringList({"Safety Rules", "Ohm's Law", "Road Signs", "Empty Chapter"}));
        QCOMPARE(home->text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(home->text(u"txtN"), QStringLiteral("2"));
        QCOMPARE(home->text(u"txtUn"), QStringLiteral("1"));

        chooseChapter(*home, "Ohm's Law");
        QVERIFY(home->text(u"staCount").contains("You have not answered any question incorrectly"));
        home->press(u"cmdLoadChapter");
        frmMain *w = study();
        QVERIFY(w && w->isVisible());
        QVERIFY(!home->isVisible());
        QCOMPARE(w->text(u"txtK"), QStringLiteral("Ohm's Law"));
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 1 of Ohm's Law"));

        answer(*w, true);
        testing::nextQuestion(*w);
        answer(*w, false);
        testing::nextQuestion(*w);
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 3 of Ohm's Law"));
        QCOMPARE(cell("select count(*) from Mark where XX = 'X'"), QStringLiteral("2"));
        w->press(u"cmdExit");
        QVERIFY(testing::settle());

        QVERIFY(!study());
        QVERIFY(home->isVisible());
        QCOMPARE(lastTest(), QStringList({"1", "1", "50", "2", "3", "Ohm's Law"}));
        QCOMPARE(setting("Date1"), m_doubles.clock->date);
        QCOMPARE(cell("select count(*) from Mark where XX <> ''"), QStringLiteral("0"));
        const QString markers =
            "select X || '/' || Remember || '/' || Snoop from Questions where Question = ";
        QCOMPARE(cell(markers + "'Question 1 of Ohm''s Law'"), QStringLiteral("/X/A"));  // right: A
        QCOMPARE(cell(markers + "'Question 2 of Ohm''s Law'"), QStringLiteral("X/X/A")); // wrong: A for B
        QCOMPARE(cell(markers + "'Question 3 of Ohm''s Law'"), QStringLiteral("/R/"));
        QCOMPARE(home->text(u"txtK"), QStringLiteral("Ohm's Law"));
        QCOMPARE(home->text(u"staScores2"), "Ohm's Law" + CR + m_doubles.clock->date + CR +
                                                m_doubles.clock->time + CR + "00:00" + CR + "1" + CR + "1" +
                                                CR + "50%" + CR + "2" + CR);
        QCOMPARE(home->text(u"staCount"),
                 "Ohm's Law has 3 questions." + CR + CR + "1  Incorrectly Answered Questions." + CR +
                     "1  Correctly Answered Questions." + CR + QString(36, '-') + CR +
                     "2  Total Questions Answered." + CR + CR + "1 Unanswered Questions." + CR + CR +
                     "50%  From All Questions Answered" + CR + CR +
                     "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR);
        QCOMPARE(listRows(*home, u"List2"), QStringList({"Question 2 of Ohm's Law", ""}));

        // Resume Test: the stored question, the stored counters, both windows shown.
        m_doubles.dialogs->answers.enqueue(true);
        home->press(u"cmdReLoad");
        w = study();
        QVERIFY(w && w->isVisible());
        QVERIFY(home->isVisible());
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Are you sure you would like to resume the last saved test? "});
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 3 of Ohm's Law"));
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("3"));
        QCOMPARE(counters(*w), QStringList({"1", "1", "50", "2"}));

        // The next Exit stores counters that cover both visits.
        answer(*w, false);
        QCOMPARE(counters(*w), QStringList({"1", "2", "33", "3"}));
        w->press(u"cmdExit");
        QVERIFY(testing::settle());
        QVERIFY(!study());
        QCOMPARE(lastTest(), QStringList({"1", "2", "33", "3", "3", "Ohm's Law"}));
        QCOMPARE(listRows(*home, u"List2"),
                 QStringList({"Question 2 of Ohm's Law", "", "Question 3 of Ohm's Law", ""}));
    }

    void resumeShowsTheStoredQuestion_data()
    {
        QTest::addColumn<QString>("chapter"); // as stored
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("pick"); // picked in the table of contents first; "" none
        QTest::addColumn<bool>("gap");     // Ohm's Law numbered 1, 2, 5
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("k");
        const QString ohm = QStringLiteral("Ohm's Law");
        QTest::newRow("chapter") << ohm << "2"
                                 << "" << false << "Question 2 of Ohm's Law"
                                 << "2"
                                 << "3" << ohm;
        QTest::newRow("first question") << ohm << "1"
                                        << "" << false << "Question 1 of Ohm's Law"
                                        << "1"
                                        << "3" << ohm;
        QTest::newRow("All: the bank number") << "All"
                                              << "6"
                                              << "" << false << "Question 2 of Ohm's Law"
                                              << "6"
                                              << "9"
                                              << "All";
        QTest::newRow("all in other case") << "all"
                                           << "8"
                                           << "" << false << "Question 1 of Road Signs"
                                           << "8"
                                           << "9"
                                           << "All";
        QTest::newRow("chapter in other case") << "ohm's law"
                                               << "3"
                                               << "" << false << "Question 3 of Ohm's Law"
                                               << "3"
                                               << "3"
                                               << "ohm's law";
        QTest::newRow("number no longer there") << ohm << "42"
                                                << "" << false << "Question 1 of Ohm's Law"
                                                << "1"
                                                << "3" << ohm;
        QTest::newRow("no number") << ohm << ""
                                   << "" << false << "Question 1 of Ohm's Law"
                                   << "1"
                                   << "3" << ohm;
        QTest::newRow("numbers with a gap") << ohm << "5"
                                            << "" << true << "Question 3 of Ohm's Law"
                                            << "3"
                                            << "3" << ohm;
        QTest::newRow("another chapter picked") << ohm << "3"
                                                << "Road Signs" << false << "Question 3 of Ohm's Law"
                                                << "3"
                                                << "3" << ohm;
        // A choice without questions is no place to open the resume on: no offer to add some comes first.
        QTest::newRow("empty chapter picked") << ohm << "3"
                                              << "Empty Chapter" << false << "Question 3 of Ohm's Law"
                                              << "3"
                                              << "3" << ohm;
    }
    void resumeShowsTheStoredQuestion()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, total);
        QFETCH(QString, pick);
        QFETCH(bool, gap);
        QFETCH(QString, position);
        QFETCH(QString, count);
        frmContents &home = contents([&](bankgen::Bank &bank) {
            bank.settings.lastChapter = chapter;
            bank.settings.total = total;
            if (gap)
                bank.questions[6].qnum = QStringLiteral("5");
            bank.questions[5].picture = QStringLiteral("volts.png"); // Ohm's Law 2
        });
        if (!pick.isEmpty())
            chooseChapter(home, pick);
        m_doubles.dialogs->answers.enqueue(true);
        home.press(u"cmdReLoad");
        QVERIFY(testing::settle());

        frmMain *w = study();
        QVERIFY(w && w->isVisible());
        QVERIFY(home.isVisible());
        QTEST(w->text(u"txtQuestion"), "question");
        QTEST(w->text(u"txtK"), "k");
        QCOMPARE(w->text(u"txtSet"), position);
        QCOMPARE(w->text(u"txtCount"), count);
        QCOMPARE(w->ctl<ProgressBar>(u"ProgressBar1")->rawValue(), position.toInt());
        QCOMPARE(w->ctl<ProgressBar>(u"ProgressBar1")->rawMaximum(), count.toInt());
        // The box names the chapter resumed, whatever the table of contents had picked.
        QCOMPARE(w->text(u"cmb1"), w->text(u"txtK"));
        QCOMPARE(counters(*w), QStringList({"4", "2", "66", "6"}));
        QCOMPARE(w->menuItem(u"RenumberDatabase")->isEnabled(), data::isAll(chapter));
        QCOMPARE(w->menuItem(u"RenumberQuestions")->isEnabled(), !data::isAll(chapter));
        QCOMPARE(w->text(u"lblDate"), m_doubles.clock->date);
        // The aids are those of the shown question, not of the opening's first one.
        QCOMPARE(w->ownVisible(u"cmdPicture"), w->text(u"txtQuestion") == "Question 2 of Ohm's Law");

        // Answering counts on from the stored counters, at the resumed position.
        answer(*w, true);
        QCOMPARE(counters(*w), QStringList({"5", "2", "71", "7"}));
        QCOMPARE(cell("select XX from Mark where ID = " + position), QStringLiteral("X"));
        QCOMPARE(cell("select count(*) from Mark where XX <> ''"), QStringLiteral("1"));
    }

    // Nothing to resume: a notice and the table of contents, not an empty window.
    void resumeWithNothingToShowGoesBack_data()
    {
        QTest::addColumn<QString>("chapter"); // null: no test was ever stored
        QTest::addColumn<QString>("notice");
        QTest::newRow("chapter deleted")
            << "Gone Chapter"
            << "There are no questions in Chapter Gone Chapter any more, so the last test cannot be resumed.";
        QTest::newRow("chapter emptied")
            << "Empty Chapter"
            << "There are no questions in Chapter Empty Chapter any more, so the last test cannot be "
               "resumed.";
        QTest::newRow("never stored") << QString() << "There is no saved test to resume.";
    }
    void resumeWithNothingToShowGoesBack()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, notice);
        programFolder([&](bankgen::Bank &bank) { bank.settings.lastChapter = chapter; });
        if (chapter.isNull()) {
            data::Database db;
            QVERIFY(db.open(m_bank));
            QVERIFY(db.executeWithoutPremise(QStringLiteral("update Settings1 set Chapter = ''")));
        }
        const QStringList before = lastTest();
        frmContents &home = form<frmContents>();
        m_doubles.dialogs->answers << true; // resume
        home.press(u"cmdReLoad");
        QVERIFY(testing::settle());

        // The choice names no chapter with questions: nothing offers to add some to
        // it, and nothing asks whether to resume a test that cannot be resumed.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        QVERIFY(!study());
        QVERIFY(home.isVisible());
        QCOMPARE(lastTest(), before); // no Exit ran behind the notice
    }

    void resumeDeclined()
    {
        frmContents &home = contents();
        const QStringList before = lastTest();
        home.press(u"cmdMistakes"); // a study window is open, both shown
        frmMain *w = study();
        QVERIFY(w);
        answer(*w, true);
        home.press(u"cmdReLoad"); // No
        QVERIFY(testing::settle());
        QVERIFY(!study());
        QVERIFY(home.isVisible());
        QCOMPARE(lastTest(), before);
        QCOMPARE(cell("select count(*) from Mark where XX <> ''"), QStringLiteral("1"));

        // The older resume leaves the window as it is on No, and resumes on Yes.
        home.press(u"cmdLoadChapter");
        w = study();
        testing::nextQuestion(*w);
        w->press(u"cmdResume");
        QCOMPARE(study(), w);
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        m_doubles.dialogs->answers.enqueue(true);
        w->press(u"cmdResume");
        QCOMPARE(counters(*w), QStringList({"4", "2", "66", "6"}));
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 2 of Safety Rules"));
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("2"));
    }

    void launchers_data()
    {
        QTest::addColumn<QString>("launcher"); // a button, or a handler to run
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("wrongRow");     // row of the wrong-answer list to pick; -1 none
        QTest::addColumn<QString>("question"); // shown; "" when no study window is left
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("contentsShown");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("Load Chapter") << "cmdLoadChapter"
                                      << "Road Signs" << -1 << "Question 1 of Road Signs"
                                      << "2" << false << QStringList{};
        QTest::newRow("chapter double click") << "List1_DoubleClick"
                                              << "Road Signs" << -1 << "Question 1 of Road Signs"
                                              << "2" << false << QStringList{};
        QTest::newRow("Load All Chapters") << "cmdLoadAll"
                                           << "Road Signs" << -1 << "Question 1 of Safety Rules"
                                           << "9" << false << QStringList{};
        QTest::newRow("Unanswered") << "PushButton1"
                                    << "Safety Rules" << -1 << "Question 4 of Safety Rules"
                                    << "1" << false << QStringList{};
        QTest::newRow("Unanswered of All") << "PushButton1"
                                           << "All" << -1 << "Question 4 of Safety Rules"
                                           << "4" << false << QStringList{};
        QTest::newRow("Elephant") << "PushButton2"
                                  << "Safety Rules" << -1 << "Question 3 of Safety Rules"
                                  << "1" << false << QStringList{};
        QTest::newRow("Elephant, none stored")
            << "PushButton2"
            << "Road Signs" << -1 << "Question 1 of Road Signs"
            << "2" << false
            << QStringList{"You have no Elephant Memory questions currently stored." + CR + CR +
                           "Question Database Resetting."};
        QTest::newRow("Reload These Questions Only") << "cmdMistakes"
                                                     << "Safety Rules" << -1 << "Question 1 of Safety Rules"
                                                     << "2" << true << QStringList{};
        QTest::newRow("Reload These Questions Only, none wrong")
            << "cmdMistakes"
            << "Ohm's Law" << -1 << ""
            << "" << true << QStringList{"You have no incorrectly answered questions currently stored."};
        QTest::newRow("wrong-answer list double click") << "List2_DoubleClick"
                                                        << "Safety Rules" << 2 << "Question 3 of Safety Rules"
                                                        << "4" << true << QStringList{};
    }
    void launchers()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, pick);
        QFETCH(int, wrongRow);
        QFETCH(QString, question);
        QFETCH(bool, contentsShown);
        frmContents &home = contents();
        chooseChapter(home, pick);
        if (wrongRow >= 0)
            home.ctl<ListBox>(u"List2")->setListIndex(wrongRow);
        if (launcher.endsWith("DoubleClick"))
            QVERIFY(home.run(launcher));
        else
            home.press(launcher);
        QVERIFY(testing::settle());

        QTEST(m_doubles.dialogs->notices, "notices");
        QCOMPARE(home.isVisible(), contentsShown);
        frmMain *w = study();
        if (question.isEmpty()) {
            QVERIFY(!w);
            return;
        }
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->text(u"txtQuestion"), question);
        QTEST(w->text(u"txtCount"), "count");
        QCOMPARE(w->text(u"txtK"), data::isAll(pick) || launcher == "cmdLoadAll" ? "All" : pick);
    }

    // A review launcher with a study window open: the old visit is left by its
    // own Exit (its chapter stored as the last test), and the new choice is
    // opened afresh, so the next Exit stores the chapter that was studied.
    void reviewLaunchersOpenTheChoiceAfresh_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("qnum");
        QTest::newRow("Unanswered ") << "PushButton1"
                                     << "Question 4 of Safety Rules"
                                     << "4";
        QTest::newRow("Load Elephant") << "PushButton2"
                                       << "Question 3 of Safety Rules"
                                       << "3";
        QTest::newRow("Reload These Questions Only") << "cmdMistakes"
                                                     << "Question 1 of Safety Rules"
                                                     << "1";
    }
    void reviewLaunchersOpenTheChoiceAfresh()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, question);
        QFETCH(QString, qnum);
        frmContents &home = contents();
        QVERIFY(testing::studyChapter(home, "Road Signs"));
        home.show();
        chooseChapter(home, "Safety Rules");
        home.press(launcher);
        QVERIFY(testing::settle());
        QCOMPARE(setting("Chapter"), QStringLiteral("Road Signs"));
        frmMain *w = study();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->text(u"txtK"), QStringLiteral("Safety Rules"));
        QCOMPARE(w->text(u"txtQuestion"), question);
        w->press(u"cmdExit");
        QVERIFY(testing::settle());
        QCOMPARE(setting("Chapter"), QStringLiteral("Safety Rules"));
        QCOMPARE(setting("Total"), qnum);
    }

    // The study window opened afresh reviews the choice and finds nothing: it
    // closes, and the table of contents must stay shown.
    void launcherWithEmptySetLeavesAWindowShown()
    {
        frmContents &home = contents();
        chooseChapter(home, "Road Signs");
        home.press(u"cmdMistakes"); // studying Road Signs, contents shown
        QVERIFY(study());
        chooseChapter(home, "Ohm's Law");
        home.press(u"cmdMistakes"); // nothing of Ohm's Law was answered wrongly
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{QString::fromLatin1(study::sets::kNoIncorrect)});
        QVERIFY(!study());
        QVERIFY(home.isVisible());
        QCOMPARE(setting("Chapter"), QStringLiteral("Road Signs"));
    }

    // Declining to add questions to an empty chapter, in the table of contents or
    // in the study window's opening, ends with the table of contents shown.
    void emptyChapterDeclined()
    {
        frmContents &home = contents();
        chooseChapter(home, "Empty Chapter");
        QVERIFY(home.run("List1_DoubleClick")); // No
        QVERIFY(!study());
        m_doubles.dialogs->answers << true << false; // Yes here, No in the study window
        QVERIFY(home.run("List1_DoubleClick"));
        QVERIFY(testing::settle());
        QCOMPARE(
            m_doubles.dialogs->confirms,
            QStringList(3, "There are no questions in Chapter Empty Chapter, would you like to add some?"));
        QVERIFY(!study());
        QVERIFY(home.isVisible());
        // Nothing answered: no score stored.
        QCOMPARE(lastTest().mid(0, 4), QStringList({"0", "0", "", "0"}));
        QCOMPARE(setting("Chapter"), QStringLiteral("Empty Chapter"));
    }

    // A load with a study window open stores that test as studied, then opens
    // the new choice as a new visit.
    void loadWhileStudying_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("question");
        QTest::newRow("Load Chapter") << "cmdLoadChapter"
                                      << "Ohm's Law"
                                      << "Question 1 of Ohm's Law";
        QTest::newRow("chapter double click") << "List1_DoubleClick"
                                              << "Ohm's Law"
                                              << "Question 1 of Ohm's Law";
        QTest::newRow("Load All Chapters") << "cmdLoadAll"
                                           << "All"
                                           << "Question 1 of Safety Rules";
    }
    void loadWhileStudying()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, k);
        frmContents &home = contents();
        chooseChapter(home, "Road Signs");
        home.press(u"cmdMistakes");
        frmMain *first = study();
        QVERIFY(first);
        answer(*first, true);
        m_doubles.clock->micros = 75LL * 1000000;
        first->run("Timer1_Action");
        QCOMPARE(first->text(u"txtTimer2"), QStringLiteral("01:15"));

        chooseChapter(home, "Ohm's Law");
        if (launcher.endsWith("DoubleClick"))
            QVERIFY(home.run(launcher));
        else
            home.press(launcher);
        QVERIFY(testing::settle());

        QCOMPARE(lastTest(), QStringList({"1", "0", "100", "1", "1", "Road Signs"}));
        QCOMPARE(setting("balloon"), QStringLiteral("01:15"));
        frmMain *w = study();
        QVERIFY(w && w != first && w->isVisible());
        QVERIFY(!home.isVisible());
        QCOMPARE(w->text(u"txtK"), k);
        QTEST(w->text(u"txtQuestion"), "question");
        QCOMPARE(w->text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(counters(*w), QStringList({"0", "0", "", "0"}));
        QCOMPARE(w->text(u"txtTimer2"), QStringLiteral("00:00"));
        QCOMPARE(home.text(u"txtK"), k);

        w->press(u"cmdExit");
        QCOMPARE(lastTest(), QStringList({"0", "0", "", "0", "1", k}));
    }

    // The statistics of All that "Load All Chapters" leaves in the hidden table
    // of contents are those of the moment of the load, also when the first click
    // in the study window comes before anything else runs and writes an answer.
    void loadAllKeepsTheStatisticsOfTheLoad_data()
    {
        QTest::addColumn<bool>("answerAtOnce");
        QTest::newRow("study window drawn first") << false;
        QTest::newRow("a wrong answer at once") << true;
    }
    void loadAllKeepsTheStatisticsOfTheLoad()
    {
        QFETCH(bool, answerAtOnce);
        frmContents &home = contents();
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        chooseChapter(home, "All");
        const QString statistics = home.text(u"staCount");
        const QStringList wrong = listRows(home, u"List2");
        const QStringList figures{home.text(u"txtN"), home.text(u"txtCC"), home.text(u"txtUn")};
        chooseChapter(home, "Road Signs");
        QVERIFY(home.text(u"staCount") != statistics);

        QTest::mouseClick(home.control(u"cmdLoadAll"), Qt::LeftButton);
        frmMain *w = study();
        QVERIFY(w && w->isVisible());
        QVERIFY(!home.isVisible());
        const QString wrongBefore = cell("select count(*) from Questions where upper(X) = 'X'");
        if (answerAtOnce) {
            // The first question is already a wrong one; the second is not.
            QTest::mouseClick(w->control(u"cmdNext"), Qt::LeftButton);
            QTRY_VERIFY(!w->timer(u"Timer4")->isArmed());
            const QString correct = w->text(u"txtAnswer");
            testing::clickRadio(*w, testing::wrongLetter(correct));
            QTest::mouseClick(w->control(u"cmdAnswer2"), Qt::LeftButton);
            QCOMPARE(cell("select count(*) from Questions where upper(X) = 'X'").toInt(),
                     wrongBefore.toInt() + 1);
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QTRY_COMPARE(home.text(u"staCount"), statistics);
        QCOMPARE(listRows(home, u"List2"), wrong);
        QCOMPARE(QStringList({home.text(u"txtN"), home.text(u"txtCC"), home.text(u"txtUn")}), figures);
        QCOMPARE(home.text(u"txtChapter"), QStringLiteral("All"));
    }

    // While an edit is pending the open study window cannot be left: a load only
    // brings it to the front, and it keeps the chapter of the set it holds, so
    // that its Exit stores the test as it was studied.
    void loadWhileEditing_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::newRow("Load Chapter") << "cmdLoadChapter";
        QTest::newRow("chapter double click") << "List1_DoubleClick";
        QTest::newRow("Load All Chapters") << "cmdLoadAll";
    }
    void loadWhileEditing()
    {
        QFETCH(QString, launcher);
        frmContents &home = contents();
        chooseChapter(home, "Road Signs");
        home.press(u"cmdMistakes");
        frmMain *w = study();
        QVERIFY(w);
        answer(*w, true);
        // An edit of the shown question waits for Update: Exit is not offered.
        w->m_visit.shown().unlock(false);
        w->m_visit.shown().typed(true);
        QVERIFY(w->storedEditPending());

        chooseChapter(home, "Ohm's Law");
        if (launcher.endsWith("DoubleClick"))
            QVERIFY(home.run(launcher));
        else
            home.press(launcher);
        QVERIFY(testing::settle());

        QCOMPARE(study(), w);
        QVERIFY(w->isVisible());
        // Load Chapter says why nothing was loaded, and the choice stays on view.
        if (launcher == QLatin1String("cmdLoadChapter")) {
            QVERIFY(home.isVisible());
            QCOMPARE(m_doubles.dialogs->notices.size(), 1);
            QVERIFY(m_doubles.dialogs->notices[0].contains(QLatin1String("was not loaded")));
        } else {
            QVERIFY(!home.isVisible());
        }
        QCOMPARE(w->text(u"txtK"), QStringLiteral("Road Signs"));
        QCOMPARE(w->text(u"txtQuestion"), QStringLiteral("Question 1 of Road Signs"));

        // The edit stored, Exit stores the test as it was studied.
        w->m_visit.shown().updated();
        w->setControlEnabled(u"cmdExit", true);
        w->press(u"cmdExit");
        QCOMPARE(lastTest(), QStringList({"1", "0", "100", "1", "1", "Road Signs"}));
    }

    // Quitting with the real quit: the event loop ends with status 0.
    void quittingEndsTheLoop_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::newRow("start window Exit") << "frmSplash"
                                           << "cmdExit_Action";
        QTest::newRow("contents Exit") << "frmContents"
                                       << "cmdExit_Action";
        QTest::newRow("contents Quit") << "frmContents"
                                       << "_FileQuit_Action";
        QTest::newRow("study window Quit") << "frmMain"
                                           << "_FileQuit_Action";
    }
    void quittingEndsTheLoop()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        programFolder();
        const QStringList before = lastTest();
        frmSplash &splash = form<frmSplash>();
        Form *target = &splash;
        if (window != "frmSplash") {
            splash.press(u"cmdLaunch");
            target = existing<frmContents>();
        }
        QStringList expected = before;
        if (window == "frmMain") {
            existing<frmContents>()->press(u"cmdLoadChapter");
            target = study();
            QVERIFY(target);
            answer(*study(), false);
            // The visit is stored as Exit stores it: one wrong answer at question 1.
            expected = QStringList{"0", "1", "0", "1", "1", study()->text(u"txtK")};
        }
        app::setQuitAction({});
        // A loop that never ends fails the case instead of hanging it; a bound, not a wait that passes.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(60000);
        QTimer::singleShot(0, target, [target, how] { target->run(how); });
        QCOMPARE(QApplication::exec(), 0);
        // Quitting leaves the study window as its Exit does: the visit stored,
        // the counted marks cleared.
        QCOMPARE(lastTest(), expected);
        QCOMPARE(cell("select count(*) from Mark where XX <> ''"), QStringLiteral("0"));
    }
};

STUDIARY_TEST_MAIN(TestRoads)
#include "test_roads.moc"
