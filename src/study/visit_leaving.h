#pragma once

#include "data/premise.h"

#include <QMap>
#include <QString>

// What leaving the visit (Exit, Quit, a set that came up empty) and Resume Test
// (study::Visit::leave, lookAtLastTest and resume, visit_leaving.cpp) return for the
// window to show and tell.

namespace study {

// What only the window knows when the visit is left.
struct LeaveAsked
{
    // The set is a report's and nothing was answered since: no test to store.
    bool reportUntouched = false;
    // The texts shown for the settings columns that store what the window shows (the
    // visit's duration, date and time: balloon, Date1, Time1), by column.
    QMap<QString, QString> shown;
};

// The visit left, as the last test.
struct Leaving
{
    enum class Result {
        Stored,    // the last test stored, the counted marks cleared in the same change
        NoTest,    // the chapter and the question shown are gone: only the counted marks cleared
        Untouched, // a report's set with nothing answered since: the stored last test stays
        Refused,   // the bank refused (error): nothing written, the visit as it was
    };
    Result result = Result::Refused;
    QString error;
    bool left() const { return result != Result::Refused; }
};

// The shown question's chapter, number and call number as its table holds them now
// for its ID. Found false when it is no longer stored.
struct ShownPlace
{
    bool found = false;
    QString chapter, qnum, call;
};

// The stored last test looked at before the student is asked whether to resume it.
struct ResumeLook
{
    enum class Result {
        Resumable, // it holds questions: ask, then resume under asked
        Cannot,    // no test stored, or its chapter holds no questions: notice, then leave
        Unread,    // the bank refused a read: unread and reason, the window stays
    };
    Result result = Result::Unread;
    // The test asked about, by what it is (its result, date and time): the chapter and
    // number it resumes at may follow a rename or a renumbering meanwhile.
    data::Premise asked;
    QString notice;
    QString unread, reason;
};

// Resume Test as the visit carried it out.
struct Resuming
{
    enum class Result {
        Resumed,   // the counters, the chapter and the set are the test's: the set begins at row
        Cannot,    // the test has no questions (any more): notice, then leave without storing
        OtherTest, // another program stored another last test since the student was asked:
                   // notice, then ask again
        Unread,    // the bank refused a read: unread and reason, the visit as it was
    };
    Result result = Result::Unread;
    int row = 0;
    bool wholeBank = false;
    QString notice;
    QString unread, reason;
};

} // namespace study
