// The roads that put another set in the study window, seen from the visit:
// a set that comes up empty ends the visit as Exit does, a read the bank
// refuses is told as busy and leaves the window as it was, the chapter box
// keeps the result it resets and reads the student's choice even after another
// connection committed, and Exit stores a question Resume finds again.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "study/set_rules.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/visit_probe.h"
#include "support/window_test.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidgetItem>

using namespace platform;

namespace {

// "Alpha" (6 questions) and "Beta" (4) of level 1, "Twos" (3) of level 2; no
// question answered wrongly, none in the Elephant Memory.
bankgen::Bank roadsBank()
{
    // Three chapters added in this order give 6 + 4 + 3 = 13 questions; tests below rely on the 13
    // for the whole bank and the 6 for Alpha.
    bankgen::Bank bank;
    bank.addChapter(QStringLiteral("Alpha"), 6);
    bank.addChapter(QStringLiteral("Beta"), 4);
    // The value addChapter returns is used as the first index of the loop below. Twos must stay
    // the last chapter added so that the loop from that index to the end touches only its
    // questions.
    const int twos = bank.addChapter(QStringLiteral("Twos"), 3);
    for (int i = twos; i < bank.questions.size(); ++i)
        bank.questions[i].ff = QStringLiteral("2");
    // The bank's last chapter is set to Alpha.
    bank.settings.lastChapter = QStringLiteral("Alpha");
    return bank;
}

// Converted once so every comparison with the dialog double's notices and confirms uses the same
// text.
const QString kNoIncorrect = QString::fromLatin1(study::sets::kNoIncorrect);

// The item of the study window's menu bar chosen with the mouse: its menu
// opened from the bar, then the item clicked.
void chooseMenuItem(frmMain &w, const QString &item)
{
    // Fails at once if the window has no action of that name, printing the name that was asked
    // for.
    QAction *action = w.menuItem(item);
    QVERIFY2(action, qPrintable(item));
    QMenuBar *bar = w.menuBar();
    // A guarded pointer, because choosing an item can end the visit and destroy the window
    // together with its menus; the pointer then turns null instead of dangling.
    QPointer<QMenu> menu;
    // If more than one menu holds the action, the last one found is the one opened.
    for (QMenu *m : bar->findChildren<QMenu *>())
        if (m->actions().contains(action))
            menu = m;
    QVERIFY(menu);
    // Clicks the centre of the menu's own title in the bar, as the mouse would, rather than
    // triggering the action directly.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    const QPoint at = menu->actionGeometry(action).center();
    // The item must lie inside the opened menu's rectangle, or the click below would land outside
    // it.
    QVERIFY(menu->rect().contains(at));
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    // Either the menu closed after the click, or it was destroyed with the window; both count as
    // the item having been taken.
    QTRY_VERIFY(!menu || !menu->isVisible());
}

// A road named "menu:<item>", "key:<letter>" (with Ctrl) or "press:<button>".
void take(frmMain &w, const QString &road)
{
    // The text after the first colon, for example "I" for "key:I" or "cmdResume3" for
    // "press:cmdResume3".
    const QString what = road.section(QLatin1Char(':'), 1);
    if (road.startsWith(QLatin1String("menu:"))) {
        chooseMenuItem(w, what);
    } else if (road.startsWith(QLatin1String("key:"))) {
        // The shortcut reaches the window only while it is the active one, so the key is sent only
        // after activation is confirmed.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Letter keys are consecutive from Qt::Key_A, so "I" gives Key_A + 8, which is Key_I. Only
        // upper-case letters map this way.
        QTest::keyClick(&w, Qt::Key(Qt::Key_A + (what.at(0).unicode() - 'A')), Qt::ControlModifier);
    } else if (road.startsWith(QLatin1String("press:"))) {
        w.press(what);
    } else {
        // Roads such as "random:1", "multi", "search", "box" and "resume" are handled by the test
        // itself and never reach this point.
        QFAIL(qPrintable("unknown road " + road));
    }
}

} // namespace

