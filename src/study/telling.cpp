#include "study/frm_main.h"

#include "platform/services.h"
#include "platform/write_notice.h"

// The notices of the study window: one per input (m_visit.roads() decides which is
// held and when it is told), and the one notice of a failed write or a refusal.

namespace {

void tell(const QString &notice)
{
    if (!notice.isEmpty())
        platform::dialogs().notice(notice);
}

} // namespace

void frmMain::tellFromLook(const QString &text)
{
    tell(m_visit.roads().fromLook(text));
}

QString frmMain::afterHeldNotice(const QString &text)
{
    return m_visit.roads().own(text);
}

void frmMain::tellHeldNotice()
{
    tell(m_visit.roads().takeHeld());
}

bool frmMain::stored(bool ok, const platform::Subject &what, const QString &reason)
{
    // What the look before a road could not store is told with the road's notice.
    if (!ok)
        tell(m_visit.roads().notStored(platform::notStoredText(what, reason)));
    return ok;
}

bool frmMain::refused(const QString &notice)
{
    if (notice.isEmpty())
        return false;
    platform::dialogs().notice(afterHeldNotice(notice));
    return true;
}

bool frmMain::refusedWhileNew(const QString &notDone)
{
    return refused(m_visit.shown().refusal(study::Road::Write, notDone));
}

bool frmMain::refusedWhileEditing(const QString &notDone)
{
    return refused(m_visit.shown().refusal(study::Road::Move, notDone));
}

QString frmMain::setNotChanged()
{
    return QStringLiteral("No other questions were loaded");
}

bool frmMain::answerRefusedWhileEditing()
{
    // These modes move on after the answer, away from typing that waits for
    // Save or Update: the choice is refused before anything is judged.
    return study::movesOn(m_visit.answers().mode()) &&
           refusedWhileEditing(QStringLiteral("The answer was not counted"));
}
