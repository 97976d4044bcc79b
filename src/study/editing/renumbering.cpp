#include "study/frm_main.h"

#include "platform/services.h"
#include "platform/write_notice.h"

// The numbering repairs: the visit renumbers and reads its set again
// (study/visit_renumbering.cpp); the window shows the set from its first question,
// or tells what was refused or not stored.

void frmMain::_RenumberQuestions_Action()
{
    showRenumbering(m_visit.renumberQuestions(QVR1D),
                    QStringLiteral("The renumbering of the question numbers"));
}

void frmMain::_RenumberDatabase_Action()
{
    platform::cursor().setWait(true);
    const study::Renumbering outcome = m_visit.renumberBank(QVR1D);
    platform::cursor().setWait(false);
    showRenumbering(outcome, QStringLiteral("The renumbering of the bank numbers"));
}

void frmMain::showRenumbering(const study::Renumbering &outcome, const QString &what)
{
    using Result = study::Renumbering::Result;
    switch (outcome.result) {
    case Result::Refused:
        refused(outcome.refusal);
        return;
    case Result::Changed:
    case Result::NotStored:
        // Not renumbered (told), the bank and the set are as the look before the road left them.
        stored(false, what, outcome.error);
        return;
    case Result::Renumbered:
        break;
    }
    if (!outcome.readAgain) {
        platform::wasRead(false, outcome.unread, outcome.reason);
        return;
    }
    // The same questions of the same visit, in table order now: what was counted
    // stays counted wherever it stands.
    UpdateDisplay();
    showPlace(0);
    clearAnswerWidgets(false);
    showQuestionAids(false);
}
