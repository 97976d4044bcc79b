#pragma once

#include "data/premise.h"
#include "study/set_rules.h"

#include <QString>

#include <optional>

// Clearing the memories as the visit's operation. The window asks the student to
// confirm what Visit::askClear read (the chapter and its questions as they were), then
// Visit::clear writes under that premise in one change and says what to show.

namespace study {

// A clear before its question: what it clears and what it was decided on.
struct ClearAsk
{
    // The memory cleared; none: the answered markers of the whole bank.
    std::optional<sets::Memory> memory;
    // A chapter clear: the visit's chapter as it was asked about, its Chapters row and
    // the IDs of its questions ("All" reads none: it names no question).
    QString chapter;
    data::Premise premise;
    // Nothing is asked: typing waits (told as refusal), or the bank refused the chapter
    // (what was not read and why).
    QString refusal;
    QString unread;
    QString reason;
    bool refused() const { return !refusal.isEmpty() || !unread.isEmpty(); }
    // The question the student answers first (default No); empty: none is asked.
    QString confirmation;
};

// What a clear did, for the window to show and tell in this order: the set begun, the
// read refused, then the result.
struct ClearOutcome
{
    enum class Result {
        Cleared,        // stored: the markers changed
        NothingToClear, // "All", or a chapter that held no question then and holds none now
        NotStored,      // the bank refused the change: nothing of it stored (error)
        Changed,        // another program changed the chapter since it was asked: nothing
                        // written, error says what changed
        Unread,         // refused when asked (told then): nothing written
    };
    Result result = Result::Unread;
    QString error;
    // The cleared rows' read again, refused by the bank: what and why.
    QString unread;
    QString reason;
    // The set holds the cleared rows read again (a chapter clear, the markers, once
    // stored): they begin. A chapter that holds no question now leaves the visit its set.
    bool begin = false;
};

// The text a stored clear and a clear with nothing to clear end with.
inline QString exitForChanges()
{
    return QString::fromLatin1(sets::kExitForChanges);
}

} // namespace study
