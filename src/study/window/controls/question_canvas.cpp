#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Question frame and canvas.
// clang-format off
constexpr ControlDecl kQuestionCanvas[] = {
    //   name           kind              left  top width height parent        tab      caption, flags, events
    decl("GroupBox14",  Kind::GroupBox,     14,  67, 828, 562)                 .tab(161),
    decl("Canvas1",     Kind::Canvas,       24,  78, 808, 542).in("GroupBox14").tab(8)  .picture("Bluffc"),
    decl("txtQuestion", Kind::SpellField,   46,  95, 777, 106).in("Canvas1")   .tab(0)  .readOnly().flags(MultiLine | Styled | NoBorder | ScrollV).on("GotFocus DiruzEreziruEF_KeyDown"),
    decl("lblA",        Kind::Label,        63, 195,  17,  37).in("Canvas1")   .tab(1)  .text("A").textSize(20).bold().align(Align::Left).on("MouseDown"),
    decl("radA",        Kind::Canvas,       38, 203,  22,  21).in("Canvas1")   .tab(14) .on("MouseDown").picture("radOff"),
    decl("txtA",        Kind::SpellField,   83, 205, 740,  95).in("Canvas1")   .tab(10) .readOnly().flags(MultiLine | Styled | NoBorder | ScrollV).on("GotFocus DiruzEreziruEF_KeyDown"),
    decl("lblB1",       Kind::Label,        63, 293,  17,  37).in("Canvas1")   .tab(3)  .text("B").textSize(20).bold().align(Align::Left).on("MouseDown"),
    decl("radB",        Kind::Canvas,       38, 301,  22,  21).in("Canvas1")   .tab(17) .on("MouseDown").picture("radOff"),
    decl("txtB",        Kind::SpellField,   83, 304, 740,  95).in("Canvas1")   .tab(11) .readOnly().flags(MultiLine | Styled | NoBorder | ScrollV).on("DiruzEreziruEF_KeyDown GotFocus"),
    decl("lblC",        Kind::Label,        63, 393,  17,  37).in("Canvas1")   .tab(5)  .text("C").textSize(20).bold().align(Align::Left).on("MouseDown"),
    decl("radC",        Kind::Canvas,       38, 401,  22,  21).in("Canvas1")   .tab(18) .on("MouseDown").picture("radOff"),
    // Option C is not handed to the spell checker on focus, unlike the others.
    decl("txtC",        Kind::SpellField,   83, 404, 740,  95).in("Canvas1")   .tab(12) .readOnly().flags(MultiLine | Styled | NoBorder | ScrollV).on("DiruzEreziruEF_KeyDown"),
    decl("lblD",        Kind::Label,        63, 495,  17,  37).in("Canvas1")   .tab(7)  .text("D").textSize(20).bold().align(Align::Left).on("MouseDown"),
    decl("radD",        Kind::Canvas,       38, 503,  22,  21).in("Canvas1")   .tab(19) .on("MouseDown").picture("radOff"),
    decl("txtD",        Kind::SpellField,   83, 505, 740,  95).in("Canvas1")   .tab(13) .readOnly().flags(MultiLine | Styled | NoBorder | ScrollV).on("DiruzEreziruEF_KeyDown GotFocus"),
    // The choice is held by these never-shown radio buttons; one group, as they share Canvas1.
    decl("optA",        Kind::RadioButton,  37,  92,  23,  28).in("Canvas1")   .tab(15) .text("Untitled").hidden().on("Action"),
    decl("optB",        Kind::RadioButton,  63,  94,  38,  19).in("Canvas1")   .tab(16) .hidden().textSize(20).on("Action"),
    decl("optC",        Kind::RadioButton, 100,  94,  36,  20).in("Canvas1")   .tab(6)  .hidden().textSize(20).on("Action"),
    decl("optD",        Kind::RadioButton, 125,  94,  36,  20).in("Canvas1")   .tab(8)  .hidden().textSize(20).on("Action"),
    decl("mov1",        Kind::MoviePlayer,  38,  87, 612, 469).in("Canvas1")   .tab(20) .hidden(),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> questionCanvas = kQuestionCanvas;

} // namespace studywindow
