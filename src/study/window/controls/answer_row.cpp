/*
 * Declares the bottom answer row as a constant table of controls, each built by chaining decl with
 * position, parent, tab order, caption, state, help and events. Read and Stop sit inside
 * GroupBox12, so their tab values 0 and 1 count within that box, while the other entries take
 * window tab stops 165 to 176. Seven entries start hidden: cmdAnswer2, txtAnswer, txtSA,
 * cmdTeach2, cmdImage, cmdSpell and cmdTeach.
 */
#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Answer row.
// clang-format off
constexpr ControlDecl kAnswerRow[] = {
    //   name          kind             left  top width height parent       tab      caption, flags, events
    decl("cmdAnswer2", Kind::PushButton,  15, 640,  66, 20)                 .tab(165).text("Answer").hidden().on("Action"),
    decl("GroupBox12", Kind::GroupBox,    93, 631, 128, 40)                 .tab(166),
    decl("cmdRead",    Kind::PushButton, 102, 641,  50, 20).in("GroupBox12").tab(0)  .text("Read").help("Reads question out loud").on("Action"),
    decl("cmdStop",    Kind::PushButton, 162, 641,  49, 20).in("GroupBox12").tab(1)  .text("Stop").help("Stops speech").on("Action"),
    // The box is too small for its caption; the label beside it carries the words.
    decl("chkSpeak",   Kind::CheckBox,   228, 645,  18, 15)                 .tab(167).text("Untitled"),
    decl("lblSpeak",   Kind::Label,      248, 643, 109, 17)                 .tab(168).text("Use Voice Assist").bold().on("MouseDown"),
    decl("txtAnswer",  Kind::EditField,  369, 638,  44, 29)                 .tab(169).hidden().readOnly().textSize(20).bold().align(Align::Center).on("KeyDown"),
    decl("txtSA",      Kind::EditField,  422, 638, 107, 29)                 .tab(170).hidden().textSize(20).bold().align(Align::Center),
    decl("cmdPicture", Kind::PushButton, 542, 640,  26, 20)                 .tab(171).text("P").help("Shows stored picture").on("Action"),
    decl("cmdVideo",   Kind::PushButton, 580, 640,  26, 20)                 .tab(172).text("V").help("Shows stored video").on("Action"),
    decl("cmdTeach2",  Kind::PushButton, 618, 640,  26, 20)                 .tab(173).text("T").hidden().help("Speaks information stored in Teach Mode").on("Action"),
    decl("cmdImage",   Kind::PushButton, 655, 640,  62, 20)                 .tab(174).text("Images").hidden().on("Action"),
    decl("cmdSpell",   Kind::PushButton, 725, 640,  57, 20)                 .tab(175).text("Spell").hidden().on("Action"),
    decl("cmdTeach",   Kind::PushButton, 788, 640,  54, 20)                 .tab(176).text("Teach").hidden().flags(DefaultButton).on("Action"),
};
// clang-format on

} // namespace

// The span views the constexpr array, which has static storage, so the span stays valid for the
// whole run. Its order is the declaration order above.
const std::span<const ControlDecl> answerRow = kAnswerRow;

} // namespace studywindow
