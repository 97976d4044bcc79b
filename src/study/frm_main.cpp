#include "study/frm_main.h"

#include "platform/handler_gate.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "platform/window_classes.h"
#include "study/window/layout.h"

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
    ++m_roadDepth;
    m_holdFollowNotice = true;
    // One look per input, before its outermost handler: a road pressed by another
    // runs on what the outer one saw.
    if (!platform::HandlerPass::outermost() || platform::existing<frmMain>() != this)
        return true;
    // A repeating timer's tick (the stopwatch) is no input of the student's and reads
    // nothing of the bank: the student's next input looks.
    if (const platform::Timer *tick = acting->timer(handler.section(QLatin1Char('_'), 0, 0));
        tick && tick->mode() == platform::TimerMode::Multiple)
        return true;
    // Another window's handler runs whatever the look found: it acts on its own window.
    return followBank() || acting != this;
}

void frmMain::leaveRoad()
{
    if (--m_roadDepth > 0)
        return;
    m_holdFollowNotice = false;
    tellHeldNotice();
}

void frmMain::completeControls()
{
    completeFieldsAndLists();
}
