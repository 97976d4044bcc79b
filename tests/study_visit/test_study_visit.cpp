/*
 * Drives one study visit through the real study window and checks the screen, the bank's tables
 * and the dialog doubles after each step. Each test writes a fresh program folder from visitBank()
 * and opens the study window, then acts through menus, buttons and keys. setOperations() names
 * every way of loading another set; two data-driven tests use it as their row table, and the
 * edit-pending test adds more names of its own. Other tests cover Lock and Unlock while typing
 * waits, the launchers of the table of contents, Ctrl+A, and the ways the program quits. Results
 * are read from m_program's queries, from m_doubles' notices and answers, and from the quit list.
 */
#include "app/application.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/key_answerer.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QWindow>

#include <functional>

// One study visit across the operations that load another set, the edits that
// hold the set, and the ways the program ends while the visit runs.

using namespace platform;

namespace {

// "Alpha" (6 questions) and "Beta" (4), every question in the question memory
// and the Elephant memory and unanswered, two of each chapter on level 2, and
// a saved session of three questions that resumes at its first.
bankgen::Bank visitBank()
{
    // The bank starts empty, and the chapters are added in the order that the indices below rely
    // on.
    bankgen::Bank bank;
    bank.addChapter(QStringLiteral("Alpha"), 6);
    bank.addChapter(QStringLiteral("Beta"), 4);
    // Each question gets the same mark in both memories, so the wrong-answer, memory and Elephant
    // operations all find questions to load.
    for (bankgen::Question &q : bank.questions) {
        q.x = QStringLiteral("X");
        q.elephant = QStringLiteral("X");
    }
    // With Alpha's six questions first, indices 1 and 3 fall in Alpha and 7 and 8 in Beta.
    for (int i : {1, 3, 7, 8})
        bank.questions[i].ff = QStringLiteral("2");
    // Each saved row's right count of 5 is carried into txtCorrect when the session loads, which
    // newSetStartsAtFirstPosition expects as 5 plus the one new answer.
    for (int n = 1; n <= 3; ++n) {
        bankgen::CloneRow row;
        row.bookmark = QStringLiteral("1");
        row.chapter = QStringLiteral("Alpha");
        row.question = QStringLiteral("Saved %1").arg(n);
        row.answer = QStringLiteral("A");
        row.call = QString::number(n);
        row.qnum = QString::number(n);
        row.markLast = QStringLiteral("1");
        row.right = QStringLiteral("5");
        row.wrong = QStringLiteral("0");
        row.score = QStringLiteral("100");
        bank.clones.append(row);
    }
    return bank;
}

using Operation = std::function<void(frmMain &, testing::Doubles &)>;

// A failed QVERIFY returns from this helper only; the calling test carries on, and the failure is
// still recorded against it.
void menu(Form &w, const char16_t *item)
{
    QAction *action = w.menuItem(item);
    QVERIFY(action);
    action->trigger();
}

// The count prompt of a random test answered with count.
void answerPrompt(const QString &count)
{
    // The prompt must already be open, because the menu action that asks for the count has just
    // run.
    frmInput *prompt = existing<frmInput>();
    QVERIFY(prompt);
    prompt->setText(u"txtInput", count);
    prompt->press(u"cmdOK");
}

// Recall fills List2 with the saved sessions, and the first row is selected.
void loadSession(frmMain &w, testing::Doubles &d)
{
    w.press(u"cmdRecall");
    auto *list = w.ctl<ListBox>(u"List2");
    QVERIFY(list && list->rowCount() > 0);
    list->setListIndex(0);
    // The Yes is queued before Load is pressed because the confirmation is asked during the press,
    // and the doubles answer in queue order.
    d.dialogs->answers.enqueue(true);
    w.press(u"cmdLoad");
}

// The search field opens from cmdSearch, and Return starts the search.
void search(frmMain &w, const QString &text)
{
    w.press(u"cmdSearch");
    auto *field = w.ctl<QLineEdit>(u"txtInput");
    QVERIFY(field);
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    // The test waits until Timer5 is no longer armed, so nothing is read before the timer-driven
    // part of the search has run.
    QTRY_VERIFY(!w.timer(u"Timer5")->isArmed());
}

// Every operation that puts another set in the study window, by name.
const QHash<QString, Operation> &setOperations()
{
    // A function-local static, so the table is built once. Its keys serve as data-row names, and
    // because QHash iteration order is unspecified, the callers sort them.
    static const QHash<QString, Operation> ops{
        {"random test of the chapter (Cmd+R)",
         [](frmMain &w, testing::Doubles &) {
             menu(w, u"RandomFromCurrent");
             // A count of 3 asks for a random set of three questions.
             answerPrompt(QStringLiteral("3"));
         }},
        {"random test of the bank (Cmd+A)",
         [](frmMain &w, testing::Doubles &) {
             menu(w, u"RandomAll");
             answerPrompt(QStringLiteral("3"));
         }},
        {"multi-chapter test",
         [](frmMain &w, testing::Doubles &) {
             menu(w, u"RandomMultiple");
             // Beta is chosen in the chapter list, and a three-question test is created from it.
             testing::doubleClickListRow(w, u"List11", QStringLiteral("Beta"));
             w.setText(u"txtNum", QStringLiteral("3"));
             w.press(u"cmdCreate");
         }},
        {"wrong answers of the chapter (Cmd+I)",
         [](frmMain &w, testing::Doubles &) {
             menu(w, u"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter");
         }},
        {"wrong answers of the bank",
         [](frmMain &w, testing::Doubles &) {
             menu(w, u"QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase");
         }},
        {"Elephant drill of the chapter",
         [](frmMain &w, testing::Doubles &) {
             menu(w, u"QuestionsDrillQuestionsSavedInElephantModeCurrentChapter");
         }},
        {"Elephant drill of the bank (Cmd+E)",
         [](frmMain &w, testing::Doubles &) { menu(w, u"QuestionsAllElephant"); }},
        {"Reload These Questions Only", [](frmMain &w, testing::Doubles &) { w.press(u"cmdResume3"); }},
        {"unanswered set", [](frmMain &w, testing::Doubles &) { w.press(u"cmdUnanswered"); }},
        {"Load Elephant", [](frmMain &w, testing::Doubles &) { w.press(u"cmdElephant"); }},
        {"level 1", [](frmMain &w, testing::Doubles &) { menu(w, u"QuestionsDisplayLevel1QuestionsOnly"); }},
        {"level 2", [](frmMain &w, testing::Doubles &) { menu(w, u"QuestionsDisplayLevel2QuestionsOnly"); }},
        {"both levels",
         [](frmMain &w, testing::Doubles &) { menu(w, u"QuestionsResetToDisplayBothLevels"); }},
        {"order", [](frmMain &w, testing::Doubles &) { menu(w, u"QuestionsOrderQuestions"); }},
        {"randomize", [](frmMain &w, testing::Doubles &) { menu(w, u"QuestionsRamdomizeQuestions"); }},
        {"chapter box",
         [](frmMain &w, testing::Doubles &) {
             // Switching the box to Beta is the one operation after which the visit's counters
             // start again, as the test checks.
             auto *box = w.ctl<ComboBox>(u"cmb1");
             box->setCurrentIndex(box->findText(QStringLiteral("Beta")));
         }},
        {"search", [](frmMain &w, testing::Doubles &) { search(w, QStringLiteral("Question")); }},
        {"saved session", loadSession},
    };
    return ops;
}

} // namespace

