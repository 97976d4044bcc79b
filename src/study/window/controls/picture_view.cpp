#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// The picture view, after the timer that defers leaving the window, and the last hidden field.
// clang-format off
constexpr ControlDecl kPictureView[] = {
    //   name            kind            left top width height tab caption, flags, events
    // Period 0: leaving the window waits only for the handler that armed it.
    decl("Timer6",       Kind::Timer,       0, 0,   0,  0)         .on("Action").period(0).mode(TimerMode::Off),

    decl("Canvas4",      Kind::Canvas,      4, 1, 109, 90).tab(141).hidden().on("MouseDown"),
    decl("txtLastClone", Kind::EditField, 968, 6,  89, 22).tab(178).text("txtLastClone").hidden(),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> pictureView = kPictureView;

} // namespace studywindow
