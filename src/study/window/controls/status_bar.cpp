#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// The status bar along the bottom edge, with the hidden buttons and work fields created around it.
// clang-format off
constexpr ControlDecl kStatusBar[] = {
    //   name            kind               left  top width height parent         tab      caption, flags, events
    decl("cmdPrint2",    Kind::PushButton,  1120, 335,  111, 21)                  .tab(61) .text("Print").hidden().on("Action"),
    decl("cmdReset",     Kind::PushButton,  1125, 337,   29, 12).in("cmdPrint2")  .tab(75) .text("T").hidden().flags(DefaultButton).on("Action"),

    // Status bar; it runs past the window's right edge and is cut off there.
    decl("GroupBox1",    Kind::GroupBox,       2, 718, 1278, 39)                  .tab(63) .on("KeyDown"),
    decl("GroupBox4",    Kind::GroupBox,      15, 727,  201, 25).in("GroupBox1")  .tab(3),
    decl("txtOption",    Kind::Label,         20, 730,  186, 16).in("GroupBox4")  .tab(0)  .align(Align::Center),
    decl("ProgressBar1", Kind::ProgressBar,  228, 733,  219, 11).in("GroupBox1")           .value(0).maximum(100),
    decl("PopupArrow1",  Kind::PopupArrow,   457, 734,   11, 13).in("GroupBox1")  .tab(11) .on("MouseDown").value(0),
    decl("GroupBox3",    Kind::GroupBox,     467, 727,   48, 25).in("GroupBox1")  .tab(2),
    decl("txtTimer2",    Kind::Label,        471, 730,   44, 17).in("GroupBox3")  .tab(0)  .text("00:00").bold().align(Align::Center),
    decl("PopupArrow2",  Kind::PopupArrow,   519, 734,   10, 16).in("GroupBox1")  .tab(12) .on("MouseDown").value(1),
    decl("GroupBox5",    Kind::GroupBox,     532, 727,  400, 25).in("GroupBox1")  .tab(8),
    decl("txtDate",      Kind::Label,        540, 732,  186, 16).in("GroupBox5")  .tab(0)  .align(Align::Center),
    decl("lblTime",      Kind::Label,        845, 729,   87, 18).in("GroupBox5")  .tab(3)  .text("lblTime").bold().align(Align::Right),
    decl("lblDate",      Kind::Label,        641, 730,  213, 16).in("GroupBox5")  .tab(4)  .text("lblDate").bold().align(Align::Left),
    decl("lbl2",         Kind::Label,        540, 730,   98, 16).in("GroupBox5")  .tab(5)  .text("Session Start: ").bold().align(Align::Center),
    decl("GroupBox6",    Kind::GroupBox,     939, 727,  139, 25).in("GroupBox1")  .tab(13),
    decl("lblTessarine", Kind::Label,        946, 730,  126, 16).in("GroupBox6")  .tab(0)  .text("Tessarine Software").align(Align::Center),
    decl("GroupBox8",    Kind::GroupBox,    1084, 727,   34, 25).in("GroupBox1")  .tab(18),
    decl("lblX",         Kind::Label,       1094, 730,   16, 16).in("GroupBox8")  .tab(0)  .bold().align(Align::Center),
    decl("GroupBox7",    Kind::GroupBox,    1127, 727,   68, 24).in("GroupBox1")  .tab(19),
    decl("lblState",     Kind::Label,       1127, 730,   65, 16).in("GroupBox7")  .tab(0)  .text("Locked").bold().align(Align::Center).flags(MultiLine).on("MouseDown"),
    decl("lblB",         Kind::Label,       1195, 730,   29, 16).in("GroupBox1")  .tab(21) .text("B").bold().align(Align::Center),
    decl("txtSet",       Kind::Label,       1233, 730,   33, 16).in("GroupBox1")  .tab(20) .text("txtSet").align(Align::Center),

    decl("txtN",         Kind::EditField,   1075, 288,   76, 22)                  .tab(64) .hidden(),
    decl("PushButton2",  Kind::PushButton,  1125, 324,  125, 22)                  .tab(66) .text("Print Nootes").hidden().on("Action"),
    decl("cmdFindFast",  Kind::PushButton,  1139, 324,  111, 15).in("PushButton2").tab(0)  .text("Find Fast").hidden().on("Action"),
    decl("txtTimer",     Kind::EditField,   1150, 313,  119, 22)                  .tab(71) .hidden(),
    decl("txtSkin",      Kind::EditField,   1166, 313,  103, 19).in("txtTimer")   .tab(0)  .hidden(),
    decl("cmdResume3",   Kind::PushButton,  1153, 317,  109, 15).in("txtTimer")   .tab(100).text("Resume3").hidden().on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> statusBar = kStatusBar;

} // namespace studywindow
