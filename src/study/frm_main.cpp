#include "study/frm_main.h"

#include "study/window/layout.h"

frmMain::frmMain() = default;
frmMain::~frmMain() = default;

platform::FrameDecl frmMain::frame() const
{
    return studywindow::frame;
}

QList<std::span<const platform::ControlDecl>> frmMain::declarations() const
{
    return {studywindow::CreateControls0, studywindow::CreateControls1, studywindow::CreateControls2,
            studywindow::CreateControls3, studywindow::CreateControls4};
}

std::span<const platform::MenuDecl> frmMain::menu() const
{
    return studywindow::MenuBar2;
}

QList<platform::HandlerEntry> frmMain::handlers()
{
    return handlersOfGroups0to2() + handlersOfGroups3to4() + handlersOfMenu();
}

void frmMain::completeControls()
{
    completeGroups3to4();
}
