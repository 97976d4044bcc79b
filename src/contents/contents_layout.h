#pragma once

#include "platform/control_decl.h"

#include <span>

// The table of contents' declared form and the application menu bar.
namespace contents {

extern const platform::FrameDecl frame;
extern const std::span<const platform::ControlDecl> controls;
extern const std::span<const platform::MenuDecl> MenuBar1;

// The 15 labels that take a skin's label colours.
extern const std::span<const char *const> skinLabels;

} // namespace contents
