/*
 * Turns each set request into a handler name and runs the visit's reading of it under that name,
 * then applies the outcome to the window: notices, refusals and failed writes first, then the move
 * chosen by outcome.next. The buttons and menu items at the end only build requests and hand them
 * to perform. The Request overload instead runs fixed handlers by name.
 */
#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <QAction>

// The set operations as the window performs them: a request of the window's own
// inputs or of another window's, read and decided by the visit (Visit::readSet),
// the outcome shown here. And the review sets: the questions the memory markers
// single out, of a chapter or of the whole bank.

using study::sets::Review;

namespace {

// The handler a request runs as: the button or menu item that asks for it.
QString handlerOf(const study::SetRequest &request)
{
    // There is one overload per alternative of SetRequest, and std::visit does not compile if an
    // alternative has none, so a new request kind needs its name here.
    struct Name
    {
        QString operator()(const study::ReviewSet &r) const
        {
            // Unanswered, and any value the switch does not name, falls through to the unanswered
            // button's handler, whether or not wholeBank is set.
            switch (r.kind) {
            case Review::QuestionMemory:
                return r.wholeBank
                           ? QStringLiteral(
                                 "_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action")
                           : QStringLiteral(
                                 "_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action");
            case Review::Elephant:
                return r.wholeBank ? QStringLiteral("_QuestionsAllElephant_Action")
                                   : QStringLiteral(
                                         "_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action");
            case Review::Unanswered:
                break;
            }
            return QStringLiteral("cmdUnanswered_Action");
        }
        // These names are those of the three buttons below that build a ReviewOfChoice; Unanswered
        // reaches the last return.
        QString operator()(const study::ReviewOfChoice &r) const
        {
            switch (r.kind) {
            case Review::QuestionMemory:
                return QStringLiteral("cmdResume3_Action");
            case Review::Elephant:
                return QStringLiteral("cmdElephant_Action");
            case Review::Unanswered:
                break;
            }
            return QStringLiteral("cmdUnanswered_Action");
        }
        QString operator()(const study::LevelSet &r) const
        {
            // The level goes into the name: level 2 gives
            // "_QuestionsDisplayLevel2QuestionsOnly_Action".
            return QStringLiteral("_QuestionsDisplayLevel%1QuestionsOnly_Action").arg(r.level);
        }
        QString operator()(const study::ChapterAgain &r) const
        {
            // BothLevels, and any unnamed order, falls through to the reset handler.
            switch (r.order) {
            case study::ChapterAgain::Order::Table:
                return QStringLiteral("_QuestionsOrderQuestions_Action");
            case study::ChapterAgain::Order::Shuffled:
                return QStringLiteral("_QuestionsRamdomizeQuestions_Action");
            case study::ChapterAgain::Order::BothLevels:
                break;
            }
            return QStringLiteral("_QuestionsResetToDisplayBothLevels_Action");
        }
        QString operator()(const study::RandomTest &r) const
        {
            return r.wholeBank ? QStringLiteral("_RandomAll_Action")
                               : QStringLiteral("_RandomFromCurrent_Action");
        }
        QString operator()(const study::MultiChapterTest &) const
        {
            return QStringLiteral("cmdCreate_Action");
        }
        // Search, find, report and chapter-box requests are named after the key, button or box
        // change that makes them.
        QString operator()(const study::SearchSet &) const { return QStringLiteral("txtInput_KeyDown"); }
        QString operator()(const study::FindQuestion &) const { return QStringLiteral("cmdFindFast_Action"); }
        QString operator()(const study::ReportRows &) const { return QStringLiteral("cmdReport2_Action"); }
        QString operator()(const study::ChapterChoice &) const { return QStringLiteral("cmb1_Change"); }
    };
    return std::visit(Name{}, request);
}

} // namespace

study::SetOutcome frmMain::perform(study::SetRequest request)
{
    study::SetOutcome outcome;
    // The read and its showing both run inside runAs, under the request's handler name. outcome is
    // filled through the reference capture; if runAs never calls the lambda, the
    // default-constructed outcome is returned.
    runAs(handlerOf(request), [&] {
        outcome = m_visit.readSet(QVR1D, request);
        showSetOutcome(request, outcome);
    });
    return outcome;
}