// Uses the WindowTest fixture's m_program (the program folder and its bank) and m_doubles (the
// dialog doubles).
class TestStudyVisit : public testing::WindowTest
{
    Q_OBJECT

    frmMain &open(const QString &chapter = QStringLiteral("Alpha"))
    {
        // The folder is rewritten before each window opens, so no test sees another's marks or
        // settings.
        m_program.makeProgramFolder(visitBank());
        return testing::openStudyWindow(chapter);
    }

    // Chooses an option of the shown question and presses Answer.
    static void answer(frmMain &w)
    {
        // The option whose text equals txtAnswer is clicked, so each answer here is a right one
        // and raises txtCorrect by one.
        testing::clickRadio(w, w.text(u"txtAnswer"));
        w.press(u"cmdAnswer2");
    }

    // Counts the Mark rows whose XX is not empty; these are the positions counted in the current
    // set.
    QString countedMarks() const { return m_program.cell("select count(*) from Mark where XX <> ''"); }

    // An edit of the shown question typed after unlocking, waiting for Update.
    static void typeEdit(frmMain &w, const QString &typed)
    {
        // The question field takes typing only after the questions are unlocked.
        menu(w, u"QuestionsUnlockQuestions");
        // Typed over the whole field, as the student does.
        QWidget *field = w.control(u"txtQuestion");
        field->setFocus();
        // Ctrl+A selects the whole field, so the typed text replaces it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QCOMPARE(w.text(u"txtQuestion"), typed);
        // The window must see the typing as an edit of a stored question that is still waiting for
        // Update.
        QVERIFY(w.storedEditPending());
    }

