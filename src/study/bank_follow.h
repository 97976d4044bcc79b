#pragma once

#include "study/follow_verdict.h"
#include "study/visit_follow.h"

#include <QString>

#include <optional>
#include <vector>

// What following the bank decided, for the study window to show and tell: the visit
// read its set again (Visit::followBank), and its state already holds the outcome;
// the window renders it.
namespace study {

// What the window knows of the look beyond the visit: this program's own chapter
// change (none for another program's), and the chapter field as it reads now, which
// the student may type into while editing (the numbers beside it are the visit's,
// ShownQuestion::numbers).
struct FollowAsked
{
    OwnChange own = OwnChange::None;
    QString source, destination;
    QString chapterTyped; // txtChapter
};

struct FollowOutcome
{
    enum class Road {
        // The bank refused the read: the set stays as it was until the next look.
        Refused,
        // The set was read again (or, not read by ID, only its chapter followed).
        Followed,
        // The saved session studied was deleted by another program: its questions
        // are studied on from the bank, in the session's order, at the same place.
        SessionDeleted,
    };
    Road road = Road::Followed;
    // Refused: the bank's reason, told when this program's own change asked for the
    // look (a look before a road is told by the road's own read).
    QString refusal;
    bool tellRefusal = false;

    // What the window carries out (visit_follow.h). The model has already followed
    // the set and stood it where the plan says (unless the visit ends), taken the
    // visit's chapter and the shown version along; the window shows them.
    FollowPlan plan;
    // Followed: the chapter box lists these (none: the bank refused them, the list
    // stays).
    std::optional<std::vector<ChapterRow>> chapters;
    // "Total Count" is counted again: questions may have been added or deleted.
    bool countBank = false;

    // The counted marks of table Mark moved with the rows that left the set: whether
    // that write was tried, and when it was not stored, why.
    bool marksWritten = false;
    bool marksStored = true;
    QString marksError;
};

} // namespace study
