#include "study/frm_main.h"

#include "platform/handler_gate.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/window_classes.h"
#include "study/window/layout.h"

#include <algorithm>

frmMain::frmMain()
{
    // Every handler of every window meets the bank check first while this window exists.
    m_gate = platform::addHandlerGate(
        {[this](platform::Form *acting, const QString &handler) { return enterRoad(acting, handler); },
         [this](platform::Form *, const QString &) { leaveRoad(); }});
}

frmMain::~frmMain()
{
    platform::removeHandlerGate(m_gate);
}

STUDIARY_WINDOW(frmMain);

namespace {

// Where an input is given on the question shown: its panel, its notes panel, and its
// key and level, which stand beside them.
constexpr const char16_t *kOnTheQuestion[] = {u"Canvas1", u"grpNotes", u"txtAnswer", u"txtLevel"};

} // namespace

platform::FrameDecl frmMain::frame() const
{
    return studywindow::frame;
}

QList<std::span<const platform::ControlDecl>> frmMain::declarations() const
{
    return studywindow::regions();
}

std::span<const platform::MenuDecl> frmMain::menu() const
{
    return studywindow::MenuBar2;
}

QList<platform::HandlerEntry> frmMain::handlers()
{
    return handlersOfQuestionPanels() + handlersOfToolsAndSessions() + handlersOfMenu();
}

bool frmMain::enterRoad(platform::Form *acting, const QString &handler)
{
    m_visit.roads().enter();
    // One look per input, before its outermost handler: a road pressed by another
    // runs on what the outer one saw.
    if (!platform::HandlerPass::outermost() || platform::existing<frmMain>() != this)
        return true;
    // A repeating timer's tick (the stopwatch) is no input of the student's and reads
    // nothing of the bank: the student's next input looks.
    if (const platform::Timer *tick = acting->timer(handler.section(QLatin1Char('_'), 0, 0));
        tick && tick->mode() == platform::TimerMode::Multiple)
        return true;
    // Where the input was given: the look may move the keyboard (a field it hides).
    const QWidget *given = handler.startsWith(QLatin1Char('_'))
                               ? focusWidget()
                               : control(handler.section(QLatin1Char('_'), 0, 0));
    m_visit.look().lookBegins();
    const bool goOn = followBank();
    // Another window's handler runs whatever the look found: it acts on its own window.
    if (acting != this)
        return true;
    if (!goOn)
        return false;
    // An input given on the question shown (a control of its panels or one of its
    // fields, or a menu item while the keyboard is there), whose look put another
    // question or another version of it there, or changed the field it is given in,
    // stops at the look's notice: it never acts on what replaced what the student saw.
    const bool onQuestion =
        given && std::any_of(std::begin(kOnTheQuestion), std::end(kOnTheQuestion), [&](const char16_t *name) {
            const QWidget *part = control(name);
            return part && (given == part || part->isAncestorOf(given));
        });
    if (const std::optional<study::LookMemory::Shown> refused =
            m_visit.look().refuseInput(onQuestion, given ? given->objectName() : QString())) {
        m_visit.roads().refuseInput(study::LookMemory::inputNotice(*refused));
        return false;
    }
    return true;
}

void frmMain::leaveRoad()
{
    if (const QString held = m_visit.roads().leave(); !held.isEmpty())
        platform::dialogs().notice(held);
}

void frmMain::completeControls()
{
    completeFieldsAndLists();
}
