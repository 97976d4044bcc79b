#pragma once

#include "study/visit_follow.h"

// One visit of the study window, without a widget: the state its decisions read
// and the operations that change it. The window shows it and turns the student's
// inputs into its operations; its controls hold no state of their own.
namespace study {

class Visit
{
public:
    // ---- The answers: counters, score, answer mode, the questions counted ----

    // ---- The visit's scope: its chapter, the session it studies, where it resumes ----

    // ---- The shown question and its edit state ----

    // ---- Following the bank ----
    // What the window does once the set was read again, as verdict says and facts
    // tell (visit_follow.h): the same for another program's change and this
    // program's own chapter changes.
    FollowPlan apply(const FollowVerdict &verdict, const FollowFacts &facts) const;

private:
    // ---- The answers ----

    // ---- The scope ----

    // ---- The shown question ----
};

} // namespace study
