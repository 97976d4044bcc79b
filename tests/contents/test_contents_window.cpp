#include "app/application.h"
#include "bank/bank.h"
#include "contents/contents_layout.h"
#include "contents/frm_contents.h"
#include "contents/study_window.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "study_stand_in.h"
#include "support/doubles.h"
#include "support/test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace platform;

namespace {

const QString CR(QChar(13));

// Safety Rules: 1 wrong of 2 answered, 2 unanswered. Ohm's Law: 2 wrong of 3
// answered. Road Signs: 2 unanswered. Empty Chapter: no questions.
bankgen::Bank fixtureBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.chapters.append(QStringLiteral("Empty Chapter"));
    auto mark = [&](int i, const char *x, const char *remember) {
        bank.questions[i].x = QString::fromLatin1(x);
        bank.questions[i].remember = QString::fromLatin1(remember);
    };
    mark(0, "X", "X");
    mark(1, "", "X");
    mark(4, "x", "X"); // markers match in any letter case
    mark(5, "X", "x");
    mark(6, "", "X");
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    bank.settings.correct = QStringLiteral("5");
    bank.settings.incorrect = QStringLiteral("2");
    bank.settings.score = QStringLiteral("71");
    bank.settings.count = QStringLiteral("7");
    bank.settings.balloon = QStringLiteral("03:15");
    bank.settings.date1 = QStringLiteral("Saturday, December 12, 2026");
    bank.settings.time1 = QStringLiteral("8:30:00 AM");
    bank.settings.skin = QStringLiteral("Bluff");
    bank.settings.first = QStringLiteral("Ada");
    bank.settings.user = QStringLiteral("Quill");
    return bank;
}

QString ohmsLawText()
{
    return "Ohm's Law has 3 questions." + CR + CR + "2  Incorrectly Answered Questions." + CR +
           "1  Correctly Answered Questions." + CR + QString(36, '-') + CR + "3  Total Questions Answered." +
           CR + CR + "0 Unanswered Questions." + CR + CR + "33%  From All Questions Answered" + CR + CR +
           "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
}

QString allText(const QString &shown)
{
    return shown + " has 9 questions." + CR + CR + "3  Incorectly Answered Questions." + CR +
           "2  Correctly Answered Questions." + CR + CR + QString(36, '-') + CR +
           "5  Total Questions Answered." + CR + CR + "4 Unanswered Questions." + CR + CR +
           "40%  From All Questions Answered" + CR + CR +
           "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
}

QString emptyChapterText()
{
    return "Empty Chapter has 0 questions." + CR + CR +
           "You have not answered any question incorrectly in chapter Empty Chapter." + CR + CR +
           QString(36, '-') + CR + "0  Total Questions Answered." + CR + CR + "0 Unanswered Questions." + CR +
           CR + "There are 9 Questions in Quorvane Veldrin Rostage Studiary Version 1.0." + CR + CR;
}

QRgb labelColor(Form &f, const char *name)
{
    return f.control(QString::fromLatin1(name))->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}

} // namespace

class TestContentsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    testing::Doubles m_doubles{};
    QList<int> m_quits;
    QHash<QString, Picture> m_pictures;

    frmContents &open(const bankgen::Bank &bank = fixtureBank())
    {
        delete m_dir;
        m_dir = new QTemporaryDir;
        const QString file = bankgen::createProgramFolder(m_dir->path(), bank);
        Q_ASSERT(!file.isEmpty());
        Paths::setProgramFolder(m_dir->path());
        return form<frmContents>();
    }
    void choose(frmContents &w, const QString &chapter)
    {
        auto *list = w.ctl<ListBox>(u"List1");
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->cell(row, 0) == chapter)
                list->setListIndex(row);
        QCOMPARE(w.text(u"txtK"), chapter);
    }
    QString setting(const QString &column)
    {
        data::Database db;
        db.open(Paths::databaseFile());
        return db.select("select " + column + " from Settings1").field(column);
    }
    Form *study() { return contents::existingStudyWindow(); }