void frmMain::perform(study::Request request)
{
    // Each request runs a handler by its name; an enum value outside these cases does nothing.
    switch (request) {
    case study::Request::Resume:
        run(QStringLiteral("cmdResume2_Action"));
        return;
    case study::Request::ResultsReport:
        run(QStringLiteral("cmdReport_Action"));
        return;
    case study::Request::WrongAnswersReport:
        run(QStringLiteral("cmdReport2_Action"));
        return;
    case study::Request::Leave:
        run(QStringLiteral("cmdExit_Action"));
        return;
    }
}

void frmMain::showSetOutcome(const study::SetRequest &request, const study::SetOutcome &outcome)
{
    using Next = study::SetOutcome::Next;
    const bool search = std::holds_alternative<study::SearchSet>(request);
    const bool choice = std::holds_alternative<study::ChapterChoice>(request);
    // The order is fixed: the picks, the outcome's notice, the count field, the refusal, the
    // bank's read refusal and the unstored notice all come before the move. Only the table of
    // contents is shown after the move.
    if (outcome.picksFollowed)
        showPicks();
    if (!outcome.notice.isEmpty())
        platform::dialogs().notice(outcome.notice);
    // A refused count puts the focus in txtNum so it can be typed again; the field is cleared
    // first only when countEmptied is set.
    if (outcome.countRefused) {
        if (outcome.countEmptied)
            setText(u"txtNum", QString());
        if (QWidget *field = control(u"txtNum"))
            field->setFocus();
    }
    refused(outcome.refusal);
    if (outcome.refusedByBank())
        platform::wasRead(false, outcome.unread, outcome.reason);
    if (!outcome.notStored.isEmpty())
        stored(false, outcome.notStored, outcome.reason);
    switch (outcome.next) {
    case Next::Keep:
        break;
    case Next::Stand:
        showPlace(outcome.row);
        break;
    case Next::LeaveStoring:
        leaveOnEmptySet(outcome.emptyNotice);
        break;
    case Next::LeaveUnstored:
        leaveWithoutStoring();
        break;
    case Next::Begin:
        // A chapter chosen in the box starts without the last question's key and verdict.
        if (choice) {
            setControlVisible(u"txtAnswer", false);
            setControlVisible(u"txtSA", false);
        }
        if (outcome.scopeChanged)
            showScope();
        // The search box closes on the set it found.
        if (search) {
            setText(u"txtInput", QString());
            setControlVisible(u"txtInput", false);
            setControlEnabled(u"cmdSearch", true);
        }
        // beginSet runs after the search box is closed and before First is pressed.
        beginSet(outcome.row);
        if (search) {
            press(u"cmdFirst");
            if (platform::Timer *t = timer(u"Timer5"))
                t->setMode(platform::TimerMode::Single);
        }
        // A chapter chosen in the box redoes part of what opening the window sets up: the lock
        // item and Save are hidden, the counters are shown, the renumber items follow the new
        // scope, and the text look is applied again.
        if (choice) {
            if (QAction *item = menuItem(u"QuestionsLockQuestions"))
                item->setVisible(false);
            setControlVisible(u"cmdSave2", false);
            showCounters();
            showRenumberItems(m_visit.scope().wholeBank());
            applyTextLook();
        }
        // The builder gives way to the question it drew.
        if (std::holds_alternative<study::MultiChapterTest>(request)) {
            show();
            setControlVisible(u"Canvas1", true);
            setControlVisible(u"canChapters", false);
        }
        break;
    }
    // The table of contents is shown last, whichever move was taken, the leaving ones included.
    if (outcome.showContents)
        platform::form<frmContents>().show();
}

void frmMain::cmdResume3_Action()
{
    // The chapter comes from the table of contents' current choice, not from the visit's scope.
    perform(study::ReviewOfChoice{Review::QuestionMemory, platform::form<frmContents>().choice().chapter()});
}

void frmMain::cmdUnanswered_Action()
{
    perform(study::ReviewOfChoice{Review::Unanswered, platform::form<frmContents>().choice().chapter()});
}

void frmMain::cmdElephant_Action()
{
    perform(study::ReviewOfChoice{Review::Elephant, platform::form<frmContents>().choice().chapter()});
}

void frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    // The second field is wholeBank: false here reviews the current chapter, true the whole bank.
    perform(study::ReviewSet{Review::QuestionMemory, false});
}

void frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action()
{
    perform(study::ReviewSet{Review::QuestionMemory, true});
}

void frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action()
{
    perform(study::ReviewSet{Review::Elephant, false});
}

void frmMain::_QuestionsAllElephant_Action()
{
    perform(study::ReviewSet{Review::Elephant, true});
}
