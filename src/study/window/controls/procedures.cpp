#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Procedures that the table of contents and the window's own code press.
// clang-format off
constexpr ControlDecl kProcedures[] = {
    //   name             kind              left  top width height parent      tab      caption, flags, events
    decl("cmdResume",     Kind::PushButton, 1161, 317,  87, 20)                .tab(94) .text("Resume").hidden().on("Action"),
    decl("cmdResume2",    Kind::PushButton, 1131, 301, 119, 19)                .tab(97) .text("Resume2").hidden().on("Action"),
    decl("cmdReport",     Kind::PushButton, 1142, 328, 120, 18)                .tab(101).text("Report").hidden().on("Action"),
    decl("txtSnoop2",     Kind::EditField,  1120, 279, 147, 20)                .tab(102).hidden(),
    decl("cmdReport2",    Kind::PushButton, 1145, 280, 105, 19).in("txtSnoop2").tab(104).text("Report2").hidden().on("Action"),
    decl("cmdUnanswered", Kind::PushButton, 1150, 258, 109, 16)                .tab(105).text("Unanswered").hidden().on("Action"),
    decl("cmdCheat",      Kind::PushButton, 1131,  58, 134, 19)                .tab(106).text("Cheat").on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> procedures = kProcedures;

} // namespace studywindow
