// The figures the table of contents shows and prints, and the settings row
// they stand beside: statistics that follow the study window's marker changes,
// printed summaries that agree with their list, the stored last test kept by
// the report roads, and settings writes that say when nothing was stored.

#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "contents/return_label.h"
#include "contents/statistics.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/settings_row.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/write_notice.h"
#include "printing/frm_build.h"
#include "printing/print_fixture.h"
#include "study/frm_main.h"
#include "support/bank_damage.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/pdf_printing.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>

using namespace platform;

namespace {

const QString CR(QChar(13));
const QString kSettings = QStringLiteral("select * from Settings1");

// Ohm's Law: 10 questions, the first three answered wrongly, four more
// answered rightly. Road Signs: 2 questions, none answered. The last test: 12
// right and 8 wrong in Ohm's Law.
bankgen::Bank figuresBank()
{
    bankgen::Bank bank;
    const int ohm = bank.addChapter(QStringLiteral("Ohm's Law"), 10);
    bank.addChapter(QStringLiteral("Road Signs"), 2);
    for (int i = 0; i < 7; ++i) {
        bankgen::Question &q = bank.questions[ohm + i];
        q.remember = QStringLiteral("X");
        q.x = i < 3 ? QStringLiteral("X") : QString();
        q.snoop = QStringLiteral("A");
    }
    bank.settings.lastChapter = QStringLiteral("Ohm's Law");
    bank.settings.correct = QStringLiteral("12");
    bank.settings.incorrect = QStringLiteral("8");
    bank.settings.score = QStringLiteral("60");
    bank.settings.count = QStringLiteral("20");
    bank.settings.total = QStringLiteral("4");
    bank.settings.balloon = QStringLiteral("03:15");
    bank.settings.date1 = QStringLiteral("Saturday, December 12, 2026");
    bank.settings.time1 = QStringLiteral("8:30:00 AM");
    return bank;
}

// A real click on the row of the list box that shows text.
void clickRow(platform::Form &w, QStringView list, const QString &text)
{
    auto *box = w.ctl<platform::ListBox>(list);
    QVERIFY(box);
    for (int row = 0; row < box->rowCount(); ++row) {
        if (box->cell(row, 0) != text)
            continue;
        const QRect item = box->visualItemRect(box->topLevelItem(row));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, item.center());
        return;
    }
    QFAIL(qPrintable("no row " + text));
}

