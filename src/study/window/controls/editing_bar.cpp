#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Editing bar.
// clang-format off
constexpr ControlDecl kEditingBar[] = {
    //   name          kind             left  top width height parent       tab      caption, flags, events
    decl("GroupBox10", Kind::GroupBox,   329, 676, 331, 44)                 .tab(164),
    decl("cmdNew",     Kind::PushButton, 338, 686,  69, 20).in("GroupBox10").tab(0)  .text("New").disabled().flags(DefaultButton).on("Action"),
    decl("cmdSave",    Kind::PushButton, 420, 686,  69, 20).in("GroupBox10").tab(1)  .text("Save").disabled().flags(DefaultButton).on("Action"),
    decl("cmdSave2",   Kind::PushButton, 501, 686,  69, 20).in("GroupBox10").tab(2)  .text("Update").on("Action"),
    decl("cmdDelete",  Kind::PushButton, 582, 686,  69, 20).in("GroupBox10").tab(3)  .text("Delete").disabled().flags(DefaultButton).on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> editingBar = kEditingBar;

} // namespace studywindow
