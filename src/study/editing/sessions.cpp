#include "study/frm_main.h"

#include "platform/services.h"

// "CL": keeps the current set as a numbered saved session in table Clone, one
// row per question in set order, each carrying the visit's counters and the
// bank number of the question shown (where a reload resumes). The visit saves it
// (Visit::saveSession); the window shows what it did.

void frmMain::cmdClone_Action()
{
    platform::cursor().setWait(true);
    const study::SessionSave save = m_visit.saveSession(QVR1D, text(u"lblDate"), text(u"lblTime"));
    platform::cursor().setWait(false);
    if (refused(save.refusal))
        return;
    showScope();
    setText(u"lblB", m_visit.set().placeShown().position);

    // What another program deleted leaves this set too, told once, as a move tells it.
    if (!save.gone.empty()) {
        leaveOutOfSet(save.gone);
        if (!rs.hasCurrentRow() && rs.recordCount() > 0 && landNear(rs.position(), true) != Landed::Refused)
            UpdateDisplay();
    }
    if (save.result == study::SessionSave::Result::Empty) {
        platform::dialogs().notice(
            afterHeldNotice(QStringLiteral("The session was not saved: there are no questions to save.")));
        return;
    }
    // A save that stopped part way must not be reported as done.
    if (stored(save.result == study::SessionSave::Result::Saved, QStringLiteral("The session"), save.reason))
        platform::dialogs().notice(afterHeldNotice(QStringLiteral("Cloning Operation Completed")));
}