    QStringList lastTest() const
    {
        // Each row is joined with '|'. After two right answers in Alpha it reads
        // "2|0|100|2|2|Alpha": correct, incorrect, score, count, total, chapter.
        return m_program.rows("select Correct, Incorrect, Score, Count, Total, Chapter from Settings1");
    }

private slots:
    // ---- A new set starts at its first position, every position uncounted ----

    void newSetStartsAtFirstPosition_data()
    {
        // One row per operation, with names sorted so that the row order stays the same from run
        // to run.
        QTest::addColumn<QString>("operation");
        QStringList names = setOperations().keys();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void newSetStartsAtFirstPosition()
    {
        QFETCH(QString, operation);
        frmMain &w = open();
        // Questions 1 to 3 answered: positions 1 to 3 counted; the visit stands at 3.
        for (int n = 1; n <= 3; ++n) {
            if (n > 1)
                testing::nextQuestion(w);
            answer(w);
        }
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("3"));
        QCOMPARE(w.text(u"txtCount1"), QStringLiteral("3"));
        QCOMPARE(countedMarks(), QStringLiteral("3"));

        // Runs the named operation on the window with the test's doubles.
        setOperations().value(operation)(w, m_doubles);

        // The operation must keep the same window instance and must not open a new one.
        QCOMPARE(existing<frmMain>(), &w);
        QVERIFY(w.rs.recordCount() > 0);
        // The record position is zero-based, so position 0 is shown as 1 in txtSet and txtKey.
        QCOMPARE(w.rs.position(), 0);
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtKey"), QStringLiteral("1"));
        QCOMPARE(w.text(u"txtCount"), QString::number(w.rs.recordCount()));
        auto *progress = w.ctl<ProgressBar>(u"ProgressBar1");
        // The progress bar's raw value is 1 out of the new set's length.
        QCOMPARE(progress->rawValue(), 1);
        QCOMPARE(progress->rawMaximum(), w.rs.recordCount());
        QCOMPARE(w.text(u"lblX"), QString());
        // Loading a set clears every counted mark of the previous one.
        QCOMPARE(countedMarks(), QStringLiteral("0"));

        // The counters run on through the visit (the chapter box starts them
        // again); the answer at the new set's first position counts.
        const int before = operation == QLatin1String("chapter box") ? 0 : 3;
        QCOMPARE(w.text(u"txtCount1"), QString::number(before));
        answer(w);
        QCOMPARE(w.text(u"txtCount1"), QString::number(before + 1));
        // A saved session brings its own right answers.
        const int right = operation == QLatin1String("saved session") ? 5 : before;
        QCOMPARE(w.text(u"txtCorrect"), QString::number(right + 1));
        QCOMPARE(countedMarks(), QStringLiteral("1"));
        // The mark lands on Mark row 1, which is the new set's first position.
        QCOMPARE(m_program.cell("select XX from Mark where ID = 1"), QStringLiteral("X"));
        // And the moves stay within the set.
        w.press(u"cmdLast");
        QCOMPARE(w.text(u"txtSet"), w.text(u"txtCount"));
        QCOMPARE(w.text(u"txtKey"), w.text(u"txtCount"));
    }