void click(platform::Form &w, QStringView control)
{
    QWidget *widget = w.control(control);
    QVERIFY(widget && widget->isVisible() && widget->isEnabled());
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

class TestFigures : public QObject
{
    Q_OBJECT

    testing::PrintFixture m_print;
    testing::Doubles m_doubles{};

    testing::ProgramFixture &program() { return m_print.program(); }

    frmContents &contents(const testing::BankChange &change = {})
    {
        program().makeProgramFolder(figuresBank(), change);
        frmContents &home = form<frmContents>();
        home.show();
        return home;
    }

    // The statistics of choice as the bank holds them now, read by a connection of the test's own.
    contents::Statistics bankStatistics(const QString &choice)
    {
        data::Database db;
        if (!db.open(program().bankFile()))
            return {};
        return contents::readStatistics(db, choice);
    }

    // The table of contents shows the statistics the bank holds for its choice.
    void verifyShowsTheBanksStatistics(frmContents &home)
    {
        const contents::Statistics s = bankStatistics(home.text(u"txtK"));
        QVERIFY(s.error.isEmpty());
        QCOMPARE(home.text(u"staCount"), contents::statisticsText(home.text(u"txtChapter"), s));
        QStringList listed;
        for (const QString &row : testing::listRows(home, u"List2"))
            if (!row.isEmpty())
                listed.append(row);
        QCOMPARE(listed, s.wrongQuestions);
        QCOMPARE(home.text(u"txtN"), s.wrongText());
        QCOMPARE(home.text(u"txtUn"), s.unansweredText());
    }

    // The body texts of a page of the last job: everything but its frame.
    QStringList body(int page)
    {
        QStringList texts;
        for (const Drawn &d : m_print.record().onPage(page))
            if (d.kind == Drawn::Text && d.y != 20 && d.y != 730)
                texts.append(d.text);
        return texts;
    }

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init() { m_doubles = m_print.begin(); }
    void cleanup() { m_print.end(); }

    // ---- The statistics follow the study window's marker changes ----

    // With the table of contents beside the study window (after "Print Test
    // Results"), every marker change made in the study window shows in the
    // statistics at once, and the "Print" that follows prints those figures
    // above the list they count.
    void statisticsFollowTheStudyWindow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("wrongAfter");
        QTest::newRow("clear memory of this chapter (menu)")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter"
            << "0";
        QTest::newRow("clear memory of the bank (menu)")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase"
            << "0";
        QTest::newRow("clear memory (button)") << "cmdClearMemory"
                                               << "0";
        QTest::newRow("clear elephant memory (button)") << "cmdClearElephant"
                                                        << "3";
        QTest::newRow("clear question markers (menu)") << "ClearMarkers"
                                                       << "3";
        QTest::newRow("a right answer") << "right"
                                        << "2";
        QTest::newRow("a wrong answer") << "wrong"
                                        << "3";
        QTest::newRow("the wrongly answered question deleted") << "delete"
                                                               << "2";
    }
    void statisticsFollowTheStudyWindow()
    {
        QFETCH(QString, change);
        QFETCH(QString, wrongAfter);
        frmContents &home = contents();
        click(home, u"cmdPrint");
        frmMain *w = existing<frmMain>();
        QVERIFY(w && w->isVisible() && home.isVisible());
        QCOMPARE(w->rs.recordCount(), 3);
        QCOMPARE(home.text(u"txtN"), QStringLiteral("3"));

        if (change == "delete") {
            w->menuItem(u"QuestionsUnlockQuestions")->trigger();
            m_doubles.dialogs->answers.enqueue(true);
            click(*w, u"cmdDelete");
        } else if (change == "right" || change == "wrong") {
            const QString answer = w->text(u"txtAnswer");
            testing::clickRadio(*w, change == "right" ? answer : testing::wrongLetter(answer));
            click(*w, u"cmdAnswer2");
        } else if (w->control(change)) {
            // The memories box's buttons: their handler is the road.
            m_doubles.dialogs->answers.enqueue(true);
            w->press(change);
        } else {
            m_doubles.dialogs->answers.enqueue(true);
            QAction *item = w->menuItem(change);
            QVERIFY(item);
            item->trigger();
        }
        QVERIFY(testing::settle());
        QCOMPARE(program().cell("select count(*) from Questions where Chapter = 'Ohm''s Law' and X = 'X'"),
                 wrongAfter);
        verifyShowsTheBanksStatistics(home);
        QVERIFY(!home.text(u"staCount").contains(QRegularExpression("(^|\\D)-\\d")));

        // The wrong answers' report prints those figures above the list they count.
        m_print.printing().jobs.clear();
        click(home, u"cmdReport2");
        QCOMPARE(m_print.printing().jobs.size(), 1);
        const platform::SurfaceRecord &r = m_print.record();
        const contents::Statistics s = bankStatistics(w->text(u"txtK"));
        QStringList listed;
        for (int page = 1; page < r.pages; ++page)
            for (const QString &text : body(page))
                if (QRegularExpression("^\\d+\\) ").match(text).hasMatch())
                    listed.append(text.section(") ", 1));
        QCOMPARE(listed, s.wrongQuestions);
        QCOMPARE(testing::textLines(body(r.pages).join(CR)),
                 testing::textLines(contents::statisticsText(w->text(u"txtK"), s)));
        const QStringList pdf = testing::pdfPagesText(m_print.printing().jobs[0].file);
        QCOMPARE(pdf.size(), r.pages);
        // pdftotext lays blanks out by position; the recorded texts above keep them exactly.
        QVERIFY(pdf.last().simplified().contains(
            s.counts.wrong == 0 ? QStringLiteral("You have not answered any question incorrectly")
                                : s.wrongText() + " Incorrectly Answered Questions."));
    }

    // ---- No figure below zero; the three agree ----

    // Questions marked wrong after their markers were cleared, marked wrong
    // with no marker at all, or answered: the wrong, right and answered
    // figures add up, and nothing shown is negative.
    void figuresAgreeAndAreNeverNegative_data()
    {
        QTest::addColumn<QStringList>("markers"); // X/Remember of each question of Ohm's Law
        QTest::addColumn<QList<int>>("expected"); // wrong, right, answered, unanswered
        QTest::newRow("wrong after the marker clear")
            << QStringList{"X/R", "/R", "/R"} << QList<int>{1, 0, 1, 2};
        QTest::newRow("wrong, no marker") << QStringList{"X/", "/X", "/R"} << QList<int>{1, 1, 2, 1};
        QTest::newRow("more wrong than answered")
            << QStringList{"X/R", "x/R", "X/X", "/X"} << QList<int>{3, 1, 4, 0};
        QTest::newRow("plain") << QStringList{"X/X", "/X", "/X", "/R"} << QList<int>{1, 2, 3, 1};
    }
    void figuresAgreeAndAreNeverNegative()
    {
        QFETCH(QStringList, markers);
        QFETCH(QList<int>, expected);
        frmContents &home = contents([&](bankgen::Bank &bank) {
            bank.questions.clear();
            bank.addQuestions(QStringLiteral("Ohm's Law"), int(markers.size()));
            for (int i = 0; i < markers.size(); ++i) {
                bank.questions[i].x = markers[i].section('/', 0, 0);
                bank.questions[i].remember = markers[i].section('/', 1, 1);
            }
        });
        QCOMPARE(home.text(u"txtK"), QStringLiteral("Ohm's Law"));
        QCOMPARE(home.text(u"txtN"), QString::number(expected[0]));
        QCOMPARE(home.text(u"txtTC"), QString::number(expected[1]));
        QCOMPARE(home.text(u"txtCC"), QString::number(expected[2]));
        QCOMPARE(home.text(u"txtUn"), QString::number(expected[3]));
        const QString text = home.text(u"staCount");
        QVERIFY2(text.contains(QString::number(expected[1]) + "  Correctly Answered Questions."),
                 qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression("(^|\\D)-\\d")), qPrintable(text));
        const int percent = home.text(u"txtXX").toInt();
        QVERIFY(percent >= 0 && percent <= 100);
    }

    // ---- The report roads keep the stored last test ----

    // "Print Test Results" and "Print", printed or cancelled, each followed by
    // Exit: the visit they opened answered nothing, and the stored last test
    // stays as it was. The results report goes on from the stored last test.
    void reportRoadsKeepTheStoredLastTest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("printed");
        QTest::newRow("Print Test Results") << "cmdPrint" << true;
        QTest::newRow("Print Test Results, cancelled") << "cmdPrint" << false;
        QTest::newRow("Print") << "cmdReport2" << true;
        QTest::newRow("Print, cancelled") << "cmdReport2" << false;
    }
    void reportRoadsKeepTheStoredLastTest()
    {
        QFETCH(QString, button);
        QFETCH(bool, printed);
        frmContents &home = contents();
        const QStringList stored = program().rows(kSettings);
        for (int round = 0; round < 2; ++round) {
            if (!printed)
                m_print.printing().answers.enqueue(false);
            click(home, button);
            frmMain *w = existing<frmMain>();
            QVERIFY(w);
            if (button == "cmdPrint") {
                QCOMPARE(QStringList({w->text(u"txtCorrect"), w->text(u"txtIncorrect"), w->text(u"txtScore"),
                                      w->text(u"txtCount1")}),
                         QStringList({"12", "8", "60", "20"}));
            }
            w->activateWindow();
            click(*w, u"cmdExit");
            QVERIFY(testing::settle());
            QVERIFY(!existing<frmMain>());
            QCOMPARE(program().rows(kSettings), stored);
            QVERIFY(home.isVisible());
            QCOMPARE(home.text(u"txtCount"), QStringLiteral("20"));
        }
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // After the results report the visit goes on from the stored last test:
    // an answer given then is counted onto it, and Exit stores the sum.
    void answerAfterTheResultsReportIsCountedOntoTheLastTest()
    {
        frmContents &home = contents();
        click(home, u"cmdPrint");
        frmMain *w = existing<frmMain>();
        QVERIFY(w);
        testing::clickRadio(*w, w->text(u"txtAnswer"));
        click(*w, u"cmdAnswer2");
        QCOMPARE(w->text(u"txtCorrect"), QStringLiteral("13"));
        click(*w, u"cmdExit");
        QVERIFY(testing::settle());
        QCOMPARE(program().cell("select Correct || '/' || Incorrect || '/' || Count from Settings1"),
                 QStringLiteral("13/8/21"));
    }

    // The chapter chosen in the list is the chapter Load Chapter opens, also
    // after a "Print" whose dialog was cancelled, and that Print's visit does
    // not replace the stored last test. Twice: the second time the chapter
    // chosen is the one the first visit left as the last test's.
    void cancelledPrintThenLoadChapterOpensTheChosenChapter()
    {
        frmContents &home = contents();
        const QList<QPair<QString, int>> chosen{{QStringLiteral("Road Signs"), 2},
                                                {QStringLiteral("Ohm's Law"), 10}};
        for (const auto &[chapter, questions] : chosen) {
            const QStringList stored = program().rows(kSettings);
            home.activateWindow();
            clickRow(home, u"List1", chapter);
            QCOMPARE(home.text(u"txtK"), chapter);
            m_print.printing().answers.enqueue(false);
            click(home, u"cmdReport2");
            QVERIFY(m_print.printing().jobs.isEmpty());
            QVERIFY(existing<frmMain>());
            QCOMPARE(home.text(u"txtK"), chapter);
            QCOMPARE(home.text(u"txtChapter"), chapter);
            home.activateWindow();
            click(home, u"cmdLoadChapter");
            QVERIFY(testing::settle());
            frmMain *w = existing<frmMain>();
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->text(u"txtK"), chapter);
            QCOMPARE(w->rs.recordCount(), questions);
            QCOMPARE(w->text(u"txtCount"), QString::number(questions));
            QCOMPARE(w->text(u"txtQuestion"), "Question 1 of " + chapter);
            QCOMPARE(program().rows(kSettings), stored);
            // This visit is a test of its own: its Exit stores it.
            w->activateWindow();
            click(*w, u"cmdExit");
            QVERIFY(testing::settle());
            QCOMPARE(program().cell("select Chapter from Settings1"), chapter);
        }
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // ---- Leaving with the bank held ----

    // Load Chapter on another chapter beside the open study window, with the bank
    // held: the window open now stays, and the busy bank is told once per click.
    void loadChapterOnAHeldBankKeepsTheOpenWindow()
    {
        frmContents &home = contents();
        home.QVR1D.setBusyTimeout(20);
        frmMain *w = testing::studyChapter(home, QStringLiteral("Road Signs"));
        QVERIFY(w);
        home.show();
        testing::chooseChapter(home, QStringLiteral("Ohm's Law"));
        QVERIFY(w->isControlEnabled(u"cmdExit"));
        m_doubles.dialogs->notices.clear();

        testing::BusyBank busy;
        QVERIFY(busy.hold(program().bankFile(), home.QVR1D, testing::BusyBank::Lock::Exclusive));
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(home.control(u"cmdLoadChapter"), Qt::LeftButton);
        QVERIFY(testing::settle());
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 2); // one per click
        for (const QString &told : std::as_const(m_doubles.dialogs->notices))
            QVERIFY2(told.startsWith("The questions could not be read: "), qPrintable(told));
        QCOMPARE(existing<frmMain>(), w);
        QCOMPARE(w->text(u"txtChapter"), QStringLiteral("Road Signs"));
    }

    // A visit whose Exit the bank refused, left without storing it: the one
    // question of the Exit told the student the bank is held; the table of
    // contents says in its statistics box that they could not be read, instead
    // of showing the old ones with no word, and brings no second notice.
    void leavingWhileTheBankIsHeldTellsTheStatistics()
    {
        frmContents &home = contents();
        home.QVR1D.setBusyTimeout(20);
        frmMain *w = testing::studyChapter(home, QStringLiteral("Road Signs"));
        QVERIFY(w && !home.isVisible());
        testing::clickRadio(*w, testing::wrongLetter(w->text(u"txtAnswer")));
        click(*w, u"cmdAnswer2");
        QCOMPARE(program().cell("select X from Questions where Chapter = 'Road Signs' and QNUM = '1'"), "X");
        const QString shown = home.text(u"staCount");

        testing::BusyBank busy;
        QVERIFY(busy.hold(program().bankFile(), w->QVR1D, testing::BusyBank::Lock::Exclusive));
        m_doubles.dialogs->answers.enqueue(true); // leave without storing
        click(*w, u"cmdExit");
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmMain>());
        QVERIFY(home.isVisible());
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        QVERIFY(m_doubles.dialogs->confirms[0].startsWith("This test was not stored: "));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QVERIFY2(home.text(u"staCount").startsWith("The statistics of Road Signs could not be read: "),
                 qPrintable(home.text(u"staCount")));
        QVERIFY(home.text(u"staCount") != shown);

        // Once the bank is free, the next look at them shows the answer.
        busy.release();
        testing::chooseChapter(home, QStringLiteral("Ohm's Law"));
        testing::chooseChapter(home, QStringLiteral("Road Signs"));
        verifyShowsTheBanksStatistics(home);
        QCOMPARE(home.text(u"txtN"), QStringLiteral("1"));
    }

    // The last test the bank refuses to give is told, and the one shown stays
    // with the choice, never replaced by empty fields.
    void refusedLastTestKeepsTheOneShown()
    {
        frmContents &home = contents();
        testing::chooseChapter(home, QStringLiteral("Road Signs"));
        const QString shown = home.text(u"staScores2");
        testing::BusyBank busy;
        QVERIFY(busy.hold(program().bankFile(), home.QVR1D, testing::BusyBank::Lock::Exclusive));
        home.GetScore();
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith("The last test could not be read: "),
                 qPrintable(m_doubles.dialogs->notices[0]));
        QCOMPARE(home.text(u"staScores2"), shown);
        QCOMPARE(home.text(u"txtChapterLook"), QStringLiteral("Ohm's Law"));
        QCOMPARE(home.text(u"txtCount"), QStringLiteral("20"));
        QCOMPARE(home.text(u"txtK"), QStringLiteral("Road Signs"));
    }

    // ---- The settings row ----

    // Settings written into a bank that lost its settings row are told as not
    // stored, with the reason; nothing pretends they were kept.
    void settingsWithoutTheirRowAreToldNotStored()
    {
        frmContents &home = contents();
        {
            data::Database other;
            QVERIFY(other.open(program().bankFile()));
            QVERIFY(other.executeWithoutPremise(QStringLiteral("delete from Settings1")));
        }
        auto *skins = home.ctl<platform::ComboBox>(u"cmbSkin");
        QVERIFY(skins);
        skins->setCurrentIndex(skins->findText(QStringLiteral("Fire")));
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The skin choice was not stored: " + QString::fromLatin1(data::kNoSettingsRow)});
        QCOMPARE(program().cell("select count(*) from Settings1"), QStringLiteral("0"));

        data::Database db;
        QVERIFY(db.open(program().bankFile()));
        QString error;
        QVERIFY(!data::storeSettings(db, {{QStringLiteral("fontmain"), QStringLiteral("Serif")}},
                                     data::Premise::notNeeded(), &error));
        QCOMPARE(error, QString::fromLatin1(data::kNoSettingsRow));
    }

    // A study window opened on a bank that lost its settings row (another program
    // deleted it after the start) studies with a new bank's settings and says so
    // once; one already open when the row goes keeps the settings it shows. Either
    // way, what it then stores is told as not stored.
    void studyWindowWithoutItsSettingsRow_data()
    {
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("row deleted before the window opens") << false;
        QTest::newRow("row deleted while the window is open") << true;
    }
    void studyWindowWithoutItsSettingsRow()
    {
        QFETCH(bool, whileOpen);
        frmContents &home = contents([](bankgen::Bank &b) {
            b.settings.state = QStringLiteral("Turbo-Answer");
            b.settings.fontmain = QStringLiteral("Serif");
            b.settings.fontbold = QStringLiteral("14");
        });
        const auto deleteRow = [this] {
            testing::verifyOtherWrites(QStringLiteral("foreign"), program().bankFile(),
                                       QStringLiteral("delete from Settings1"));
        };
        if (!whileOpen)
            deleteRow();
        frmMain *w = testing::studyChapter(home, QStringLiteral("Road Signs"));
        QVERIFY(w);
        QVERIFY(testing::settle());
        if (whileOpen) {
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
            deleteRow();
            // New reads the typeface and size again.
            w->menuItem(u"QuestionsUnlockQuestions")->trigger();
            click(*w, u"cmdNew");
            QVERIFY(testing::settle());
        }

        const QString mode = whileOpen ? QStringLiteral("Turbo-Answer") : QStringLiteral("Use Answer Button");
        QCOMPARE(w->text(u"txtOption").trimmed(), mode);
        QCOMPARE(w->ownVisible(u"cmdAnswer2"), !whileOpen);
        QVERIFY(!w->ownVisible(u"cmdCheat"));
        QCOMPARE(w->text(u"txtFont"), whileOpen ? QStringLiteral("Serif") : QStringLiteral("System"));
        QCOMPARE(w->text(u"txtFontSize"), whileOpen ? QStringLiteral("14") : QStringLiteral("0"));
        QCOMPARE(w->ctl<QWidget>(u"txtQuestion")->font().pixelSize(),
                 whileOpen ? 14 : platform::kSystemPixelSize);
        const QStringList told =
            whileOpen ? QStringList()
                      : QStringList{platform::notReadText(
                            QStringLiteral("The settings"),
                            QString::fromLatin1(data::kNoSettingsRow) +
                                QStringLiteral("  Meanwhile the settings of a new bank are used."))};
        QCOMPARE(m_doubles.dialogs->notices, told);

        m_doubles.dialogs->notices.clear();
        click(*w, u"lblFont");
        w->press(u"cmdOk");
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"The typeface, size and colour were not stored: " +
                                                         QString::fromLatin1(data::kNoSettingsRow)});
        QCOMPARE(program().cell("select count(*) from Settings1"), QStringLiteral("0"));
    }

    // ---- Figures that add up ----

    // Every question is answered or unanswered, in every chapter: after a copy
    // made by the study window's Copy to Chapter (its destination typed
    // loosely, which the panel then names and counts as the bank spells it),
    // after a new question saved there and after a merge in the table of contents.
    void statisticsAddUpAfterCopySaveAndMerge()
    {
        frmContents &home = contents();
        frmMain *w = testing::studyChapter(home, QStringLiteral("Ohm's Law"));
        QVERIFY(w);
        auto verifySums = [&](const QString &step) {
            for (const QString &choice :
                 program().rows("select Chapter from Chapters") + QStringList{QStringLiteral("All")}) {
                const contents::Statistics s = bankStatistics(choice);
                QVERIFY(s.error.isEmpty());
                QVERIFY2(s.counts.answered + s.counts.unanswered == s.choiceCount(),
                         qPrintable(step + ", " + choice));
            }
        };
        verifySums("before");

        QTest::mouseClick(w->control(u"cmdTransfer"), Qt::LeftButton);
        QWidget *target = w->control(u"txtSelectChapter");
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyClicks(target, QStringLiteral("  road SIGNS "));
        w->setControlEnabled(u"cmdAdd", true); // "Add" waits for a first choice in the list
        QTest::mouseClick(w->control(u"cmdAdd"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(program().cell("select Chapter || ':' || Remember from Questions order by ID desc limit 1"),
                 QStringLiteral("Road Signs:R"));
        QCOMPARE(w->text(u"txtSelectChapter"), QStringLiteral("Road Signs"));
        QCOMPARE(w->text(u"txtQuestionCount"), QStringLiteral("3"));
        QCOMPARE(w->text(u"txtDatabaseCount"), program().cell("select count(*) from Questions"));
        verifySums("Copy to Chapter");

        QAction *unlock = w->menuItem(u"QuestionsUnlockQuestions");
        QVERIFY(unlock);
        unlock->trigger();
        QTest::mouseClick(w->control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w->control(u"txtQuestion"), QStringLiteral("A new one"));
        QTest::keyClicks(w->control(u"txtAnswer"), QStringLiteral("C"));
        QTest::mouseClick(w->control(u"cmdSave"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(program().cell("select Remember from Questions where Question = 'A new one'"),
                 QStringLiteral("R"));
        verifySums("Save");

        QTest::mouseClick(w->control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QVERIFY(home.isVisible());
        testing::chooseChapter(home, QStringLiteral("Road Signs"));
        home.press(u"cmdMerge");
        home.setText(u"txtRename", QStringLiteral("Ohm's Law"));
        m_doubles.dialogs->answers.enqueue(true);
        home.press(u"cmdRename");
        QCOMPARE(program().cell("select count(*) from Questions where Chapter = 'Road Signs'"),
                 QStringLiteral("0"));
        verifySums("Merge");
        verifyShowsTheBanksStatistics(home);
    }

    // Every write of the settings row says the same plain thing for the same
    // cause, once per action: a bank without the row, and a bank another
    // program holds (with the advice to try again).
    void everySettingsWriteTellsItsCauseOnce_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("what"); // with its verb
        QTest::addColumn<bool>("held");    // else the row is missing
        const struct
        {
            const char *write, *what;
        } writes[] = {
            {"answer mode", "The answer mode was"},
            {"last test", "This test was"},
            {"typeface", "The typeface, size and colour were"},
            {"skin", "The skin choice was"},
            {"print settings", "The typeface and sizes were"},
        };
        for (const auto &w : writes) {
            QTest::addRow("%s, no settings row", w.write) << w.write << w.what << false;
            QTest::addRow("%s, bank held", w.write) << w.write << w.what << true;
        }
    }
    void everySettingsWriteTellsItsCauseOnce()
    {
        QFETCH(QString, write);
        QFETCH(QString, what);
        QFETCH(bool, held);
        frmContents &home = contents();
        const bool study = write != "skin" && write != "print settings";
        frmMain *w = nullptr;
        frmBuild *printing = nullptr;
        if (study) {
            w = testing::studyChapter(home, QStringLiteral("Road Signs"));
            QVERIFY(w);
        } else if (write == "print settings") {
            home.press(u"cmdLoadChapter");
            printing = &form<frmBuild>();
            printing->show();
        }
        data::Database &connection = study ? w->QVR1D : printing ? printing->QVR1D : home.QVR1D;
        QVERIFY(testing::settle());
        m_doubles.dialogs->notices.clear();
        m_doubles.dialogs->confirms.clear();
        const QStringList settingsBefore = program().rows(kSettings);

        testing::BusyBank busy;
        if (held) {
            QVERIFY(busy.hold(program().bankFile(), connection));
        } else {
            data::Database other;
            QVERIFY(other.open(program().bankFile()));
            QVERIFY(other.executeWithoutPremise(QStringLiteral("delete from Settings1")));
        }
        if (write == "answer mode") {
            QAction *turbo = w->menuItem(u"OptionsTurboAnswer");
            QVERIFY(turbo);
            turbo->trigger();
        } else if (write == "last test") {
            m_doubles.dialogs->answers.enqueue(true); // leave without storing it
            QTest::mouseClick(w->control(u"cmdExit"), Qt::LeftButton);
        } else if (write == "typeface") {
            w->press(u"cmdOk");
        } else if (write == "skin") {
            auto *skins = home.ctl<platform::ComboBox>(u"cmbSkin");
            skins->setCurrentIndex(skins->findText(QStringLiteral("Fire")));
        } else {
            printing->press(u"cmdChange");
        }
        QVERIFY(testing::settle());
        busy.release();

        // One notice, or for the test one question whether to leave without it.
        const QStringList told = m_doubles.dialogs->notices + m_doubles.dialogs->confirms;
        QCOMPARE(told.size(), 1);
        if (held) {
            QVERIFY2(told.first().startsWith(what + " not stored: database is locked"),
                     qPrintable(told.first()));
            QVERIFY2(told.first().contains(
                         "Another program is using the question bank; please try again in a moment."),
                     qPrintable(told.first()));
        } else {
            QVERIFY2(
                told.first().startsWith(what + " not stored: " + QString::fromLatin1(data::kNoSettingsRow)),
                qPrintable(told.first()));
        }
        if (held)
            QCOMPARE(program().rows(kSettings), settingsBefore);
        else
            QCOMPARE(program().cell("select count(*) from Settings1"), QStringLiteral("0"));
        if (write == "answer mode") // a mode not stored is not shown either
            QCOMPARE(w->text(u"txtOption").trimmed(), QStringLiteral("Use Answer Button"));
    }

    // Showing the stored skin again (the opening, the return from the study
    // window) stores nothing; a choice stores it once.
    void onlyAChosenSkinIsStored()
    {
        frmContents &home = contents();
        QCOMPARE(home.text(u"cmbSkin"), QStringLiteral("Tessarine 2"));
        {
            // Another program holds the bank: a store would be refused and told.
            testing::BusyBank busy;
            QVERIFY(busy.hold(program().bankFile(), home.QVR1D, testing::BusyBank::Lock::Write));
            home.GetScore();
            QCOMPARE(m_doubles.dialogs->notices, QStringList());
        }
        auto *skins = home.ctl<platform::ComboBox>(u"cmbSkin");
        skins->setCurrentIndex(skins->findText(QStringLiteral("Fire")));
        QCOMPARE(program().cell("select skin from Settings1"), QStringLiteral("Fire"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // A bank damaged in its chapter list, or holding the settings twice, is
    // dealt with at the start: damage ends it as damage of the bank (never
    // blamed on the skin), two settings rows are mended to the first one.
    void startTellsDamagedChaptersAndMendsTwoSettingsRows_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::newRow("pages of Chapters damaged") << "damaged";
        QTest::newRow("two settings rows") << "two rows";
    }
    void startTellsDamagedChaptersAndMendsTwoSettingsRows()
    {
        QFETCH(QString, bank);
        const QString file = program().makeProgramFolder(figuresBank());
        if (bank == "damaged") {
            QVERIFY(testing::damageTablePages(file, "Chapters"));
        } else {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.executeWithoutPremise(QStringLiteral(
                "insert into Settings1 (skin, Chapter, Correct) values ('Fire', 'Road Signs', '99')")));
        }
        QTest::mouseClick(form<frmSplash>().control(u"cmdLaunch"), Qt::LeftButton);
        if (bank == "damaged") {
            QTRY_VERIFY(!program().quits().isEmpty());
            QCOMPARE(m_doubles.dialogs->notices,
                     QStringList{"Cannot open the database.  Aborting." + CR +
                                 "The question bank QVR1D.rsd is damaged: part of it cannot be read.  Put a "
                                 "backup copy of QVR1D.rsd in its place and start again."});
            QCOMPARE(program().quits(), QList<int>{1});
            return;
        }
        QTRY_VERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The question bank has been repaired:" + CR +
                             "The settings were stored 2 times; the first, which the program uses, has been "
                             "kept and the others removed."});
        QCOMPARE(program().rows("select skin, Chapter, Correct from Settings1"),
                 QStringList{"Tessarine 2|Ohm's Law|12"});
        QCOMPARE(program().quits(), QList<int>{});
    }

    // A chapter list the bank refuses to a window opened after the start is told
    // as damage, not shown as a bank without chapters.
    void damagedChapterListIsToldAsDamage()
    {
        const QString file = program().makeProgramFolder(figuresBank());
        QVERIFY(testing::damageTablePages(file, "Chapters"));
        frmContents &home = form<frmContents>();
        QVERIFY(!m_doubles.dialogs->notices.isEmpty());
        QVERIFY2(m_doubles.dialogs->notices.first().startsWith("The chapter list could not be read: "),
                 qPrintable(m_doubles.dialogs->notices.first()));
        for (const QString &notice : m_doubles.dialogs->notices)
            QVERIFY2(!notice.contains("skin"), qPrintable(notice));
        Q_UNUSED(home);
    }

    // ---- Last Session Information ----

    // A chapter name of hundreds of characters keeps its row: each value stays
    // beside its caption, the name is cut short there and shown whole in the
    // tool tip of its row.
    void longChapterNameKeepsEveryValueOnItsRow()
    {
        const QString name = QStringLiteral("Electrical Safety ").repeated(20).trimmed();
        frmContents &home = contents([&](bankgen::Bank &bank) {
            bank.addChapter(name, 1);
            bank.settings.lastChapter = name;
        });
        auto *values = qobject_cast<ReturnLabel *>(home.control(u"staScores2"));
        auto *captions = qobject_cast<ReturnLabel *>(home.control(u"staScores"));
        QVERIFY(values && captions);
        QVERIFY(values->oneRowPerLine() && captions->oneRowPerLine());
        QCOMPARE(testing::textLines(values->text()).size(), 8);
        QCOMPARE(testing::textLines(values->text()).first(), name);
        QCOMPARE(values->cutLines(), QStringList{name});
        QCOMPARE(captions->cutLines(), QStringList());

        // The tool tip over the first row is the whole name; over the date's row there is none.
        const int row = values->height() / 8;
        QHelpEvent first(QEvent::ToolTip, QPoint(10, row / 2), values->mapToGlobal(QPoint(10, row / 2)));
        QApplication::sendEvent(values, &first);
        QTRY_COMPARE(QToolTip::text(), name);
        QHelpEvent second(QEvent::ToolTip, QPoint(10, row + row / 2),
                          values->mapToGlobal(QPoint(10, row + row / 2)));
        QApplication::sendEvent(values, &second);
        QTRY_VERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
    }
};

STUDIARY_TEST_MAIN(TestFigures)
#include "test_figures.moc"
