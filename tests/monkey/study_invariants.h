#pragma once

#include "monkey/bank_invariants.h"

#include <QList>

// The rules the study window keeps whatever the student does, checked after
// every step of the random-action test.
namespace monkey {

// What a step is judged against: the study window's counters and whether it
// showed a question before the step.
struct StudyState
{
    int counted = 0; // right + wrong + answered
    bool shown = false;
};
StudyState studyState();

// The position lies within a non-empty set ("position"); a shown window whose
// typing is not stored offers a way on: Exit, or the button that stores the
// typing ("way out"); one with nothing typed offers a move or Exit ("way on");
// an answer is counted only where a question was on screen ("count").
QList<Breach> studyWindowBreaches(const StudyState &before);

} // namespace monkey
