#include "study/frm_main.h"

#include "platform/window_classes.h"
#include "study/window/layout.h"

frmMain::frmMain() = default;
frmMain::~frmMain() = default;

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

void frmMain::completeControls()
{
    completeFieldsAndLists();
}
