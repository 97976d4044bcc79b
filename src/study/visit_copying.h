#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Copy to Chapter as the visit's operations: the copy panel's chapter list as the
// visit reads it, a chapter chosen there, and the copy of the question shown into the
// chapter the panel names. The window shows the list and the figures the visit's copy
// target holds (Visit::copyTarget) and tells what each outcome says.

namespace study {

// The panel's chapter list, read now or again (only when another connection committed
// since it was read).
struct CopyList
{
    // The chapters were read: the list shows copyTarget().listed(), chosen its row to
    // choose (-1: none).
    bool read = false;
    int chosen = -1;
    // The bank refused them (told as what was not read, and why): the list stays as it was.
    QString unread;
    QString reason;
    bool refused() const { return !unread.isEmpty(); }
};

// A chapter chosen in the panel's list.
struct CopyChoice
{
    // The list, read again first when another connection committed since it was read:
    // the row chosen is its chapter as the bank holds it now.
    CopyList list;
    // The chapter is the target (the panel is ready, Add offered).
    bool chosen = false;
    // Its questions could not be counted (what and why): the count shows nothing.
    QString unread;
    QString reason;
};

// What the student typed and chose for a copy, as the panel and the fields show them.
struct CopyTexts
{
    QString target;                         // txtSelectChapter as typed
    int chosen = -1;                        // the row chosen in the list (-1: none)
    QList<QPair<QString, QString>> columns; // the question's texts, column and text, trimmed
    // The window's check of the typed fields, told there; none: they pass.
    std::function<bool()> fieldsValid;
};

// What a copy did, for the window to show and tell.
struct CopyOutcome
{
    enum class Result {
        Refused,    // a new question is typed (refusal, told after the held notice)
        NoTarget,   // no chapter to copy into: blank or "All" (refusal)
        NoQuestion, // no stored question is shown (refusal)
        Invalid,    // the typed fields failed the window's check (told there)
        Unread,     // the bank refused the chapter list (list) or the chapters (unread, reason)
        NoChapter,  // no chapter of the bank bears the target's name (refusal)
        Changed,    // the chapter's row changed since it was read: error (told after the held
                    // notice), nothing written; the list read again (list)
        NotStored,  // the bank refused the change: nothing written; notStored and error
        Copied,     // stored: number and call, the target chapter and the bank counted again
    };
    Result result = Result::Refused;
    QString refusal;
    QString unread;
    QString reason;
    QString error;
    QString notStored;
    // The list as read again before the copy, or after a broken premise.
    CopyList list;
    // What the copy was numbered, in its chapter and in the bank.
    QString number;
    QString call;
    // The write was tried: the panel works until its timer puts it back to ready.
    bool written() const
    {
        return result == Result::Changed || result == Result::NotStored || result == Result::Copied;
    }
};

} // namespace study
