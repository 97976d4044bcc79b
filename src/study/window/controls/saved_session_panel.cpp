#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Saved-session panel.
// clang-format off
constexpr ControlDecl kSavedSessionPanel[] = {
    //   name            kind             left  top width height parent        tab      caption, flags, events
    decl("CanRecall",    Kind::Canvas,       2,  77, 840, 556)                 .tab(177).hidden().on("MouseEnter"),
    decl("cmdOldLoad",   Kind::PushButton, 360, 535,  87,  20).in("CanRecall") .tab(1)  .text("Old Load").hidden().disabled().on("Action"),
    decl("cmdDelete2",   Kind::PushButton, 367, 574,  70,  20).in("CanRecall") .tab(2)  .text("Delete").disabled().on("Action"),
    decl("cmdCancel2",   Kind::PushButton, 717, 574,  68,  20).in("CanRecall") .tab(3)  .text("Cancel").on("Action"),
    decl("GroupBox15",   Kind::GroupBox,    37, 148, 736, 375).in("CanRecall") .tab(5),
    decl("List2",        Kind::ListBox,     61, 168, 700, 335).in("GroupBox15").tab(0)  .on("Change MouseEnter DoubleClick").value(5),
    decl("cmdDeleteAll", Kind::PushButton, 492, 574,  79,  20).in("CanRecall") .tab(6)  .text("Delate All").on("Action"),
    decl("txtID",        Kind::EditField,   37, 115,  49,  22).in("CanRecall") .tab(7)  .readOnly(),
    decl("txtChapter2",  Kind::EditField,   98, 115, 401,  21).in("CanRecall") .tab(8),
    decl("staID",        Kind::Label,       37,  96,  42,  20).in("CanRecall") .tab(9)  .text("ID"),
    decl("sta15",        Kind::Label,       96,  96, 169,  20).in("CanRecall") .tab(10) .text("Chapter Name"),

    decl("Timer3",       Kind::Timer,        0,   0,   0,   0)                          .on("Action").period(1).mode(TimerMode::Off),
    decl("Timer4",       Kind::Timer,        0,   0,   0,   0)                          .on("Action").period(1).mode(TimerMode::Off),
    decl("Timer5",       Kind::Timer,        0,   0,   0,   0)                          .on("Action").period(1).mode(TimerMode::Off),

    decl("txtLook",      Kind::EditField,   51, 524,  96,  19).in("CanRecall") .tab(11) .hidden(),
    decl("cmdLoad",      Kind::PushButton, 273, 574,  70,  20).in("CanRecall") .tab(12) .text("Load").disabled().on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> savedSessionPanel = kSavedSessionPanel;

} // namespace studywindow
