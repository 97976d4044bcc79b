#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/services.h"
#include "platform/write_notice.h"

// Clearing the memories: the visit reads what a clear is decided on and carries it
// out (study/visit_clears.cpp); the window asks the student first (default No) and
// shows what the clear did.

using study::sets::Memory;

void frmMain::clearMemory(std::optional<Memory> memory)
{
    study::ClearAsk ask = m_visit.askClear(QVR1D, memory);
    if (refused(ask.refusal))
        return;
    if (!ask.unread.isEmpty()) {
        platform::wasRead(false, ask.unread, ask.reason);
        return;
    }
    // Yes clears what the question was asked on.
    if (!ask.confirmation.isEmpty() &&
        !platform::dialogs().confirm(ask.confirmation, platform::Dialogs::Default::No)) {
        if (memory == Memory::ElephantChapter)
            platform::cursor().setWait(false);
        return;
    }
    // The markers' clear, and a chapter clear in "All" (which clears nothing), leave the
    // mouse cursor as it is.
    const bool wait = memory.has_value() && !data::isAll(ask.chapter);
    if (wait)
        platform::cursor().setWait(true);
    const study::ClearOutcome outcome = m_visit.clear(QVR1D, ask);
    if (outcome.begin)
        beginSet();
    if (wait)
        platform::cursor().setWait(false);
    showClear(outcome);
}

void frmMain::showClear(const study::ClearOutcome &outcome)
{
    using Result = study::ClearOutcome::Result;
    if (!outcome.unread.isEmpty())
        platform::wasRead(false, outcome.unread, outcome.reason);
    switch (outcome.result) {
    case Result::Unread:
        return;
    case Result::Changed:
        platform::dialogs().notice(afterHeldNotice(outcome.error));
        return;
    case Result::NotStored:
        // After a failed clear the memories are as they were.
        stored(false, QStringLiteral("The clearing of the question memory"), outcome.error);
        return;
    case Result::Cleared:
        // The table of contents counts these markers; a shown one follows at once.
        frmContents::markersChanged();
        break;
    case Result::NothingToClear:
        break;
    }
    platform::dialogs().notice(afterHeldNotice(study::exitForChanges()));
}

void frmMain::cmdClearMemory_Action()
{
    clearMemory(Memory::QuestionBank);
}

void frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action()
{
    clearMemory(Memory::QuestionBank);
}

void frmMain::cmdClearElephant_Action()
{
    clearMemory(Memory::ElephantBank);
}

void frmMain::_ClearAllElephantMemory_Action()
{
    clearMemory(Memory::ElephantBank);
}

void frmMain::cmdClearSnoop_Action()
{
    clearMemory(Memory::Snoop);
}

void frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    clearMemory(Memory::QuestionChapter);
}

void frmMain::_ClearElephantChapter_Action()
{
    clearMemory(Memory::ElephantChapter);
}

void frmMain::_ClearMarkers_Action()
{
    clearMemory(std::nullopt);
}
