#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Score box.
// clang-format off
constexpr ControlDecl kScoreBox[] = {
    //   name            kind             left top width height parent tab     caption, flags, events
    decl("grp1",         Kind::GroupBox,   979,  1, 289, 59)           .tab(78),
    decl("lblCorrect",   Kind::Label,      995,  7,  48, 20).in("grp1").tab(4) .text("Correct").align(Align::Center),
    decl("lblIncorrect", Kind::Label,     1064,  7,  58, 20).in("grp1").tab(3) .text("Incorrect").align(Align::Left),
    decl("lblCount2",    Kind::Label,     1138,  7,  48, 20).in("grp1").tab(2) .text("Count").align(Align::Center),
    decl("lblScore",     Kind::Label,     1204,  7,  48, 20).in("grp1").tab(1) .text("Score").align(Align::Center),
    decl("txtCorrect",   Kind::EditField,  989, 27,  60, 20).in("grp1").tab(0) .readOnly().align(Align::Right),
    decl("txtIncorrect", Kind::EditField, 1067, 27,  54, 20).in("grp1").tab(7) .readOnly().align(Align::Right),
    decl("txtCount1",    Kind::EditField, 1135, 27,  54, 20).in("grp1").tab(6) .readOnly().align(Align::Right),
    decl("txtScore",     Kind::EditField, 1201, 27,  54, 20).in("grp1").tab(5) .readOnly().align(Align::Right),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> scoreBox = kScoreBox;

} // namespace studywindow
