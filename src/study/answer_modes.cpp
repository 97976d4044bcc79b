#include "study/frm_main.h"

#include <QAction>

void frmMain::showAnswerMode()
{
    setText(u"txtOption", m_visit.answers().modeText());
    const study::AnswerMode mode = m_visit.answers().mode();
    const study::ModeLook *look = study::modeLook(mode);
    if (!look)
        return;
    for (std::size_t i = 0; i < study::kModeItems.size(); ++i) {
        if (QAction *action = menuItem(QString::fromLatin1(study::kModeItems[i])))
            action->setVisible(i != std::size_t(mode));
    }
    setControlVisible(u"cmdAnswer2", look->answerButton);
    setControlVisible(u"grp1", look->scoreBox);
    setControlVisible(u"cmdCheat", look->cheat);
}

void frmMain::chooseAnswerMode(study::AnswerMode mode)
{
    // A mode that was not stored is not shown either: the status bar, the menu
    // and the Answer button keep the mode that answers are counted by.
    const study::ModeChosen chosen = m_visit.chooseMode(QVR1D, mode);
    if (stored(chosen.stored, QStringLiteral("The answer mode"), chosen.error))
        showAnswerMode();
}

void frmMain::_mnuUserAnswerButton_Action()
{
    chooseAnswerMode(study::AnswerMode::UseAnswerButton);
}
void frmMain::_mnuBipassAnswerButton_Action()
{
    chooseAnswerMode(study::AnswerMode::BypassAnswerButton);
}
void frmMain::_OptionsTurboAnswer_Action()
{
    chooseAnswerMode(study::AnswerMode::TurboAnswer);
}
void frmMain::_OptionsDontTell_Action()
{
    chooseAnswerMode(study::AnswerMode::DontTell);
}
