#pragma once

#include "study/visit_shown.h"

#include <QString>

// New and Save as the visit's operations. New proposes the numbers of a new question
// and puts the shown question into the state "New"; Save files what was typed under
// a chapter of the bank, numbered inside the change that stores it, and stands the
// visit on it. The window gathers the fields and shows the outcome.

namespace study {

// The numbers a new question of a chapter gets: after the chapter's highest question
// number (QNUM) and after the bank's highest call number (Call), as stored now.
struct NewNumbers
{
    QString number; // QNUM
    QString call;   // Call
    // The bank refused a read: what was not read and why (the numbers are empty then).
    QString unread;
    QString reason;
    bool read() const { return unread.isEmpty(); }
};

// What the student typed for a new question, as the fields hold it (untrimmed): the
// texts, the chapter it goes into and its level.
struct TypedQuestion
{
    QString question;
    QString answer;
    QString a, b, c, d;
    QString chapter;
    QString notes;
    QString level;
};

// What New did.
struct NewBegun
{
    // The numbers proposed; when they could not be read (told as not read) nothing
    // else changed and no new question was begun.
    NewNumbers numbers;
    bool begun() const { return numbers.read(); }
    // The chapter the new question goes into: the shown question's, or the visit's
    // chapter when none is shown.
    QString chapter;
    // The notes a new question starts with: those of the question last saved or updated.
    QString notes;
    EditLook look;
};

// What Save did, for the window to show and tell.
struct NewSaved
{
    enum class Result {
        Saved,          // stored under chapter with numbers; the set was read again (unless unread)
        NotNew,         // no new question is typed: nothing to save
        NoChapter,      // no chapter, or "All" (notice): still new, the chapter field opens
        NoSuchChapter,  // no chapter of the bank by that name (notice): likewise
        ChaptersUnread, // the bank refused the chapters (unread, reason): nothing changed
        Changed,        // another program changed the chapter's row meanwhile (notice):
                        // still new, the chapter field opens
        NotStored,      // the bank refused the change (reason): nothing stored, still new
    };
    Result result = Result::NotNew;
    QString notice;
    QString unread;
    QString reason;
    // Saved: the chapter filed under, as the bank spells it, and the numbers given.
    QString chapter;
    QString number;
    QString call;
    // The visit's chapter was gone: it goes on in the chapter saved into.
    bool chapterChosen = false;
    // The set read again once stored was refused by the bank (told as not read: unread,
    // reason); the set stays as it was.
    bool setUnread = false;
    // Where the set stands: the new question (the set's last), or the last of the set
    // kept when it could not be read again.
    int row = 0;
    // The edit state after it: still new on every refusal, saved once stored.
    EditLook look;
};

} // namespace study