    // ---- An edit waiting for Update holds the set ----

    void editWaitingRefusesSetChanges_data()
    {
        // These five names exist only in this test, and branches below handle each of them.
        QTest::addColumn<QString>("operation");
        QStringList names = setOperations().keys();
        names << "Renumber Question Numbers"
              << "Renumber Database"
              << "Resume Test"
              << "question picked in the table of contents"
              << "memory cleared in the table of contents";
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void editWaitingRefusesSetChanges()
    {
        QFETCH(QString, operation);
        frmMain &w = open();
        // Moving to question 2 lets the check on txtSet show that a refused operation left the
        // position where it was.
        testing::nextQuestion(w);
        const QString typed = QStringLiteral("Typed and not yet stored");
        typeEdit(w, typed);
        const QString shownId = w.rs.field(QStringLiteral("ID"));
        // A snapshot of the stored questions, so that any renumbering or load that slips through
        // shows as a difference.
        const QStringList bankBefore = m_program.rows("select ID, Question, QNUM, Call from Questions");
        // A confirmation would be answered Yes, so a refusal must come from the pending edit and
        // not from a declined question.
        m_doubles.dialogs->answers.enqueue(true); // a question would be answered Yes

        // Some operations are written out here because their setOperations entries would wait for
        // a prompt or a list that a refused operation never shows.
        if (operation == QLatin1String("chapter box")) {
            // The box cannot be used while the edit waits; a change that reaches it anyway is refused.
            QVERIFY(!w.isControlEnabled(u"cmb1"));
            w.setText(u"cmb1", QStringLiteral("Beta"));
            QCOMPARE(w.text(u"cmb1"), QStringLiteral("Alpha"));
        } else if (operation == QLatin1String("Renumber Question Numbers")) {
            menu(w, u"RenumberQuestions");
        } else if (operation == QLatin1String("Renumber Database")) {
            // This operation has no menu item, so its handler is run by name.
            QVERIFY(w.run(QStringLiteral("_RenumberDatabase_Action")));
        } else if (operation == QLatin1String("Resume Test")) {
            w.press(u"cmdResume2");
        } else if (operation == QLatin1String("memory cleared in the table of contents")) {
            // Resetting from the table of contents must give only a notice and must ask no
            // confirmation first.
            frmContents &home = form<frmContents>();
            home.show();
            QTest::mouseClick(home.control(u"cmdReset"), Qt::LeftButton);
            QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        } else if (operation == QLatin1String("question picked in the table of contents")) {
            // A question is picked through the visit's scope, and the hidden cmdFindFast then
            // loads it.
            w.m_visit.scope().pickQuestion(QStringLiteral("Question 4 of Alpha"));
            w.press(u"cmdFindFast");
        } else if (operation == QLatin1String("random test of the chapter (Cmd+R)")) {
            menu(w, u"RandomFromCurrent");
        } else if (operation == QLatin1String("random test of the bank (Cmd+A)")) {
            menu(w, u"RandomAll");
        } else if (operation == QLatin1String("search")) {
            // Written out instead of search() because that helper also waits on Timer5, which a
            // refused search need not touch.
            w.press(u"cmdSearch");
            auto *field = w.ctl<QLineEdit>(u"txtInput");
            field->setText(QStringLiteral("Question"));
            QTest::keyClick(field, Qt::Key_Return);
        } else if (operation == QLatin1String("multi-chapter test")) {
            // The builder does not open while the edit waits; its Create is refused too.
            menu(w, u"RandomMultiple");
            w.setText(u"txtNum", QStringLiteral("3"));
            w.press(u"cmdCreate");
        } else {
            setOperations().value(operation)(w, m_doubles);
        }

        // Told why, the typing on screen and the set as they were.
        QVERIFY2(!m_doubles.dialogs->notices.isEmpty(), "no notice");
        QVERIFY2(m_doubles.dialogs->notices.last().endsWith(QLatin1String("Please press Update first.")),
                 qPrintable(m_doubles.dialogs->notices.join('/')));
        QCOMPARE(existing<frmMain>(), &w);
        // No count prompt and no random-test panel may appear when the operation is refused.
        QCOMPARE(existing<frmInput>(), nullptr);
        QVERIFY(!w.ownVisible(u"canChapters"));
        QCOMPARE(w.text(u"txtQuestion"), typed);
        QCOMPARE(w.rs.field(QStringLiteral("ID")), shownId);
        // Position 2 and chapter Alpha are where the visit stood before the operation.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
        QCOMPARE(w.text(u"txtK"), QStringLiteral("Alpha"));
        QCOMPARE(m_program.rows("select ID, Question, QNUM, Call from Questions"), bankBefore);
        // Update is still the way on, and stores the edit.
        QVERIFY(w.ownVisible(u"cmdSave2") && w.isControlEnabled(u"cmdSave2"));
        QTest::mouseClick(w.control(u"cmdSave2"), Qt::LeftButton);
        QCOMPARE(m_program.cell("select Question from Questions where ID = " + shownId), typed);
        QVERIFY(w.isControlEnabled(u"cmdExit"));
        QVERIFY(w.isControlEnabled(u"cmb1"));
        QVERIFY(!w.storedEditPending());
    }

    // Locking while typing waits keeps the one way on: the button that stores it.
    void lockKeepsTheWayOn_data()
    {
        // Covers two kinds of pending typing: an edit of a stored question and an unsaved new
        // question.
        QTest::addColumn<bool>("newQuestion");
        QTest::newRow("edit waiting for Update") << false;
        QTest::newRow("new question typed") << true;
    }
    void lockKeepsTheWayOn()
    {
        QFETCH(bool, newQuestion);
        frmMain &w = open();
        const QString typed = QStringLiteral("Typed");
        if (newQuestion) {
            menu(w, u"QuestionsUnlockQuestions");
            QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
            // One real key press marks the new question as typed; setText then fills in the full
            // text.
            QTest::keyClick(w.control(u"txtQuestion"), Qt::Key_T);
            w.setText(u"txtQuestion", typed);
            w.setText(u"txtAnswer", QStringLiteral("A"));
        } else {
            typeEdit(w, typed);
        }
        // A new question is stored by cmdSave, and an edited one by cmdSave2.
        const char16_t *store = newQuestion ? u"cmdSave" : u"cmdSave2";
        // Lock, Unlock, Lock: after each step Exit stays disabled, the store button stays usable
        // and the typing stays on screen.
        for (const char16_t *item :
             {u"QuestionsLockQuestions", u"QuestionsUnlockQuestions", u"QuestionsLockQuestions"}) {
            menu(w, item);
            QVERIFY(!w.isControlEnabled(u"cmdExit"));
            QVERIFY(w.ownVisible(store) && w.isControlEnabled(store));
            QCOMPARE(w.text(u"txtQuestion"), typed);
        }
        QTest::mouseClick(w.control(store), Qt::LeftButton);
        // Storing must write exactly one question with the typed text.
        QCOMPARE(m_program.rows("select count(*) from Questions where Question = 'Typed'"), QStringList{"1"});
        QVERIFY(w.isControlEnabled(u"cmdExit"));
    }

    // ---- Every launcher brings the study window to the front ----

    void launchersActivateStudyWindow_data()
    {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<bool>("studyOpenBehind");
        // Seven launchers times two states of the study window gives fourteen rows.
        for (bool behind : {false, true}) {
            const char *where = behind ? "open behind" : "closed";
            for (const char *launcher : {"cmdLoadChapter", "cmdLoadAll", "List1_DoubleClick", "cmdReLoad",
                                         "PushButton1", "PushButton2", "cmdMistakes"})
                QTest::addRow("%s, study window %s", launcher, where)
                    << QString::fromLatin1(launcher) << behind;
        }
    }
    void launchersActivateStudyWindow()
    {
        QFETCH(QString, launcher);
        QFETCH(bool, studyOpenBehind);
        bankgen::Bank bank = visitBank();
        // The saved settings point at Alpha while the table of contents chooses Beta, so a resume
        // question is asked.
        bank.settings.lastChapter = QStringLiteral("Alpha");
        bank.settings.total = QStringLiteral("2");
        m_program.makeProgramFolder(bank);
        // Real message boxes are installed, and the KeyAnswerer presses Return at each one.
        install(makeMessageBoxDialogs());
        // Yes to the resume question, which is the default button.
        testing::KeyAnswerer keyboard(Qt::Key_Return);
        frmContents &home = form<frmContents>();
        home.show();
        testing::chooseChapter(home, QStringLiteral("Beta"));
        if (studyOpenBehind) {
            // The study window left open behind the table of contents with an edit waiting.
            frmMain &w = form<frmMain>();
            w.show();
            typeEdit(w, QStringLiteral("Typed"));
        }
        // The table of contents is made active first, so the test shows that the launcher brings
        // the study window forward.
        home.raise();
        home.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&home));

