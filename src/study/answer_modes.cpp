#include "study/frm_main.h"

#include "data/settings_row.h"

#include <QAction>

study::AnswerMode frmMain::currentMode() const
{
    return study::answerMode(text(u"txtOption"));
}

void frmMain::applyModeLook(study::AnswerMode mode)
{
    const study::ModeLook *look = study::modeLook(mode);
    if (!look)
        return;
    for (const char *item : study::kModeItems) {
        if (QAction *action = menuItem(QString::fromLatin1(item)))
            action->setVisible(qstrcmp(item, look->hiddenItem) != 0);
    }
    setControlVisible(u"cmdAnswer2", look->answerButton);
    setControlVisible(u"grp1", look->scoreBox);
    setControlVisible(u"cmdCheat", look->cheat);
}

void frmMain::storeAnswerMode(study::AnswerMode mode)
{
    rs2 = data::selectSettings(QVR1D);
    rs2.edit();
    setText(u"txtOption", study::modeText(mode));
    rs2.setField(QStringLiteral("state"), text(u"txtOption").trimmed());
    rs2.update();
    QVR1D.commit();
    setText(u"txtOption", rs2.field(QStringLiteral("state")));
    applyModeLook(mode);
}

void frmMain::_mnuUserAnswerButton_Action()
{
    storeAnswerMode(study::AnswerMode::UseAnswerButton);
}
void frmMain::_mnuBipassAnswerButton_Action()
{
    storeAnswerMode(study::AnswerMode::BypassAnswerButton);
}
void frmMain::_OptionsTurboAnswer_Action()
{
    storeAnswerMode(study::AnswerMode::TurboAnswer);
}
void frmMain::_OptionsDontTell_Action()
{
    storeAnswerMode(study::AnswerMode::DontTell);
}
