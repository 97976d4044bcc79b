#pragma once

#include "monkey/bank_invariants.h"

#include <QList>

// The rules the study window keeps whatever the student does, checked after
// every step of the random-action test.
namespace monkey {

// The position lies within a non-empty set ("position"), and a shown window
// whose typing is not stored offers a way on: Exit, or the button that stores
// the typing ("way out").
QList<Breach> studyWindowBreaches();

} // namespace monkey
