#include "study/frm_main.h"

#include "printing/frm_build.h"

// Handlers of the controls from the status bar to the random-test panel, bound
// by name; each is defined with the feature it serves.

QList<platform::HandlerEntry> frmMain::handlersOfQuestionPanels()
{
    // A press on a radio or its label chooses that letter; the control still gets the press.
    const auto choosing = [](const char *name, void (frmMain::*choose)(QChar), QChar letter) {
        return platform::HandlerEntry{QString::fromLatin1(name),
                                      platform::MouseHandler([choose, letter](platform::Form *w, int, int) {
                                          (static_cast<frmMain *>(w)->*choose)(letter);
                                          return false;
                                      })};
    };
    // A key is no edit by itself, only the change of text it makes (trackEdit);
    // the key always goes on into the field.
    const auto editKey = [](const char *name) {
        return platform::HandlerEntry{
            QString::fromLatin1(name),
            platform::KeyHandler([](platform::Form *, const QString &) { return false; })};
    };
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
        choosing("radA_MouseDown", &frmMain::chooseByRadio, u'A'),
        choosing("radB_MouseDown", &frmMain::chooseByRadio, u'B'),
        choosing("radC_MouseDown", &frmMain::chooseByRadio, u'C'),
        choosing("radD_MouseDown", &frmMain::chooseByRadio, u'D'),
        choosing("lblA_MouseDown", &frmMain::chooseByLabel, u'A'),
        choosing("lblB1_MouseDown", &frmMain::chooseByLabel, u'B'),
        choosing("lblC_MouseDown", &frmMain::chooseByLabel, u'C'),
        choosing("lblD_MouseDown", &frmMain::chooseByLabel, u'D'),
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
        editKey("txtQuestion_DiruzEreziruEF_KeyDown"),
        editKey("txtA_DiruzEreziruEF_KeyDown"),
        editKey("txtB_DiruzEreziruEF_KeyDown"),
        editKey("txtC_DiruzEreziruEF_KeyDown"),
        editKey("txtD_DiruzEreziruEF_KeyDown"),
        editKey("txtNotes_DiruzEreziruEF_KeyDown"),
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
    printing::showPrintWindow();
}
