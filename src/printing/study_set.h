#pragma once

#include "data/record_set.h"

class frmMain;

// How the reports and the chapter printouts hand a set to the study window.
namespace printing {

// True while the study window holds typing that is not stored yet: a new
// question or an edited one. Its set and fields must then stay as they are.
bool editPending(const frmMain &study);

// Makes rows the study window's set, shown from its first question at
// position 1 with the progress bar sized to it; while an edit is pending the
// window keeps its set and nothing changes, and so it does when rows is
// empty. True when the set was taken.
bool takeSet(frmMain &study, data::RecordSet rows);

// The study window back on its set's first question after a printout.
void showFirstQuestion(frmMain &study);

} // namespace printing
