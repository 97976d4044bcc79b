#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Type-face panel; its picture stays whatever the skin, so its labels are white.
// clang-format off
constexpr ControlDecl kTypeFacePanel[] = {
    //   name            kind             left  top width height parent        tab      caption, flags, events
    decl("canFont",      Kind::Canvas,     550,  55, 383, 231)                 .tab(154).hidden().picture("Beach3"),
    decl("GroupBox16",   Kind::GroupBox,   564,  63, 359, 210).in("canFont")   .tab(0),
    decl("StaticText16", Kind::Label,      579,  75,  96,  16).in("GroupBox16").tab(0)  .text("Type Face").textColor(0xFFFFFF),
    decl("txtFont",      Kind::EditField,  579,  97, 240,  20).in("GroupBox16").tab(1),
    decl("StaticText17", Kind::Label,      852,  79,  51,  15).in("GroupBox16").tab(2)  .text("Size").textColor(0xFFFFFF).align(Align::Center),
    decl("txtFontSize",  Kind::EditField,  853,  96,  50,  20).in("GroupBox16").tab(3)  .align(Align::Right),
    decl("StaticText18", Kind::Label,      832, 124,  80,  14).in("GroupBox16").tab(4)  .text("Font Color").textColor(0xFFFFFF).align(Align::Right),
    decl("recTextColor", Kind::Rectangle,  860, 147,  37,  37).in("GroupBox16")         .textColor(0x000000).backColor(0xFFFFFF).on("MouseDown"),
    decl("cmdOk",        Kind::PushButton, 844, 244,  68,  20).in("GroupBox16").tab(6)  .text("Ok").on("Action"),
    decl("cmdDefaults",  Kind::PushButton, 574, 244,  78,  20).in("GroupBox16").tab(7)  .text("Defaults").on("Action"),
    decl("txtColor",     Kind::EditField,  775,  63,  79,  15).in("GroupBox16").tab(8)  .hidden(),
    decl("cmdColor",     Kind::PushButton, 771, 201, 117,  15).in("GroupBox16").tab(9)  .text("Untitled").hidden().on("Action"),
    decl("cmb2",         Kind::ComboBox,   579, 128, 240,  21).in("GroupBox16").tab(10) .on("Open Change"),
    decl("txtP",         Kind::EditField,  851, 233,  37,  21).in("GroupBox16").tab(68) .text("txtP").hidden(),
    decl("txtE",         Kind::EditField,  788, 233,  64,  23).in("GroupBox16").tab(98) .text("txtE").hidden(),

    decl("Timer1",       Kind::Timer,        0,   0,   0,   0)                          .on("Action").period(1).mode(TimerMode::Off),
    decl("Timer2",       Kind::Timer,        0,   0,   0,   0)                          .on("Action").period(500).mode(TimerMode::Off),

    decl("cmdUpdate",    Kind::PushButton, 798, 266,  69,  20).in("canFont")   .tab(129).text("Update").hidden().on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> typeFacePanel = kTypeFacePanel;

} // namespace studywindow
