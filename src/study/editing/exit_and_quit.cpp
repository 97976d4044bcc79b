#include "study/frm_main.h"

#include "platform/services.h"

// Exit and Quit: typing that waits is asked about first, and what another program
// committed while the question waited is looked at before the visit is left.

bool frmMain::leaveForQuit()
{
    // A window that never opened its connection holds no visit.
    if (!QVR1D.isOpen())
        return true;
    // A shown question deleted meanwhile hands its place to its follower, as a move does;
    // a visit that ended there is stored already.
    if (!followBank() && !isVisible())
        return true;
    if (!leaveTypingUnstored(QStringLiteral("The question on screen is not stored yet.  Quit without "
                                            "storing it?")))
        return !isVisible(); // stayed, or the visit ended meanwhile (and was left)
    return storeVisitForQuit();
}

bool frmMain::leaveTypingUnstored(const QString &question)
{
    while (m_visit.shown().leaveAsks()) {
        if (!platform::dialogs().confirm(question, platform::Dialogs::Default::No))
            return false;
        // The Yes was given while the typing edited a stored question (or was a new one):
        // what another program committed while it was asked is followed now, so the
        // visit is left and stored as the bank holds it.
        const bool newBefore = newQuestionPending();
        if (!followBank() && !isVisible())
            return false;
        // The question the typing edited was deleted meanwhile: the typing is its only
        // copy now. Told, then asked again.
        if (!newQuestionPending() || newBefore)
            return true;
        tellHeldNotice();
    }
    return true;
}

void frmMain::cmdExit_Action()
{
    // Exit is held off while typing waits; pressed all the same (by code, or in the
    // moment a refused Save gives the way back) it asks, as Quit does.
    if (!leaveTypingUnstored(QString::fromLatin1(kLeaveUnstored)))
        return;
    endVisit();
}