class TestSetRoads : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open(const QString &chapter)
    {
        // Every test writes a fresh program folder with the roads bank, so no stored result
        // carries over from an earlier test.
        m_program.makeProgramFolder(roadsBank());
        return testing::openStudyWindow(chapter);
    }

    // Questions 1 and 2 answered rightly; the visit stands on question 2.
    static void twoAnswers(frmMain &w)
    {
        // The next question is taken only before the second answer, so the visit ends standing on
        // question 2 with both answers counted.
        for (int n = 1; n <= 2; ++n) {
            if (n > 1)
                testing::nextQuestion(w);
            // Clicks the radio button whose text equals txtAnswer's text, so each answer is a
            // right one.
            testing::clickRadio(w, w.text(u"txtAnswer"));
            w.press(u"cmdAnswer2");
        }
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("2"));
    }

    QStringList lastTest() const
    {
        // One row with the columns joined by '|'. After twoAnswers it reads
        // "2|0|100|2|2|<chapter>": two correct, none incorrect, score 100, count 2, then Total and
        // Chapter.
        return m_program.rows("select Correct, Incorrect, Score, Count, Total, Chapter from Settings1");
    }
    // Two after twoAnswers. It drops to zero once the visit's result has been stored and reset.
    QString countedMarks() const { return m_program.cell("select count(*) from Mark where XX <> ''"); }

    // The table of contents shows the visit just left: its last session and statistics.
    void verifyContentsShowsTheVisit(const QString &chapter)
    {
        // The contents window's statistics must show the two answers just given.
        frmContents &contents = form<frmContents>();
        QVERIFY(contents.isVisible());
        QCOMPARE(contents.text(u"txtCount"), QStringLiteral("2"));
        QCOMPARE(contents.text(u"txtChapterLook"), chapter);
        QCOMPARE(contents.text(u"txtK"), chapter);
        QVERIFY2(contents.text(u"staCount").contains(QLatin1String("2  Total Questions Answered.")),
                 qPrintable(contents.text(u"staCount")));
    }

