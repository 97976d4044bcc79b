#pragma once

#include "data/premise.h"

#include <QString>

#include <vector>

// The saved sessions of table Clone as the visit's operations: Save Session stores
// the set, Load resumes one, Delete removes one or all. Each decides and writes in
// one go and returns what the window shows and tells; the window keeps the
// dialogs (the confirms) and asks the operation with the answer.

namespace study {

// What Save Session did.
struct SessionSave
{
    enum class Result {
        Saved,     // stored whole under number
        Refused,   // typing waits (refusal)
        Empty,     // the set holds no stored question: nothing to save
        NotStored, // the bank refused the read or the change (reason): nothing written
    };
    Result result = Result::Refused;
    QString number;
    QString refusal;
    QString reason;
    // Positions of the set (0-based) whose question another program deleted: left
    // out of the session, and out of the set.
    std::vector<int> gone;
};

// The rows a confirm asks about, read before it is shown (Load, Delete, Delete All):
// the operation that follows the answer goes ahead only while they read the same.
struct SessionAsk
{
    QString bookmark; // the session asked about; null: every session
    data::Premise premise;
    // Typing that waits refuses the operation before anything is asked.
    QString refusal;
    // The bank refused the read: what was not read and why.
    QString unread;
    QString reason;
    // The session has no row any more (Load): told, and it leaves the list.
    QString goneNotice;
    bool asked() const { return refusal.isEmpty() && unread.isEmpty() && goneNotice.isEmpty(); }
};

// What Load did, once the student said Yes.
struct SessionLoad
{
    enum class Result {
        Loaded,      // the session's rows are the set, to begin at row
        AskAgain,    // another program changed the session meanwhile (notice): ask again
        Gone,        // another program deleted it meanwhile (notice): it leaves the list
        Unread,      // the bank refused a read (unread, reason): nothing changed
        ChapterGone, // every row belonged to a deleted chapter (notice, when any): nothing changed
    };
    Result result = Result::Unread;
    int row = 0;
    QString notice;
    // Loaded: told after the set is shown, when rows of a deleted chapter were left out.
    QString leftOutNotice;
    QString unread;
    QString reason;
};

// What Delete and Delete All did, once the student said Yes.
struct SessionDelete
{
    enum class Result {
        Deleted,   // the rows are gone; the chosen session leaves the list
        Changed,   // another program changed or deleted them meanwhile (notice): nothing deleted
        NotStored, // the bank refused the change (reason): nothing deleted
    };
    Result result = Result::NotStored;
    QString notice;
    QString reason;
    // The set studied was the session deleted: the visit's chapter was read again
    // (studyChapter, to begin at its first question), or the bank refused the read
    // (chapterUnread with its reason) and the set stays.
    bool studyChapter = false;
    bool chapterUnread = false;
};

} // namespace study
