#pragma once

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

// Replaces both accessors; empty functions restore frmMain.
void setStudyWindowAccess(std::function<platform::Form &()> create,
                          std::function<platform::Form *()> existing);

} // namespace contents