        // The list double-click has no button, so its handler is run by name.
        if (launcher.endsWith(QLatin1String("DoubleClick")))
            QVERIFY(home.run(launcher));
        else
            QTest::mouseClick(home.control(launcher), Qt::LeftButton);

        frmMain *study = existing<frmMain>();
        QVERIFY(study);
        QVERIFY(study->isVisible());
        // Activation is asynchronous, so the check is retried until the study window is active.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(study));
        QCOMPARE(study->windowHandle()->isExposed(), true);
    }

    // ---- Ctrl+A: the focused text field's own select-all, else the whole-bank test ----

    void ctrlAInOpenedWindow_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("selects");
        // Where selects is true, Ctrl+A stays in the field; where it is false, it starts the
        // whole-bank test and its count prompt opens.
        QTest::newRow("question field, locked") << "txtQuestion" << false << true;
        QTest::newRow("question field, unlocked") << "txtQuestion" << true << true;
        QTest::newRow("option field") << "txtB" << false << true;
        QTest::newRow("chapter box") << "cmb1" << false << true;
        QTest::newRow("button") << "cmdFirst" << false << false;
    }
    void ctrlAInOpenedWindow()
    {
        QFETCH(QString, focus);
        QFETCH(bool, unlocked);
        QFETCH(bool, selects);
        frmMain &w = open();
        if (unlocked)
            menu(w, u"QuestionsUnlockQuestions");
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget *target = w.control(focus);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        const QString before = w.text(focus);

        // The key goes to the real focus widget, which for the combo box may be its line edit
        // instead of the box itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);

        // The count prompt must appear exactly when the key does not select.
        QCOMPARE(existing<frmInput>() != nullptr, !selects);
        if (!selects)
            return;
        QString selected;
        // The selection is read from a QTextEdit's cursor or from the combo box's line edit; any
        // other widget leaves it empty.
        if (auto *text = qobject_cast<QTextEdit *>(target))
            selected = text->textCursor().selectedText();
        else if (auto *combo = qobject_cast<QComboBox *>(target))
            selected = combo->lineEdit()->selectedText();
        QCOMPARE(selected, before);
        QCOMPARE(w.text(focus), before);
        // Selecting must not load a new set, so the position stays 1.
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
    }

    // ---- Quit leaves the study window as its Exit does ----

    void quitStoresTheVisit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+Q in the study window") << "Ctrl+Q";
        QTest::newRow("Quit of the table of contents") << "FileQuit";
        QTest::newRow("second Quit of the table of contents") << "Quit";
        QTest::newRow("Exit of the table of contents") << "contents Exit";
        QTest::newRow("last window closed") << "last window";
    }
    void quitStoresTheVisit()
    {
        QFETCH(QString, how);
        frmMain &w = open();
        // Two right answers leave two counted marks, which each way of quitting must store and
        // clear.
        answer(w);
        testing::nextQuestion(w);
        answer(w);
        QCOMPARE(countedMarks(), QStringLiteral("2"));
        frmContents &contents = form<frmContents>();

        if (how == QLatin1String("Ctrl+Q")) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        } else if (how == QLatin1String("contents Exit")) {
            contents.show();
            QTest::mouseClick(contents.control(u"cmdExit"), Qt::LeftButton);
        } else if (how == QLatin1String("last window")) {
            // Registers the quit-on-last-window handler. The study window is hidden so that
            // closing the table of contents closes the last window.
            app::quitWhenLastWindowCloses();
            w.hide();
            contents.show();
            contents.close();
            QTRY_COMPARE(m_program.quits().size(), 1);
            // The handler is cleared so that later tests do not quit when their windows close.
            Registry::setOnLastWindowClosed({});
        } else {
            menu(contents, how == QLatin1String("Quit") ? u"Quit" : u"FileQuit");
        }

        // Exactly one quit is recorded, with the value 0.
        QCOMPARE(m_program.quits(), QList<int>{0});
        QCOMPARE(lastTest(), QStringList{"2|0|100|2|2|Alpha"});
        // Storing the visit clears its counted marks.
        QCOMPARE(countedMarks(), QStringLiteral("0"));
    }

    // A visit that cannot be stored asks as Exit asks; No (the default) keeps
    // the program running with the study window.
    void quitOnBusyBankAsksAsExitDoes()
    {
        frmMain &w = open();
        answer(w);
        const QStringList before = lastTest();
        // The bank file is held through w.QVR1D, so storing the visit fails and the leave question
        // is asked.
        testing::BusyBank busy;
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D));
        install(makeMessageBoxDialogs());
        // Return picks the default button, No, and the answerer records the text of each box it
        // answers.
        testing::KeyAnswerer keyboard(Qt::Key_Return);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        // The hold is released only after the key press has been handled, so the store is
        // attempted while the bank is still busy.
        busy.release();

        QCOMPARE(keyboard.texts.size(), 1);
        QVERIFY2(keyboard.texts.first().startsWith(QLatin1String("This test was not stored: ")),
                 qPrintable(keyboard.texts.first()));
        QVERIFY(keyboard.texts.first().endsWith(QLatin1String("Leave the study window without storing it?")));
        // No means no quit, the window stays open and Settings1 is left as it was.
        QCOMPARE(m_program.quits(), QList<int>{});
        QCOMPARE(existing<frmMain>(), &w);
        QVERIFY(w.isVisible());
        QCOMPARE(lastTest(), before);
        // Once the bank is free, Quit goes through.
        m_doubles = testing::installDoubles();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_program.quits(), QList<int>{0});
        // The one right answer is now stored: 1 correct, 0 incorrect, score 100, count 1, total 1,
        // chapter Alpha.
        QCOMPARE(lastTest(), QStringList{"1|0|100|1|1|Alpha"});
    }
};

STUDIARY_TEST_MAIN(TestStudyVisit)
#include "test_study_visit.moc"
