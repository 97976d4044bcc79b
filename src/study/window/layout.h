#pragma once

#include "platform/control_decl.h"

#include <span>

// The study window's declared controls, one table per control group, in
// creation order, and its menu bar.
namespace studywindow {

extern const platform::FrameDecl frame; // see frm_main frame()
extern const std::span<const platform::ControlDecl> CreateControls0;
extern const std::span<const platform::ControlDecl> CreateControls1;
extern const std::span<const platform::ControlDecl> CreateControls2;
extern const std::span<const platform::ControlDecl> CreateControls3;
extern const std::span<const platform::ControlDecl> CreateControls4;
extern const std::span<const platform::MenuDecl> MenuBar2;

} // namespace studywindow
