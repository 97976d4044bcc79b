#include "study/frm_main.h"

#include "platform/registry.h"
#include "printing/frm_build.h"

// Handlers of the first three control groups. Their behaviour arrives with the
// features they serve; until then they are empty, and a mouse or key handler
// leaves the event to the control.

QList<platform::HandlerEntry> frmMain::handlersOfGroups0to2()
{
    return {
        STUDIARY_HANDLER(cmdCheat_Action),
        STUDIARY_HANDLER(cmdClearMemory_Action),
        STUDIARY_HANDLER(cmdClearElephant_Action),
        STUDIARY_HANDLER(cmdClearSnoop_Action),
        STUDIARY_HANDLER(cmb1_Change),
        STUDIARY_HANDLER(cmdFindFast_Action),
        STUDIARY_HANDLER(cmdResume3_Action),
        STUDIARY_HANDLER(cmdUnanswered_Action),
        STUDIARY_HANDLER(cmdElephant_Action),
        STUDIARY_HANDLER(cmdInput_Action),
        STUDIARY_HANDLER(cmdSearch_Action),
        STUDIARY_HANDLER(txtInput_KeyDown),
        STUDIARY_HANDLER(txtInput_LostFocus),
        STUDIARY_HANDLER(radA_MouseDown),
        STUDIARY_HANDLER(radB_MouseDown),
        STUDIARY_HANDLER(radC_MouseDown),
        STUDIARY_HANDLER(radD_MouseDown),
        STUDIARY_HANDLER(lblA_MouseDown),
        STUDIARY_HANDLER(lblB1_MouseDown),
        STUDIARY_HANDLER(lblC_MouseDown),
        STUDIARY_HANDLER(lblD_MouseDown),
        STUDIARY_HANDLER(optA_Action),
        STUDIARY_HANDLER(optB_Action),
        STUDIARY_HANDLER(optC_Action),
        STUDIARY_HANDLER(optD_Action),
        STUDIARY_HANDLER(cmdAnswer_Action),
        STUDIARY_HANDLER(cmdLoadList_Action),
        STUDIARY_HANDLER(cmdCancel1_Action),
        STUDIARY_HANDLER(cmdClear_Action),
        STUDIARY_HANDLER(cmdCreate_Action),
        STUDIARY_HANDLER(cmdHelp_Action),
        STUDIARY_HANDLER(txtNum_KeyDown),
        STUDIARY_HANDLER(List11_DoubleClick),
        STUDIARY_HANDLER(List11_Change),
        STUDIARY_HANDLER(List11_MouseEnter),
        STUDIARY_HANDLER(List12_DropObject),
        STUDIARY_HANDLER(List12_Open),
        STUDIARY_HANDLER(List12_Change),
        STUDIARY_HANDLER(List12_DoubleClick),
        STUDIARY_HANDLER(List12_MouseEnter),
        STUDIARY_HANDLER(lblState_MouseDown),
        STUDIARY_HANDLER(txtLevel_KeyDown),
        STUDIARY_HANDLER(txtLevel_KeyUp),
        STUDIARY_HANDLER(cmdNotes_Action),
        STUDIARY_HANDLER(cmdTransfer_Action),
        STUDIARY_HANDLER(cmdRecall_Action),
        STUDIARY_HANDLER(cmdClone_Action),
        STUDIARY_HANDLER(cmdExit_Action),
        STUDIARY_HANDLER(cmdCopy_Action),
        STUDIARY_HANDLER(cmdResume2_Action),
        STUDIARY_HANDLER(cmdResume_Action),
        STUDIARY_HANDLER(List1_Change),
        STUDIARY_HANDLER(cmdAdd_Action),
        STUDIARY_HANDLER(cmdCancel_Action),
        STUDIARY_HANDLER(cmdUpdateDatabase_Action),
        STUDIARY_HANDLER(txtQuestion_GotFocus),
        STUDIARY_HANDLER(txtA_GotFocus),
        STUDIARY_HANDLER(txtB_GotFocus),
        STUDIARY_HANDLER(txtD_GotFocus),
        STUDIARY_HANDLER(txtQuestion_DiruzEreziruEF_KeyDown),
        STUDIARY_HANDLER(txtA_DiruzEreziruEF_KeyDown),
        STUDIARY_HANDLER(txtB_DiruzEreziruEF_KeyDown),
        STUDIARY_HANDLER(txtC_DiruzEreziruEF_KeyDown),
        STUDIARY_HANDLER(txtD_DiruzEreziruEF_KeyDown),
        STUDIARY_HANDLER(txtNotes_DiruzEreziruEF_KeyDown),
        STUDIARY_HANDLER(GroupBox1_KeyDown),
        STUDIARY_HANDLER(PopupArrow1_MouseDown),
        STUDIARY_HANDLER(PopupArrow2_MouseDown),
        STUDIARY_HANDLER(lblFont_MouseDown),
        STUDIARY_HANDLER(cmdReset_Action),
        STUDIARY_HANDLER(cmdBuild_Action),
        STUDIARY_HANDLER(cmdReport_Action),
        STUDIARY_HANDLER(cmdReport2_Action),
        STUDIARY_HANDLER(cmdPrint2_Action),
        STUDIARY_HANDLER(PushButton2_Action),
        STUDIARY_HANDLER(cmdPrint_Action),
        STUDIARY_HANDLER(cmdTerms_Action),
    };
}

void frmMain::cmdBuild_Action()
{
    platform::form<frmBuild>().show();
}
