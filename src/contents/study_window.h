#pragma once

#include "study/visit_sets.h"

#include <QString>

#include <functional>

namespace platform {
class Form;
}

// How the table of contents reaches the study window: by default frmMain
// through the window registry. Tests put a stand-in window with the same
// control names in its place.
namespace contents {

// The study window, created and opened when none exists.
platform::Form &studyWindow();
// The study window if one exists; never creates it.
platform::Form *existingStudyWindow();

// Whether the study window offers its Exit now: not while typing there waits to be
// stored (a stand-in window always does).
bool exitOffered(const platform::Form &study);

// Asks window for one of its operations by name (frmMain::perform): the table of
// contents' launchers never press the study window's buttons.
void askStudyWindow(platform::Form &window, study::Request request);

// Replaces both accessors, and how a request reaches the window (a stand-in records
// it); empty functions restore frmMain.
void setStudyWindowAccess(std::function<platform::Form &()> create,
                          std::function<platform::Form *()> existing,
                          std::function<void(platform::Form &, study::Request)> ask = {});

// What a chapter operation of the table of contents did to the bank.
enum class ChapterChange {
    Renamed, // source now bears destination's name, questions and chapter row alike
    Merged,  // source's questions were moved into destination and numbered there
    Deleted, // source and its questions are gone
};
// The one way the table of contents tells the open study window (if any) about
// its own chapter changes, once they are stored: the window keeps its set, its
// choice and what Exit stores in step, and takes them for no other program's.
void tellStudyWindow(ChapterChange change, const QString &source, const QString &destination = QString());

} // namespace contents
