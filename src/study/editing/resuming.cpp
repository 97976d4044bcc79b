#include "study/frm_main.h"

#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

// Resuming the last test that "Exit" stored in the settings row: its counters,
// its chapter (or the whole bank) and the question shown when it was left. The
// visit reads and decides (study::Visit::lookAtLastTest and resume); the window
// asks the student and shows the outcome.

void frmMain::cmdResume2_Action()
{
    // Neither the resumed set nor the way back may replace typing on screen.
    if (refusedWhileEditing(QStringLiteral("The last test was not resumed")))
        return;
    for (;;) {
        study::ResumeLook look = m_visit.lookAtLastTest(QVR1D);
        switch (look.result) {
        case study::ResumeLook::Result::Unread:
            platform::wasRead(false, look.unread, look.reason);
            return;
        case study::ResumeLook::Result::Cannot:
            platform::dialogs().notice(look.notice);
            leaveWithoutStoring();
            return;
        case study::ResumeLook::Result::Resumable:
            break;
        }
        if (!platform::dialogs().confirm(
                QStringLiteral("Are you sure you would like to resume the last saved test? "))) {
            leaveWithoutStoring();
            return;
        }
        // Yes resumes the test it was given for; another one stored meanwhile is told
        // and asked about.
        if (resumeLastTest(&look.asked))
            return;
    }
}

// The older resume: another wording, and a No leaves the window as it is.
void frmMain::cmdResume_Action()
{
    if (refusedWhileEditing(QStringLiteral("The last test was not resumed")))
        return;
    if (platform::dialogs().confirm(QStringLiteral("Would you like to resume your last test?")))
        resumeLastTest(nullptr);
}

bool frmMain::resumeLastTest(data::Premise *asked)
{
    const study::Resuming resuming = m_visit.resume(QVR1D, asked);
    switch (resuming.result) {
    case study::Resuming::Result::Unread:
        platform::wasRead(false, resuming.unread, resuming.reason);
        return true;
    case study::Resuming::Result::OtherTest:
        platform::dialogs().notice(afterHeldNotice(resuming.notice));
        return false;
    case study::Resuming::Result::Cannot:
        platform::dialogs().notice(resuming.notice);
        leaveWithoutStoring();
        return true;
    case study::Resuming::Result::Resumed:
        break;
    }
    showCounters();
    showScope();
    // The box names the chapter resumed, not the one chosen in the table of contents.
    refillChapterBox();
    // The question shown shows its own aids and no verdict of an earlier one.
    beginSet(resuming.row);
    showRenumberItems(resuming.wholeBank);
    // The opening may have given up on an empty chapter; the resumed test stays.
    stopPendingExit();
    return true;
}

void frmMain::stopPendingExit()
{
    if (platform::Timer *t = timer(u"Timer6"))
        t->setMode(platform::TimerMode::Off);
}
