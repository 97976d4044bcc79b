#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "contents/last_session.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "printing/report_figures.h"

// Leaving the visit: the window asks what only it knows, the visit stores itself as
// the last test (study::Visit::leave), and the window shows where the student goes.

namespace {

enum class Visit { Stored, LeftUnstored, Kept };

// Stores the visit as the last test. When that fails the student is asked
// whether to leave without it (No by default).
Visit storeVisit(frmMain &w)
{
    const study::Counters &counters = w.m_visit.answers().counters();
    study::LeaveAsked asked = w.leaveAsked();
    asked.reportUntouched = printing::countersAsReportLeftThem(
        w, printing::countersKey(counters.answered, counters.right, counters.wrong));
    if (asked.reportUntouched)
        return w.m_visit.leave(w.QVR1D, asked).left() ? Visit::Stored : Visit::Kept;
    platform::cursor().setWait(true);
    platform::speech().speak(QStringLiteral(" "), true);
    const study::Leaving leaving = w.m_visit.leave(w.QVR1D, asked);
    w.showScope();
    platform::cursor().setWait(false);
    if (leaving.left())
        return Visit::Stored;
    // A test that was not stored must not look stored.
    const QString question = platform::notStoredText(QStringLiteral("This test"), leaving.error) +
                             QStringLiteral("\r\rLeave the study window without storing it?");
    return platform::dialogs().confirm(question, platform::Dialogs::Default::No) ? Visit::LeftUnstored
                                                                                 : Visit::Kept;
}

} // namespace

study::LeaveAsked frmMain::leaveAsked() const
{
    // The columns the last test stores as the window shows them (the visit's
    // duration, date and time); the counters, chapter and number are the visit's.
    study::LeaveAsked asked;
    for (const contents::LastTestColumn &c : contents::kLastTestColumns) {
        if (c.field)
            asked.shown.insert(QString::fromLatin1(c.column), text(c.field));
    }
    return asked;
}

bool frmMain::storeVisitAsLastTest(QString *error)
{
    const study::Leaving leaving = m_visit.leave(QVR1D, leaveAsked());
    showScope();
    *error = leaving.error;
    return leaving.left();
}

void frmMain::leaveOnEmptySet(const QString &notice)
{
    platform::dialogs().notice(afterHeldNotice(notice));
    // The visit ends here, as Exit ends it. Typing that waits is asked about as Exit
    // asks; the bank was looked at just now (the look that emptied the set, or the
    // road's own read), so the Yes needs no look of its own.
    if (m_visit.shown().leaveAsks() &&
        !platform::dialogs().confirm(QString::fromLatin1(kLeaveUnstored), platform::Dialogs::Default::No))
        return;
    endVisit();
}

void frmMain::leaveWithoutStoring()
{
    platform::form<frmContents>().show();
    closeWindow();
}

void frmMain::endVisit()
{
    switch (storeVisit(*this)) {
    case Visit::Kept:
        return;
    case Visit::LeftUnstored:
        // The bank may have refused more than the test: the statistics are taken
        // again once the table of contents is back, and a refusal is told there.
        platform::form<frmContents>().statisticsChanged();
        leaveWithoutStoring();
        return;
    case Visit::Stored:
        break;
    }

    frmContents &contents = platform::form<frmContents>();
    contents.show();
    // Closing only schedules the deletion: this handler may finish its work.
    closeWindow();
    contents.GetScore();
    contents.press(u"cmdGet");
}

bool frmMain::storeVisitForQuit()
{
    return storeVisit(*this) != Visit::Kept;
}
