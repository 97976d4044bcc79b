#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Multi-chapter random-test panel; created after the question canvas so it covers it.
// clang-format off
constexpr ControlDecl kRandomTestPanel[] = {
    //   name           kind             left  top width height parent         tab      caption, flags, events
    decl("canChapters", Kind::Canvas,       2,  63, 840, 557)                  .tab(162).hidden(),
    decl("staI",        Kind::Label,      349, 112, 259,  23).in("canChapters").tab(18) .text("Chapters To Include In Random Test").align(Align::Left),
    decl("List11",      Kind::ListBox,     46, 136, 285, 370).in("canChapters").tab(15) .flags(ScrollV | Drag).on("DoubleClick Change MouseEnter"),
    decl("List12",      Kind::ListBox,    345, 138, 285, 368).in("canChapters").tab(14) .flags(ScrollV | Drag).on("DropObject Open Change DoubleClick MouseEnter"),
    decl("staC",        Kind::Label,      637, 118,  96,  21).in("canChapters").tab(17) .text("Count:").align(Align::Left),
    decl("txtCount2",   Kind::EditField,  637, 138,  41,  21).in("canChapters").tab(16) .align(Align::Right),
    decl("cmdHelp",     Kind::PushButton,  34, 521,  66,  20).in("canChapters").tab(13) .text("Help").on("Action"),
    decl("staQ",        Kind::Label,      205, 517, 208,  20).in("canChapters").tab(12) .text("Enter Number Of Questions -->").align(Align::Left),
    decl("txtNum",      Kind::EditField,  411, 517,  43,  22).in("canChapters").tab(11) .align(Align::Center).on("KeyDown"),
    decl("cmdCreate",   Kind::PushButton, 480, 519,  98,  20).in("canChapters").tab(10) .text("Create Test").flags(DefaultButton).on("Action"),
    decl("cmdClear",    Kind::PushButton, 630, 519,  78,  20).in("canChapters").tab(9)  .text("Clear Box").on("Action"),
    decl("cmdCancel1",  Kind::PushButton, 744, 519,  66,  20).in("canChapters").tab(8)  .text("Cancel").flags(CancelButton).on("Action"),
    decl("cmdLoadList", Kind::PushButton, 159, 552, 132,  23).in("canChapters").tab(7)  .text("cmdLoadList").hidden().on("Action"),
    decl("txtList",     Kind::EditField,  185, 105,  94,  19).in("canChapters").tab(19) .hidden(),
    decl("staChap",     Kind::Label,       45, 113, 224,  21).in("canChapters").tab(20) .text("Available Chapters"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> randomTestPanel = kRandomTestPanel;

} // namespace studywindow
