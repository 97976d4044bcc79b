#include "study/frm_main.h"

#include "platform/controls.h"
#include "study/window/select_all_guard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

QList<platform::HandlerEntry> frmMain::handlersOfToolsAndSessions()
{
    return {
        STUDIARY_HANDLER(cmdFirst_Action),      STUDIARY_HANDLER(cmdPrevious_Action),
        STUDIARY_HANDLER(cmdNext_Action),       STUDIARY_HANDLER(cmdLast_Action),
        STUDIARY_HANDLER(cmdNew_Action),        STUDIARY_HANDLER(cmdSave_Action),
        STUDIARY_HANDLER(cmdSave2_Action),      STUDIARY_HANDLER(cmdDelete_Action),
        STUDIARY_HANDLER(cmdAnswer2_Action),    STUDIARY_HANDLER(cmdRead_Action),
        STUDIARY_HANDLER(cmdStop_Action),       STUDIARY_HANDLER(lblSpeak_MouseDown),
        STUDIARY_HANDLER(txtAnswer_KeyDown),    STUDIARY_HANDLER(cmdPicture_Action),
        STUDIARY_HANDLER(cmdVideo_Action),      STUDIARY_HANDLER(cmdTeach2_Action),
        STUDIARY_HANDLER(cmdImage_Action),      STUDIARY_HANDLER(cmdSpell_Action),
        STUDIARY_HANDLER(cmdTeach_Action),      STUDIARY_HANDLER(recTextColor_MouseDown),
        STUDIARY_HANDLER(cmdOk_Action),         STUDIARY_HANDLER(cmdDefaults_Action),
        STUDIARY_HANDLER(cmdColor_Action),      STUDIARY_HANDLER(cmb2_Open),
        STUDIARY_HANDLER(cmb2_Change),          STUDIARY_HANDLER(Timer1_Action),
        STUDIARY_HANDLER(Timer2_Action),        STUDIARY_HANDLER(cmdUpdate_Action),
        STUDIARY_HANDLER(CanRecall_MouseEnter), STUDIARY_HANDLER(cmdOldLoad_Action),
        STUDIARY_HANDLER(cmdDelete2_Action),    STUDIARY_HANDLER(cmdCancel2_Action),
        STUDIARY_HANDLER(List2_Change),         STUDIARY_HANDLER(List2_MouseEnter),
        STUDIARY_HANDLER(List2_DoubleClick),    STUDIARY_HANDLER(cmdDeleteAll_Action),
        STUDIARY_HANDLER(Timer3_Action),        STUDIARY_HANDLER(Timer4_Action),
        STUDIARY_HANDLER(Timer5_Action),        STUDIARY_HANDLER(cmdLoad_Action),
        STUDIARY_HANDLER(Timer6_Action),        STUDIARY_HANDLER(Canvas4_MouseDown),
    };
}

void frmMain::completeFieldsAndLists()
{
    if (auto *answer = ctl<QLineEdit>(u"txtAnswer"))
        answer->setMaxLength(1);

    // The list of saved sessions: a heading row (titled when the list is
    // filled) over five fixed columns, wider together than the list.
    if (auto *sessions = ctl<platform::ListBox>(u"List2")) {
        static constexpr int widths[] = {30, 75, 200, 340, 600};
        sessions->setHeaderHidden(false);
        sessions->setHeaderLabels(QStringList(std::size(widths), QString()));
        sessions->header()->setStretchLastSection(false);
        sessions->header()->setSectionResizeMode(QHeaderView::Fixed);
        sessions->header()->setSectionsClickable(false);
        for (int i = 0; i < int(std::size(widths)); ++i)
            sessions->setColumnWidth(i, widths[i]);
        sessions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // The typeface list offers no completion: a name is chosen from the list.
    if (auto *faces = ctl<QComboBox>(u"cmb2"))
        faces->setCompleter(nullptr);

    studywindow::SelectAllGuard::install(*this);
}