private slots:
    // ---- A set that comes up empty ends the visit as Exit does ----

    void emptySetKeepsTheVisit_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("notice");
        // Twos holds only level-2 questions and Alpha none, so each level filter finds nothing in
        // the chapter the row opens.
        QTest::newRow("level 1 filter") << "Twos"
                                        << "menu:QuestionsDisplayLevel1QuestionsOnly"
                                        << "THERE ARE NO LEVEL 1 QUESTIONS.";
        QTest::newRow("level 2 filter") << "Alpha"
                                        << "menu:QuestionsDisplayLevel2QuestionsOnly"
                                        << "THERE ARE NO LEVEL 2 QUESTIONS.";
        // roadsBank has no wrong answers and nothing in the Elephant Memory, so every one of the
        // remaining four roads comes up empty, whatever the chapter.
        QTest::newRow("wrong answers of the chapter, Ctrl+I") << "Alpha"
                                                              << "key:I" << kNoIncorrect;
        QTest::newRow("wrong answers of the bank")
            << "Beta"
            << "menu:QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase" << kNoIncorrect;
        QTest::newRow("Elephant drill of the chapter")
            << "Alpha"
            << "menu:QuestionsDrillQuestionsSavedInElephantModeCurrentChapter" << kNoIncorrect;
        QTest::newRow("Elephant drill of the bank, Ctrl+E") << "Twos"
                                                            << "key:E" << kNoIncorrect;
    }
    void emptySetKeepsTheVisit()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, road);
        QFETCH(QString, notice);
        frmMain &w = open(chapter);
        twoAnswers(w);
        // Precondition: both answers are recorded before the road is taken.
        QCOMPARE(countedMarks(), QStringLiteral("2"));

        take(w, road);

        // Exactly one notice, and its text must match the road's own text.
        QCOMPARE(m_doubles.dialogs->notices, QStringList{notice});
        // Polled, because the window closes after the notice rather than within the road's call.
        QTRY_COMPARE(existing<frmMain>(), nullptr);
        // Stored on the question the student stood on.
        QCOMPARE(lastTest(), QStringList{"2|0|100|2|2|" + chapter});
        // Zero after the store shows that the visit was stored and reset, the way Exit does it.
        QCOMPARE(countedMarks(), QStringLiteral("0"));
        verifyContentsShowsTheVisit(chapter);
    }

    // The table of contents' review buttons open the study window anew, after
    // the Exit of the window open before: that visit stays the last test.
    void emptyReviewButtonKeepsTheStoredVisit()
    {
        // No study window is opened yet. The visit is started from the contents window so that its
        // review buttons are the road taken.
        m_program.makeProgramFolder(roadsBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        frmMain *w = testing::studyChapter(contents, QStringLiteral("Alpha"));
        QVERIFY(w);
        twoAnswers(*w);
        // The contents window is shown again so that the click on its review button reaches a
        // visible window.
        contents.show();

        QTest::mouseClick(contents.control(u"cmdMistakes"), Qt::LeftButton);

        // The bank has no wrong answers, so the review set is empty. The earlier visit must have
        // been stored by then (2|0|100|2|2|Alpha).
        QCOMPARE(m_doubles.dialogs->notices, QStringList{kNoIncorrect});
        QTRY_COMPARE(existing<frmMain>(), nullptr);
        QCOMPARE(lastTest(), QStringList{"2|0|100|2|2|Alpha"});
        QCOMPARE(countedMarks(), QStringLiteral("0"));
        verifyContentsShowsTheVisit(QStringLiteral("Alpha"));
    }

    // The visit cannot be stored: Exit's question, and No (the default) keeps
    // the window on the set it had.
    void emptySetWhileWritesAreHeld()
    {
        frmMain &w = open(QStringLiteral("Alpha"));
        twoAnswers(w);
        const QStringList before = lastTest();
        testing::BusyBank busy;
        // Only writes are held, so the set can still be read and found empty, but the visit cannot
        // be stored.
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Write));

        take(w, QStringLiteral("menu:QuestionsDisplayLevel2QuestionsOnly"));
        // Released only after the road, so the store failed while the hold was in place.
        busy.release();

        QCOMPARE(m_doubles.dialogs->notices, QStringList{"THERE ARE NO LEVEL 2 QUESTIONS."});
        // Exactly one confirmation. No answer is queued, so it gets the double's default, which
        // keeps the window open.
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        QVERIFY(m_doubles.dialogs->confirms.first().startsWith(QLatin1String("This test was not stored: ")));
        QVERIFY(testing::settle());
        // The same window survives, still on question 2 of Alpha's six, with its count and the
        // stored last test unchanged.
        QCOMPARE(existing<frmMain>(), &w);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Alpha"));
        QCOMPARE(w.rs.recordCount(), 6);
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("2"));
        QCOMPARE(lastTest(), before);
    }

    // ---- A read the bank refuses is told as busy; the window stays as it was ----

    void refusedReadKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("road");
        // Nineteen roads. Entries like "random:1", "multi", "search", "box" and "resume" are
        // dispatched by the test, while the rest go through take.
        const char *roads[][2] = {
            {"level 1 filter", "menu:QuestionsDisplayLevel1QuestionsOnly"},
            {"level 2 filter", "menu:QuestionsDisplayLevel2QuestionsOnly"},
            {"both levels", "menu:QuestionsResetToDisplayBothLevels"},
            {"order", "menu:QuestionsOrderQuestions"},
            {"shuffle", "menu:QuestionsRamdomizeQuestions"},
            {"wrong answers of the chapter, Ctrl+I", "key:I"},
            {"wrong answers of the bank",
             "menu:QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase"},
            {"Elephant drill of the chapter",
             "menu:QuestionsDrillQuestionsSavedInElephantModeCurrentChapter"},
            {"Elephant drill of the bank, Ctrl+E", "key:E"},
            {"Reload These Questions Only", "press:cmdResume3"},
            {"unanswered questions", "press:cmdUnanswered"},
            {"Load Elephant", "press:cmdElephant"},
            {"random test of the chapter", "random:1"},
            {"random test of the bank", "random:2"},
            {"multi-chapter test", "multi"},
            {"multi-chapter builder opened", "menu:RandomMultiple"},
            {"search", "search"},
            {"chapter box", "box"},
            {"Resume Test", "resume"},
        };
        // Each pair becomes one data row: its name is the row title and its road the single
        // column.
        for (const auto &[name, road] : roads)
            QTest::newRow(name) << QString::fromLatin1(road);
    }
    void refusedReadKeepsTheWindow()
    {
        QFETCH(QString, road);
        frmMain &w = open(QStringLiteral("Alpha"));
        twoAnswers(w);
        // The multi-chapter builder is filled in before the bank is locked, so only the click on
        // cmdCreate meets the lock.
        if (road == QLatin1String("multi")) {
            chooseMenuItem(w, QStringLiteral("RandomMultiple"));
            testing::doubleClickListRow(w, u"List11", QStringLiteral("Beta"));
            w.setText(u"txtNum", QStringLiteral("3"));
        }
        // Snapshot of what must still show after the refused read.
        const QString question = w.text(u"txtQuestion");
        const QString id = w.rs.field(QStringLiteral("ID"));
        const QStringList before = lastTest();
        testing::BusyBank busy;
        // An exclusive hold, unlike the write holds elsewhere, so the bank refuses even reads.
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));

        if (road.startsWith(QLatin1String("random:"))) {
            // As the count prompt hands the count over.
            w.takeRandomCount(QStringLiteral("3"));
            // A "random:1" row studies the chapter and a "random:2" row the whole bank.
            road.endsWith(QLatin1Char('1')) ? w.CallRandomChapter() : w.CallRandomAll();
        } else if (road == QLatin1String("multi")) {
            QTest::mouseClick(w.control(u"cmdCreate"), Qt::LeftButton);
        } else if (road == QLatin1String("search")) {
            QTest::mouseClick(w.control(u"cmdSearch"), Qt::LeftButton);
            auto *field = w.ctl<QLineEdit>(u"txtInput");
            QTRY_VERIFY(field->hasFocus());
            QTest::keyClicks(field, QStringLiteral("Question"));
            QTest::keyClick(field, Qt::Key_Return);
        } else if (road == QLatin1String("box")) {
            auto *box = w.ctl<ComboBox>(u"cmb1");
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
        } else if (road == QLatin1String("resume")) {
            // Answers yes to the question Resume asks, so the attempt reaches the read.
            m_doubles.dialogs->answers.enqueue(true);
            w.press(u"cmdResume2");
        } else {
            take(w, road);
        }
        // Pending work is left to finish while the bank is still held, so any deferred read also
        // meets the lock.
        QVERIFY(testing::settle());
        busy.release();

        const QStringList notices = m_doubles.dialogs->notices;
        // One notice only, naming what could not be read. A second notice or a confirmation would
        // fail here.
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QLatin1String(" could not be read: database is locked.")),
                 qPrintable(notices.first()));
        QCOMPARE(existing<frmMain>(), &w);
        QVERIFY(w.isVisible());
        // The window must still be on Alpha's six questions at question 2, with counters 2
        // correct, 0 incorrect and score 100, as twoAnswers left them.
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Alpha"));
        QCOMPARE(w.text(u"cmb1"), QStringLiteral("Alpha"));
        QCOMPARE(w.rs.recordCount(), 6);
        QCOMPARE(w.rs.field(QStringLiteral("ID")), id);
        QCOMPARE(w.text(u"txtQuestion"), question);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("6"));
        QCOMPARE(w.text(u"lblX"), QStringLiteral("X"));
        for (auto [counter, value] : {std::pair{u"txtCount1", "2"},
                                      {u"txtCorrect", "2"},
                                      {u"txtIncorrect", "0"},
                                      {u"txtScore", "100"}})
            QCOMPARE(w.text(counter), QString::fromLatin1(value));
        // Nothing was stored or reset: both marks remain and the last test is unchanged.
        QCOMPARE(countedMarks(), QStringLiteral("2"));
        QCOMPARE(lastTest(), before);
    }

    // ---- The table of contents calls a choice empty only after reading it ----

    void launcherCountsAgainBeforeCallingEmpty_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("stillHeld");
        // Three launchers times two lock states give six rows, titled for example "List1, bank
        // still held".
        for (bool held : {true, false})
            for (const char *launcher : {"cmdLoadAll", "List1", "PushButton1"})
                QTest::addRow("%s, bank %s", launcher, held ? "still held" : "free again")
                    << QString::fromLatin1(launcher) << held;
    }
    void launcherCountsAgainBeforeCallingEmpty()
    {
        QFETCH(QString, launcher);
        QFETCH(bool, stillHeld);
        m_program.makeProgramFolder(roadsBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        testing::BusyBank busy;
        // The contents window's connection is held exclusively before Alpha is picked.
        QVERIFY(busy.hold(m_program.bankFile(), contents.QVR1D, testing::BusyBank::Lock::Exclusive));
        // The statistics of this choice are taken while the bank is held.
        auto *list = contents.ctl<ListBox>(u"List1");
        QTreeWidgetItem *alpha = list->findItems(QStringLiteral("Alpha"), Qt::MatchExactly).value(0);
        QVERIFY(alpha);
        // A single click only selects Alpha. Its statistics are read under the hold and fail,
        // which the next lines confirm before clearing the notice.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(alpha).center());
        QCOMPARE(contents.text(u"txtK"), QStringLiteral("Alpha"));
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY(m_doubles.dialogs->notices[0].startsWith("The statistics of Alpha could not be read"));
        m_doubles.dialogs->notices.clear();
        // In the "free again" rows the hold ends here, so the launcher must read the bank again
        // rather than trust the statistics that failed.
        if (!stillHeld)
            busy.release();

        // Double-clicking the list row launches the study of Alpha, while the two buttons are
        // clicked directly.
        if (launcher == QLatin1String("List1"))
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(alpha).center());
        else
            QTest::mouseClick(contents.control(launcher), Qt::LeftButton);
        busy.release();

        const QStringList notices = m_doubles.dialogs->notices;
        // A launcher that took the failed statistics as an empty choice would ask, or quit;
        // neither may happen.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(m_program.quits(), QList<int>());
        if (stillHeld) {
            // While the bank is still held, exactly one notice is shown, and it may come from
            // either the launcher or the study window.
            QVERIFY2(notices.size() == 1, qPrintable(notices.join('\n')));
            // The launcher's own count, or the study window's opening, says the bank is held.
            QVERIFY2(
                notices.first().startsWith(
                    QLatin1String("The questions could not be read: database is locked.")) ||
                    notices.first().startsWith(QLatin1String("The study window could not be opened: Another "
                                                             "program is using the question bank")),
                qPrintable(notices.first()));
            QCOMPARE(existing<frmMain>(), nullptr);
            QVERIFY(contents.isVisible());
            return;
        }
        // Once the bank is free, the launch must proceed without any notice.
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
        frmMain *study = existing<frmMain>();
        QVERIFY(study);
        QVERIFY(study->isVisible());
        // cmdLoadAll opens the whole bank, 6 + 4 + 3 = 13 questions. The other two launchers open
        // only Alpha's 6.
        QCOMPARE(study->rs.recordCount(), launcher == QLatin1String("cmdLoadAll") ? 13 : 6);
    }

    // ---- The chapter box keeps the result it resets ----

    void chapterBoxStoresTheVisit_data()
    {
        QTest::addColumn<QString>("how");
        // What another connection committed after the set was read: the choice follows
        // the bank first, which names the visit's chapter in the box again.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("write");
        // Three ways of changing the box times three writes give nine rows. The first write row is
        // empty, so that combination runs with no other writer.
        const struct
        {
            const char *name, *how;
        } hows[] = {{"Down key", "key"}, {"list opened with the mouse", "mouse"}, {"name typed", "typed"}};
        const struct
        {
            const char *name, *writer, *write;
        } writes[] = {
            {"", "", ""},
            {", another program changed a question of another chapter", "foreign",
             "update Questions set Memo = 'noted' where Chapter = 'Twos'"},
            {", a second copy added a chapter", "copy", "insert into Chapters (Chapter) values ('Gamma')"},
        };
        for (const auto &how : hows)
            for (const auto &write : writes)
                QTest::addRow("%s%s", how.name, write.name) << how.how << write.writer << write.write;
    }
    void chapterBoxStoresTheVisit()
    {
        QFETCH(QString, how);
        QFETCH(QString, writer);
        QFETCH(QString, write);
        frmMain &w = open(QStringLiteral("Alpha"));
        twoAnswers(w);
        auto *box = w.ctl<ComboBox>(u"cmb1");
        QCOMPARE(box->currentText(), QStringLiteral("Alpha"));
        // The other connection commits after the visit's set was read and before the box changes.
        if (!writer.isEmpty())
            testing::verifyOtherWrites(writer, m_program.bankFile(), write);

        if (how == QLatin1String("key")) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
        } else if (how == QLatin1String("mouse")) {
            // Clicked 5 pixels in from the right edge, halfway down, which is where the drop-down
            // arrow opens the list.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
            QAbstractItemView *list = box->view();
            QTRY_VERIFY(list->isVisible());
            // The pop-up takes no release right after it opened; keys choose in it at once.
            QTRY_COMPARE(list->currentIndex().row(), box->findText(QStringLiteral("Alpha")));
            // Down from Alpha, then Return, picks the next entry, Beta, as the key road does.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY(!list->isVisible());
        } else {
            QLineEdit *edit = box->lineEdit();
            edit->setFocus();
            // The whole current name is selected so that typing replaces it. The letters typed
            // before "Beta" is complete each pass through the box.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Beta"));
        }

        // The visit is reset onto Beta: question 1 of 4, counters at zero and the score empty.
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Beta"));
        QCOMPARE(w.text(u"cmb1"), QStringLiteral("Beta"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Beta"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));
        for (auto counter : {u"txtCount1", u"txtCorrect", u"txtIncorrect"})
            QCOMPARE(w.text(counter), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtScore"), QString());
        // Stored before the reset, as Exit stores it; the letters typed on the
        // way to the name, which found nothing to keep, stored nothing over it.
        QCOMPARE(lastTest(), QStringList{"2|0|100|2|2|Alpha"});
        QCOMPARE(countedMarks(), QStringLiteral("0"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // A key the menu shows runs its item with the focus in the chapter box, where the
    // box's own binding would take it: Ctrl+U unlocks the questions (it would erase the
    // box, and the visit would study no chapter), Ctrl+L locks them again, and the
    // chapter chosen stays the visit's; Exit then stores what was answered in it.
    void menuKeysInTheChapterBoxRunTheirItems()
    {
        frmMain &w = open(QStringLiteral("Alpha"));
        // The menu's shortcuts reach the window only while it is active.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *box = w.ctl<ComboBox>(u"cmb1");
        box->setFocus();
        // Down moves the box from Alpha to Beta before anything is answered, and the focus stays
        // in the box.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Beta"));
        QVERIFY(box->hasFocus());

        // Sent to the box itself, where the box's own binding would otherwise take the key.
        QTest::keyClick(box, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Unlocked"));
        QCOMPARE(w.text(u"cmb1"), QStringLiteral("Beta"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Beta"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Beta"));
        // Sent to whichever widget holds the focus after the unlock, rather than to the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(w.text(u"lblState"), QStringLiteral("Locked"));

        // Two answers in Beta after the lock, so Exit has a Beta result to store.
        twoAnswers(w);
        QCOMPARE(testing::exitAndStored(w, m_program), QStringLiteral("2|0|2"));
        QCOMPARE(lastTest(), QStringList{"2|0|100|2|2|Beta"});
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // A letter typed after the visit's chapter, which another program renamed meanwhile,
    // edits the name it has now: the visit stays on its questions.
    void chapterBoxTypedOverARenamedVisit()
    {
        frmMain &w = open(QStringLiteral("Alpha"));
        twoAnswers(w);
        // Both the questions' chapter and the chapter list are renamed in one write by another
        // program after the visit's set was read.
        testing::verifyOtherWrites(
            QStringLiteral("foreign"), m_program.bankFile(),
            QStringLiteral("update Questions set Chapter = 'Alfa' where Chapter = 'Alpha';"
                           "update Chapters set Chapter = 'Alfa' where Chapter = 'Alpha'"));
        QLineEdit *edit = w.ctl<ComboBox>(u"cmb1")->lineEdit();
        edit->setFocus();
        // End then Space appends a space to the name shown, which is the edit that triggers the
        // box's change.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Space);

        // Box and txtK take the new name, and the same six questions stay. The question text still
        // reads "of Alpha" because the rename changed only the Chapter columns.
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Alfa"));
        QCOMPARE(w.text(u"cmb1"), QStringLiteral("Alfa"));
        QCOMPARE(w.rs.recordCount(), 6);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 1 of Alpha"));
        // The two answers were stored under the renamed chapter before the visit went back to
        // question 1.
        QCOMPARE(lastTest(), QStringList{"2|0|100|2|2|Alfa"});
    }

    // A result that cannot be stored is not reset: the box names the set again.
    void chapterBoxKeepsTheVisitWhenNotStored()
    {
        frmMain &w = open(QStringLiteral("Alpha"));
        twoAnswers(w);
        const QStringList before = lastTest();
        testing::BusyBank busy;
        // A write hold: the box's change can read, but storing the result fails.
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Write));
        auto *box = w.ctl<ComboBox>(u"cmb1");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        busy.release();

        // One notice says the last test was not stored, and the box goes back to Alpha with
        // question 2, both answers and both marks kept.
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(
            m_doubles.dialogs->notices.first().startsWith(QLatin1String("The last test was not stored: ")),
            qPrintable(m_doubles.dialogs->notices.first()));
        QCOMPARE(w.text(u"cmb1"), QStringLiteral("Alpha"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Alpha"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("Question 2 of Alpha"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("2"));
        QCOMPARE(countedMarks(), QStringLiteral("2"));
        QCOMPARE(lastTest(), before);
    }

    // ---- Exit stores a question Resume finds again ----

    void exitAfterOtherChaptersResumesThere_data()
    {
        QTest::addColumn<QString>("set");
        QTest::newRow("multi-chapter test") << "multi";
        QTest::newRow("search across chapters") << "search";
    }
    void exitAfterOtherChaptersResumesThere()
    {
        QFETCH(QString, set);
        m_program.makeProgramFolder(roadsBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        // The visit starts in Alpha through the contents window, so that cmdReLoad can resume it
        // there later.
        frmMain *w = testing::studyChapter(contents, QStringLiteral("Alpha"));
        QVERIFY(w);
        if (set == QLatin1String("multi")) {
            chooseMenuItem(*w, QStringLiteral("RandomMultiple"));
            testing::doubleClickListRow(*w, u"List11", QStringLiteral("Beta"));
            // Beta alone with a count of 4 makes a set of Beta's four questions.
            w->setText(u"txtNum", QStringLiteral("4"));
            QTest::mouseClick(w->control(u"cmdCreate"), Qt::LeftButton);
        } else {
            QTest::mouseClick(w->control(u"cmdSearch"), Qt::LeftButton);
            auto *field = w->ctl<QLineEdit>(u"txtInput");
            QTRY_VERIFY(field->hasFocus());
            // Matches the four questions whose text ends in "of Beta".
            QTest::keyClicks(field, QStringLiteral("of Beta"));
            QTest::keyClick(field, Qt::Key_Return);
            // The search runs off Timer5. Once that timer is no longer armed, the set has been
            // loaded.
            QTRY_VERIFY(!w->timer(u"Timer5")->isArmed());
        }
        QCOMPARE(w->rs.recordCount(), 4);
        // The last question of the set belongs to Beta, while txtK still names Alpha.
        QTest::mouseClick(w->control(u"cmdLast"), Qt::LeftButton);
        const QString question = w->text(u"txtQuestion");
        const QString number = w->text(u"txtQNUM");
        QVERIFY2(question.endsWith(QLatin1String(" of Beta")), qPrintable(question));
        QCOMPARE(w->text(u"txtK"), QStringLiteral("Alpha"));

        QTest::mouseClick(w->control(u"cmdExit"), Qt::LeftButton);
        QTRY_COMPARE(existing<frmMain>(), nullptr);
        // Exit stores the question's own chapter, Beta, not txtK's Alpha, and Total equals the
        // txtQNUM shown.
        QCOMPARE(m_program.rows("select Total, Chapter from Settings1"), QStringList{number + "|Beta"});

        // Yes to the Resume question asked by cmdReLoad.
        m_doubles.dialogs->answers.enqueue(true);
        QTest::mouseClick(contents.control(u"cmdReLoad"), Qt::LeftButton);
        frmMain *resumed = existing<frmMain>();
        QVERIFY(resumed);
        // Resume lands on the same question in Beta, and txtSet shows the number stored as Total.
        QCOMPARE(resumed->text(u"txtQuestion"), question);
        QCOMPARE(resumed->text(u"txtK"), QStringLiteral("Beta"));
        QCOMPARE(resumed->text(u"txtSet"), number);
    }
};

// Builds the test program's main function around TestSetRoads. The moc file below supplies the
// code that Q_OBJECT needs.
STUDIARY_TEST_MAIN(TestSetRoads)
#include "test_set_roads.moc"
