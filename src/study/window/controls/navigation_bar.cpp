#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Navigation bar.
// clang-format off
constexpr ControlDecl kNavigationBar[] = {
    //   name           kind             left  top width height parent      tab      caption, flags, events
    decl("GroupBox9",   Kind::GroupBox,     2, 676, 324, 44)                .tab(163),
    decl("cmdFirst",    Kind::PushButton,  12, 686,  69, 20).in("GroupBox9").tab(0)  .text("First").help("Move to first question").on("Action"),
    decl("cmdPrevious", Kind::PushButton,  93, 686,  69, 20).in("GroupBox9").tab(1)  .text("<Back<").help("Move back a question").on("Action"),
    decl("cmdNext",     Kind::PushButton, 170, 686,  69, 20).in("GroupBox9").tab(2)  .text(">Next>").help("Move forward one question").flags(DefaultButton).on("Action"),
    decl("cmdLast",     Kind::PushButton, 248, 686,  69, 20).in("GroupBox9").tab(3)  .text("Last").help("Move to last question").flags(DefaultButton).on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> navigationBar = kNavigationBar;

} // namespace studywindow