private slots:
    void initTestCase()
    {
        setPictureSource([this](const QString &name) {
            Picture &p = m_pictures[name];
            if (!p)
                p = std::make_shared<const QPixmap>(4, 4);
            return p;
        });
        frmStudyStandIn::install();
    }
    void init()
    {
        m_doubles = testing::installDoubles();
        m_quits.clear();
        app::setQuitAction([this](int code) { m_quits << code; });
        frmStudyStandIn::log.clear();
    }
    void cleanup()
    {
        Registry::closeAll();
        testing::settle();
    }
    void cleanupTestCase() { delete m_dir; }

    void formMatchesItsDeclaration()
    {
        frmContents &w = open();
        QVERIFY(w.unboundHandlers().isEmpty());
        QCOMPARE(w.objectName(), QStringLiteral("frmContents"));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral(
                     "Table Of Contents - Quorvane Veldrin Rostage Studiary Version 1.0  -  Apple Version"));
        QCOMPARE(w.content()->size(), QSize(1280, 778));
        QCOMPARE(w.controlNames().size(), qsizetype(contents::controls.size()));
        for (const ControlDecl &d : contents::controls) {
            const QString name = QString::fromLatin1(d.name);
            QWidget *c = w.control(name);
            QVERIFY2(c, d.name);
            QCOMPARE(c->objectName(), name);
            // grpQuizwright is shown by the opening whatever the layout says.
            QCOMPARE(w.ownVisible(name), d.visible);
            QCOMPARE(c->isEnabled(), d.enabled);
            QCOMPARE(QRect(c->mapTo(w.content(), QPoint(0, 0)), c->size()),
                     QRect(d.left, d.top, d.width, d.height));
        }
        QCOMPARE(w.ctl<QWidget>(u"txtRename")->isHidden(), true);
        QCOMPARE(w.ctl<QWidget>(u"lblDes")->isHidden(), false);
        QCOMPARE(w.ctl<Canvas>(u"Canvas1")->parentWidget(), w.content());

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
        QCOMPARE(chapters->rowCount(), 4);
        QCOMPARE(chapters->cell(1, 0), QStringLiteral("Ohm's Law"));
        QCOMPARE(chapters->cell(3, 0), QStringLiteral("Empty Chapter"));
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
        QCOMPARE(w.text(u"staScores2").count(CR), 8);

        auto *skins = w.ctl<ComboBox>(u"cmbSkin");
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
        QTest::newRow("Bluff opens white") << "Bluff"
                                           << "Bluff" << 0xFFFFFFu << 0xFFFFFFu;
        QTest::newRow("letter case ignored") << "sunset"
                                             << "sunset" << 0xFFFFFFu << 0xFFFFFFu;
        QTest::newRow("Apple black") << "Apple"
                                     << "Apple2" << 0x000000u << 0x000000u;
        QTest::newRow("Breakers mixed") << "Breakers"
                                        << "breakers" << 0xFFFFFFu << 0x000000u;
        QTest::newRow("Tessarine 1 grey") << "Tessarine 1"
                                          << "Tessarine11" << 0x787D81u << 0x787D81u;
        QTest::newRow("unknown keeps layout") << "Plaid"
                                              << "Tessarine11" << 0xFFFFFFu << 0x000000u;
        QTest::newRow("empty keeps layout") << ""
                                            << "Tessarine11" << 0xFFFFFFu << 0x000000u;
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
        QCOMPARE(w.ctl<Canvas>(u"Canvas1")->backdrop(), platform::picture(picture));
        QCOMPARE(labelColor(w, "staCount"), QRgb(staCount));
        QCOMPARE(labelColor(w, "lbl4"), QRgb(lbl4));
        QCOMPARE(w.text(u"cmbSkin"), skin);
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
        QTest::newRow("chapter") << "Ohm's Law" << ohmsLawText() << "2"
                                 << "0"
                                 << "33"
                                 << QStringList{"Question 1 of Ohm's Law", "", "Question 2 of Ohm's Law", ""}
                                 << true;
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
        choose(w, "Road Signs");
        if (chapter.isEmpty()) {
            w.ctl<QLabel>(u"Reset")->setFocus();
            QTest::mouseClick(w.control(u"Reset"), Qt::LeftButton);
            QCOMPARE(w.text(u"txtNewChapter"), QStringLiteral("Road Signs")); // kept
        } else {
            choose(w, chapter);
            QCOMPARE(w.text(u"txtNewChapter"), chapter);
        }
        QCOMPARE(w.text(u"staCount"), statistics);
        QCOMPARE(w.text(u"txtN"), wrong);
        QCOMPARE(w.text(u"txtUn"), unanswered);
        QCOMPARE(w.text(u"txtXX"), percent);
        QCOMPARE(w.isControlEnabled(u"cmdLoadChapter"), loadEnabled);
        QVERIFY(w.isControlEnabled(u"cmdDelete"));
        auto *list = w.ctl<ListBox>(u"List2");
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r)
            rows << list->cell(r, 0);
        QCOMPARE(rows, wrongList);
    }

    void loadChapterOpensStudyAndExitReturns()
    {
        frmContents &w = open();
        choose(w, "Road Signs");
        w.press(u"cmdLoadChapter");
        QVERIFY(study() && study()->isVisible());
        QCOMPARE(study()->text(u"txtK"), QStringLiteral("Road Signs"));
        QVERIFY(!w.isVisible());

        study()->setText(u"txtCorrect", "2");
        study()->press(u"cmdExit");
        QVERIFY(!study());
        QVERIFY(w.isVisible());
        QCOMPARE(setting("Chapter"), QStringLiteral("Road Signs"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Road Signs"));
        QVERIFY(w.text(u"staScores2").startsWith("Road Signs" + CR));
        QVERIFY(w.text(u"staCount").startsWith("Road Signs has 2 questions."));
    }

    void loadersRefuseWhenThereIsNothingToLoad()
    {
        bankgen::Bank empty = fixtureBank();
        empty.questions.clear();
        frmContents &w = open(empty);
        w.setText(u"txtChapter", QString());
        w.press(u"cmdLoadChapter");
        w.press(u"cmdLoadAll");
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList({"There is no chapter selected. Please create or select a chapter first.",
                         "Does not appear to be any questions available.  Please make sure you have created "
                         "a chapter and have added questions."}));
        QVERIFY(!study());
        QVERIFY(w.isVisible());
        QCOMPARE(w.text(u"txtK"), QStringLiteral("All"));
        QVERIFY(!w.isControlEnabled(u"cmdLoadChapter"));
    }

    void loadAllOpensTheWholeBank()
    {
        frmContents &w = open();
        w.press(u"cmdLoadAll");
        QCOMPARE(frmStudyStandIn::log, QStringList{"open:All"});
        QVERIFY(!w.isVisible());
    }

    void launchersPressTheStudyWindow_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("contentsShown");
        const QString k = QStringLiteral("Ohm's Law");
        QTest::newRow("Load Elephant")
            << "PushButton2" << QStringList{"open:" + k, "cmdElephant:" + k} << false;
        QTest::newRow("Reload These Questions Only")
            << "cmdMistakes" << QStringList{"open:" + k, "cmdResume3:" + k} << true;
        QTest::newRow("Print Test Results")
            << "cmdPrint" << QStringList{"open:" + k, "cmdReport:" + k} << true;
        QTest::newRow("Print") << "cmdReport2" << QStringList{"open:" + k, "cmdReport2:" + k} << true;
        QTest::newRow("Resume Test") << "cmdReLoad"
                                     << QStringList{"open:" + k, "cmdResume2:" + k, "resumed:" + k} << true;
    }
    void launchersPressTheStudyWindow()
    {
        QFETCH(QString, launcher);
        QFETCH(QStringList, log);
        QFETCH(bool, contentsShown);
        frmContents &w = open();
        m_doubles.dialogs->answers.enqueue(true);
        w.press(launcher);
        QCOMPARE(frmStudyStandIn::log, log);
        QVERIFY(study() && study()->isVisible());
        QCOMPARE(w.isVisible(), contentsShown);
    }

    void printLaunchersReportOnTheLastTestsChapter()
    {
        frmContents &w = open();
        choose(w, "Road Signs"); // no wrong answers here
        w.ctl<QCheckBox>(u"chkQuestions")->setChecked(true);
        w.press(u"cmdPrint");
        QVERIFY(!w.ctl<QCheckBox>(u"chkQuestions")->isChecked());
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Ohm's Law"));
        QCOMPARE(w.text(u"txtChapter"), QStringLiteral("Road Signs"));
        QCOMPARE(frmStudyStandIn::log.last(), QStringLiteral("cmdReport:Ohm's Law"));
    }

    void resumeTestDeclinedLeavesContentsShown()
    {
        frmContents &w = open();
        w.press(u"cmdReLoad");
        QVERIFY(!study());
        QVERIFY(w.isVisible());
    }

    void unansweredNoticeOrStudy()
    {
        frmContents &w = open(); // Ohm's Law: none unanswered
        w.press(u"PushButton1");
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"There are no unanswered questions for Ohm's Law ."});
        QVERIFY(!study());
        choose(w, "Road Signs");
        w.press(u"PushButton1");
        QCOMPARE(frmStudyStandIn::log, QStringList({"open:Road Signs", "cmdUnanswered:Road Signs"}));
        QVERIFY(!w.isVisible());
    }

    // The open study window reviews its own chapter, finds nothing and closes:
    // the table of contents must not hide itself after that.
    void launcherNeverLeavesNoWindowShown()
    {
        frmContents &w = open();
        w.press(u"cmdMistakes"); // study window on Ohm's Law, contents stay shown
        choose(w, "Road Signs");
        w.press(u"PushButton1");
        QVERIFY(!study());
        QVERIFY(w.isVisible());
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"You have no unanswered questions currently stored."});
    }

    void loadersReloadAnOpenStudyWindow_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("opensOn");
        QTest::newRow("Load Chapter") << "cmdLoadChapter"
                                      << "Road Signs";
        QTest::newRow("Load All Chapters") << "cmdLoadAll"
                                           << "All";
        QTest::newRow("double click") << "List1_DoubleClick"
                                      << "Road Signs";
    }
    void loadersReloadAnOpenStudyWindow()
    {
        QFETCH(QString, launcher);
        QFETCH(QString, opensOn);
        frmContents &w = open();
        w.press(u"cmdMistakes"); // studying Ohm's Law
        Form *first = study();
        first->setText(u"txtCorrect", "1");
        choose(w, "Road Signs");
        if (launcher == "List1_DoubleClick")
            w.run(launcher);
        else
            w.press(launcher);

        // The earlier test was stored as what it was, then the new choice opened.
        QCOMPARE(frmStudyStandIn::log, QStringList({"open:Ohm's Law", "cmdResume3:Ohm's Law",
                                                    "exit:Ohm's Law", "open:" + opensOn}));
        QCOMPARE(setting("Chapter"), QStringLiteral("Ohm's Law"));
        QVERIFY(study() && study() != first && study()->isVisible());
        QCOMPARE(study()->text(u"txtK"), opensOn);
        QCOMPARE(w.text(u"txtK"), opensOn);
        QVERIFY(!w.isVisible());

        study()->press(u"cmdExit");
        QCOMPARE(setting("Chapter"), opensOn);
    }

    void doubleClickOnEmptyChapterAsksFirst()
    {
        frmContents &w = open();
        choose(w, "Empty Chapter");
        w.run("List1_DoubleClick"); // No
        QVERIFY(!study());
        m_doubles.dialogs->answers << true << false; // Yes here, No in the study window
        w.run("List1_DoubleClick");
        QCOMPARE(m_doubles.dialogs->confirms.size(), 3);
        QCOMPARE(
            m_doubles.dialogs->confirms.first(),
            QStringLiteral("There are no questions in Chapter Empty Chapter, would you like to add some?"));
        testing::settle();
        QVERIFY(!study());
        QVERIFY(w.isVisible());
    }

    void doubleClickOnWrongAnswerFindsIt()
    {
        frmContents &w = open();
        auto *list = w.ctl<ListBox>(u"List2");
        list->setListIndex(1);
        w.run("List2_DoubleClick");
        QVERIFY(!study());
        list->setListIndex(2);
        w.run("List2_DoubleClick");
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Ohm's Law"));
        QCOMPARE(frmStudyStandIn::log.last(), QStringLiteral("cmdFindFast:Question 2 of Ohm's Law"));
        QVERIFY(w.isVisible());
    }

    void resetStatsClearsTheChaptersMemory()
    {
        frmContents &w = open();
        w.press(u"cmdMistakes");
        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdReset");
        QVERIFY(m_doubles.dialogs->confirms.first().startsWith(
            "Are you sure you want to delete the Question Memory For This Chapter? " + CR + CR));
        QVERIFY(!study());
        QCOMPARE(w.text(u"txtN"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtUn"), QStringLiteral("3"));
        w.setText(u"txtK", "All");
        w.press(u"cmdGet");
        QCOMPARE(w.text(u"txtN"), QStringLiteral("1")); // Safety Rules untouched
    }

    void quitting_data()
    {
        QTest::addColumn<QString>("how");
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
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(w.control(u"txtChapter"), Qt::Key_Escape);
        } else {
            w.run(how);
        }
        QCOMPARE(m_quits, QList<int>{0});
    }

    void bankThatCannotBeOpenedEndsTheProgram()
    {
        delete m_dir;
        m_dir = new QTemporaryDir;
        Paths::setProgramFolder(m_dir->path());
        frmContents &w = form<frmContents>();
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"Cannot open the database.  Aborting."});
        QCOMPARE(m_quits, QList<int>{1});
        QVERIFY(!w.isVisible());
        QCOMPARE(w.ctl<ListBox>(u"List1")->rowCount(), 0);
    }
};

STUDIARY_TEST_MAIN(TestContentsWindow)
#include "test_contents_window.moc"
