/*
 * Declares the print window's controls as one compile-time table, in the order they are made and
 * tabbed to. Each entry comes from decl() with its kind and window rectangle, then chained calls
 * for parent, caption, alignment, flags and events. buildControls() hands the table to
 * frmBuild::declarations(), and every event named with on() has a handler in frmBuild::handlers()
 * named after that control and event. The hidden entries are still used: txtP receives page
 * numbers while printing, txtCount holds the study window's record count, and the swatches press
 * the two hidden colour buttons. cmdBuild starts disabled until a test option is picked, and
 * optDefaultTitle starts selected.
 */
#include "printing/build_controls.h"

using namespace platform;

namespace printing {

namespace {

// In creation order, which is also the tab order. Positions are window
// coordinates, also inside the group boxes.
// clang-format off
constexpr ControlDecl kControls[] = {
    //   name                 kind               left  top width height parent       caption, flags, events
    decl("GroupBox1",         Kind::GroupBox,      32,  25, 298, 354)                .text("Choose Options To Print"),
    decl("optNoAnswers",      Kind::RadioButton,   47,  57, 216,  24).in("GroupBox1").text("Print Test Without Answers").on("Action"),
    decl("optAnswers",        Kind::RadioButton,   47,  92, 230,  24).in("GroupBox1").text("Print Test With Answers").on("Action"),
    decl("optNotes",          Kind::RadioButton,   47, 128, 260,  24).in("GroupBox1").text("Print Test With Notes But No Answers").on("Action"),
    decl("optNotesAnswers",   Kind::RadioButton,   47, 164, 249,  24).in("GroupBox1").text("Print Test With Notes And Answers").on("Action"),
    decl("cmdAnswers",        Kind::PushButton,    95, 253, 165,  20).in("GroupBox1").text("Print Answers").on("Action"),
    decl("cmdBuild",          Kind::PushButton,   111, 200, 127,  21).in("GroupBox1").text("Build Test ").disabled().on("Action"),
    decl("cmdAnswerSheet",    Kind::PushButton,    95, 294, 165,  20).in("GroupBox1").text("Print Answer Sheets").on("Action"),
    decl("cmdCorrection",     Kind::PushButton,    60, 339, 236,  20).in("GroupBox1").text("Print Answer Sheet Correction Key").on("Action"),
    decl("Line1",             Kind::Line,          45, 234, 262,   1).in("GroupBox1"),
    decl("cmdExit",           Kind::PushButton,  1184, 435,  63,  21)                .text("Exit").on("Action"),
    decl("cmdPrintPictures",  Kind::PushButton,    47, 392, 261,  20)                .text("Print Questions With Images").on("Action"),
    decl("txtTerms",          Kind::EditField,    461, 427, 172,  22)                .text("txtTerms").hidden(),
    decl("txtDef",            Kind::EditField,    879, 420, 161,  29)                .text("txtDef").hidden(),
    decl("txtN",              Kind::EditField,     86, 439, 110,  20)                .text("txtN").hidden(),
    decl("txtP",              Kind::EditField,    220, 435,  97,  21)                .text("txtP").hidden(),
    decl("GroupBox3",         Kind::GroupBox,     860,  25, 372, 226)                .text("Terminology Section"),
    decl("cmCustomTest",      Kind::PushButton,   888,  55, 196,  20).in("GroupBox3").text("Print Your Custom Test").on("Action"),
    decl("cmdCustomJeopardy", Kind::PushButton,   888,  89, 236,  20).in("GroupBox3").text("Print Your Custom Jeopardy Test").on("Action"),
    decl("cmdGlossary",       Kind::PushButton,   888, 127, 229,  20).in("GroupBox3").text("Print Terminology Glossary").on("Action"),
    decl("chkNumbered",       Kind::CheckBox,    1129, 131,  78,  19).in("GroupBox3").text("Number?"),
    decl("cmdTermTest",       Kind::PushButton,   888, 164, 196,  20).in("GroupBox3").text("Random Terminology Test").on("Action"),
    decl("cmdRanJep",         Kind::PushButton,   888, 200, 190,  20).in("GroupBox3").text("Random Jeopardy Test").on("Action"),
    decl("txtRanTest",        Kind::EditField,   1092, 164,  38,  19).in("GroupBox3").align(Align::Right),
    decl("txtJep",            Kind::EditField,   1092, 199,  38,  20).in("GroupBox3").align(Align::Right),
    decl("StaticText4",       Kind::Label,       1142, 164,  81,  20).in("GroupBox3").text("# Questions"),
    decl("StaticText5",       Kind::Label,       1142, 199,  81,  20).in("GroupBox3").text("# Questions"),
    decl("GroupBox4",         Kind::GroupBox,     870, 273, 317, 139)                .text("Flashcards"),
    decl("cmdFlash1",         Kind::PushButton,   912, 305, 233,  20).in("GroupBox4").text("Print Side 1 Of Flashcards").on("Action"),
    decl("cmdFlash2",         Kind::PushButton,   912, 343, 230,  20).in("GroupBox4").text("Print Side 2 Of Flashcards").on("Action"),
    decl("cmdRead",           Kind::PushButton,  1123, 381,  49,  20).in("GroupBox4").text("Help").on("Action"),
    decl("GroupBox5",         Kind::GroupBox,     345,  25, 496, 387)                .text("Titles And Typefaces"),
    decl("GroupBox2",         Kind::GroupBox,     406,  57, 374, 129).in("GroupBox5").text("Test Title"),
    decl("optDefaultTitle",   Kind::RadioButton,  417,  84, 144,  25).in("GroupBox2").text("Use Default Title").flags(Selected).on("Action"),
    decl("txtTestTitle",      Kind::EditField,    417, 149, 348,  20).in("GroupBox2").align(Align::Center),
    decl("StaticText1",       Kind::Label,        515, 121, 157,  16).in("GroupBox2").text("Test Title").align(Align::Center),
    decl("optCustomTitle",    Kind::RadioButton,  624,  87, 141,  18).in("GroupBox2").text("Custom Title").on("Action"),
    decl("recTitleColor",     Kind::Rectangle,    469, 222,  61,  51).in("GroupBox5").on("MouseDown"),
    decl("recTextColor",      Kind::Rectangle,    645, 222,  61,  51).in("GroupBox5").on("KeyDown MouseDown"),
    decl("popFont",           Kind::PopupMenu,    368, 348, 222,  40).in("GroupBox5").on("Open Change"),
    decl("txtFont",           Kind::EditField,    370, 315, 220,  21).in("GroupBox5"),
    decl("cmdRestore",        Kind::PushButton,   438, 381,  77,  20).in("GroupBox5").text("Defaults").on("Action"),
    decl("txtFontSize",       Kind::EditField,    736, 315,  51,  22).in("GroupBox5").align(Align::Right).on("LostFocus"),
    decl("StaticText2",       Kind::Label,        370, 290, 210,  24).in("GroupBox5").text("Typeface"),
    decl("StaticText3",       Kind::Label,        596, 290, 106,  19).in("GroupBox5").text("Printer Font").align(Align::Center),
    decl("cmdChange",         Kind::PushButton,   681, 349,  66,  20).in("GroupBox5").text("Change").on("Action"),
    decl("StaticText6",       Kind::Label,        438, 191, 123,  24).in("GroupBox5").text("Title Color").align(Align::Center),
    decl("StaticText7",       Kind::Label,        614, 191, 123,  24).in("GroupBox5").text("Text  Color").align(Align::Center),
    decl("StaticText8",       Kind::Label,        708, 290, 106,  19).in("GroupBox5").text("Screen Font Size"),
    decl("txtPrintFont",      Kind::EditField,    624, 315,  51,  22).in("GroupBox5").align(Align::Right),
    decl("txtCount",          Kind::EditField,    329, 435, 115,  24)                .text("txtCount").hidden(),
    decl("cmdTitleColor",     Kind::PushButton,   654, 420,  99,  21)                .text("Title Color").hidden().on("Action"),
    decl("cmdTextColor",      Kind::PushButton,   759, 436,  99,  20)                .text("Text Color").hidden().on("Action"),
};
// clang-format on

} // namespace

// Returns a read-only view of the whole table in declaration order, so whoever walks it creates
// the controls in tab order, each group box before the controls placed in it. The array is
// constexpr with static storage, so the span stays valid for the whole run and is neither rebuilt
// nor copied per call. Its length is the array's own, 53 entries as the header states; adding or
// removing a row changes the span's size with no other edit here.
std::span<const ControlDecl> buildControls()
{
    // The array converts to a span of its full extent. Child positions are window coordinates, not
    // offsets: optNoAnswers at (47, 57) lies 15 right of and 32 below the corner of GroupBox1 at
    // (32, 25), so moving a group box means moving each child's left and top by the same amounts.
    return kControls;
}

} // namespace printing
