#pragma once

#include "platform/control_decl.h"

#include <span>

namespace printing {

// The print window's 53 controls.
std::span<const platform::ControlDecl> buildControls();

} // namespace printing
