#include "study/frm_main.h"

#include "data/premise.h"
#include "data/settings_row.h"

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

void frmMain::storeAnswerMode(study::AnswerMode mode)
{
    // The settings row's one writer: a missing row and a held bank are told as
    // every other setting tells them.
    QString error;
    const bool ok = data::storeSettings(QVR1D, {{QStringLiteral("state"), study::Answers::storedText(mode)}},
                                        data::Premise::notNeeded(), &error);
    // A mode that was not stored is not shown either: the status bar, the menu
    // and the Answer button keep the mode that answers are counted by.
    if (!stored(ok, QStringLiteral("The answer mode"), error))
        return;
    m_visit.answers().setMode(mode);
    showAnswerMode();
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
