#pragma once

#include <QString>

// The renumberings as the visit's operations: Renumber Question Numbers numbers the
// chapters of the set's questions 1..N, Renumber Database numbers the whole bank's
// calls 1..N. Each is one change; once stored, the visit reads its set again.

namespace study {

// What a renumbering did, for the window to show and tell.
struct Renumbering
{
    enum class Result {
        Refused,    // typing waits (refusal, told after the held notice): nothing renumbered
        Changed,    // another program moved or deleted questions of the set meanwhile (error):
                    // nothing renumbered
        NotStored,  // the bank refused a read or the change (error): nothing renumbered
        Renumbered, // stored
    };
    Result result = Result::Refused;
    QString refusal;
    QString error;
    // Renumbered: the set holds the chapter's (or the whole bank's) questions read again,
    // to be shown from its first; when the bank refused that read (unread, reason) the
    // set stays as it was.
    bool readAgain = false;
    QString unread;
    QString reason;
};

} // namespace study
