#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Memories box: shown only together with the notes panel.
// clang-format off
constexpr ControlDecl kMemoriesBox[] = {
    //   name                kind              left  top width height parent tab     caption, flags, events
    decl("grp2",             Kind::GroupBox,    851, 246, 275, 89)           .tab(86).hidden(),
    decl("sta11",            Kind::Label,       866, 251, 116, 15).in("grp2").tab(3) .text("Question Memory").align(Align::Left).flags(MultiLine),
    decl("txtX",             Kind::EditField,   991, 251,  26, 21).in("grp2").tab(0) .readOnly().align(Align::Center),
    decl("txtRemember",      Kind::EditField,  1023, 251,  26, 21).in("grp2").tab(6) .hidden().readOnly(),
    decl("cmdClearMemory",   Kind::PushButton, 1058, 253,  52, 18).in("grp2").tab(9) .text("Clear").on("Action"),
    decl("sta12",            Kind::Label,       866, 278, 114, 15).in("grp2").tab(4) .text("Elephant Memory").align(Align::Left).flags(MultiLine),
    decl("txtElephant",      Kind::EditField,   991, 278,  26, 21).in("grp2").tab(1) .readOnly().align(Align::Center),
    decl("cmdClearElephant", Kind::PushButton, 1058, 280,  52, 18).in("grp2").tab(10).text("Clear").on("Action"),
    decl("lblSnoop",         Kind::Label,       866, 305,  84, 15).in("grp2").tab(5) .text("Snoop").align(Align::Left).flags(MultiLine),
    decl("txtSnoop",         Kind::EditField,   991, 305,  26, 21).in("grp2").tab(2) .readOnly().align(Align::Center),
    decl("cmdClearSnoop",    Kind::PushButton, 1058, 307,  52, 18).in("grp2").tab(8) .text("Clear").on("Action"),
    decl("StaticText14",     Kind::Label,       866, 332,  87, 23).in("grp2").tab(7) .text("Remember").hidden().align(Align::Left).flags(MultiLine),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> memoriesBox = kMemoriesBox;

} // namespace studywindow
