#pragma once

#include <QString>

// Delete of the shown question as the visit's operation. The window asks the student
// (default No) what askDeleteShown says may be asked, then Visit::deleteShown deletes
// the version asked about, in one change with every row that names it and the
// renumbering of its chapter, and says what to show.

namespace study {

// What Delete may ask about now.
struct ShownDeleteAsk
{
    // Typing waits: nothing is deleted (told), nothing asked.
    QString refusal;
    // A stored question stands on screen to be asked about.
    bool asks = false;
};

// What a delete did, for the window to show and tell.
struct ShownDeleted
{
    enum class Result {
        Deleted,    // gone from the bank; the set read again stands at row
        NotDeleted, // the bank refused the change (reason): nothing changed
        Changed,    // another program changed the question since it was shown (notice):
                    // nothing deleted; the window follows the bank and asks again
        Gone,       // another program deleted it meanwhile: nothing left to delete; the
                    // window follows the bank
        Nothing,    // no stored question stands on screen, or typing waits
    };
    Result result = Result::Nothing;
    QString notice;
    QString reason;
    // Deleted: the position shown before the delete, where the set stands again (its
    // follower, or the last question left).
    int row = 0;
    // Whether the counted marks that moved up with the later questions were stored
    // (why not, when they were not).
    bool marksStored = true;
    QString marksReason;
    // The set read again was refused by the bank (why): the set keeps its rows without
    // the deleted one.
    QString unreadReason;
};

} // namespace study
