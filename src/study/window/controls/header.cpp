/*
 * Declares the header strip as a constant table of controls. It shows the chapter, the question
 * and bank numbers (txtQNUM and txtCall), the chapter chooser cmb1, the level and the counts. Most
 * entries sit inside GroupBox13, so their tab values count within that box. Those values do not
 * follow the left-to-right order: each edit field takes the stop before its label, as with
 * txtLevel 8 before lblLevel 9, and lblFont comes last at 14. The hidden work fields take stops 95
 * to 100. All visible edit fields are read-only, so only cmb1 takes a choice, through its Change
 * event.
 */
#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Header.
// clang-format off
constexpr ControlDecl kHeader[] = {
    //   name              kind              left  top width height parent           tab      caption, flags, events
    decl("GroupBox13",     Kind::GroupBox,     15,   1, 945, 59)                     .tab(113),
    decl("lblChapter",     Kind::Label,        20,   5, 100, 20).in("GroupBox13")    .tab(0)  .text("Chapter").align(Align::Left),
    decl("txtChapter",     Kind::EditField,    27,  27, 316, 22).in("GroupBox13")    .tab(1)  .readOnly(),
    decl("lblChapter1",    Kind::Label,       338,   5,  68, 20).in("GroupBox13")    .tab(2)  .text("Question #").align(Align::Left),
    decl("txtQNUM",        Kind::EditField,   351,  27,  54, 22).in("GroupBox13")    .tab(3)  .readOnly().align(Align::Right),
    decl("lblChapter2",    Kind::Label,       403,   6, 100, 20).in("GroupBox13")    .tab(4)  .text("Database #").align(Align::Center),
    decl("txtCall",        Kind::EditField,   414,  27,  69, 22).in("GroupBox13")    .tab(5)  .readOnly().align(Align::Center),
    decl("cmb1",           Kind::ComboBox,    490,  27, 267, 22).in("GroupBox13")    .tab(6)  .flags(AutoComplete).on("Change"),
    decl("lblChapter3",    Kind::Label,       519,   6, 174, 20).in("GroupBox13")    .tab(7)  .text("Select Another Chapter").align(Align::Center),
    decl("lblFont",        Kind::Label,       700,   7,  57, 20).in("GroupBox13")    .tab(14) .text("Type").align(Align::Right).on("MouseDown"),
    decl("lblLevel",       Kind::Label,       769,   7,  34, 20).in("GroupBox13")    .tab(9)  .text("Level").align(Align::Left),
    decl("txtLevel",       Kind::EditField,   769,  27,  36, 22).in("GroupBox13")    .tab(8)  .readOnly().align(Align::Center).on("KeyDown KeyUp"),
    decl("lblCount",       Kind::Label,       820,   7,  49, 20).in("GroupBox13")    .tab(11) .text("Count").align(Align::Left),
    decl("txtCount",       Kind::EditField,   817,  27,  53, 22).in("GroupBox13")    .tab(10) .readOnly().align(Align::Right),
    decl("lblTCount",      Kind::Label,       873,   6,  80, 20).in("GroupBox13")    .tab(13) .text("Total Count").align(Align::Left),
    decl("txtSqlCall",     Kind::EditField,   887,  27,  54, 22).in("GroupBox13")    .tab(12) .readOnly().align(Align::Center),
    // The header's hidden work fields.
    decl("txtK",           Kind::EditField,    15,   9, 129, 20).in("GroupBox13")    .tab(98) .hidden(),
    decl("txtIDKey",       Kind::EditField,   145,  38, 172, 22).in("GroupBox13")    .tab(99) .text("txtIDKey").hidden(),
    decl("txtChapterLook", Kind::EditField,   186,   1, 218, 19).in("GroupBox13")    .tab(95) .hidden(),
    decl("txtTeach",       Kind::EditField,   192,   6, 192, 14).in("txtChapterLook").tab(0)  .hidden(),
    decl("txtVideo",       Kind::EditField,   340,   6, 146, 18).in("GroupBox13")    .tab(97) .hidden(),
    decl("txtQNUMLook",    Kind::EditField,   425,   1, 143, 19).in("GroupBox13")    .tab(96) .hidden(),
    decl("txtCloneTell",   Kind::EditField,   594,   3, 123, 23).in("GroupBox13")    .tab(100).text("txtCloneTell").hidden(),

    decl("cmdElephant",    Kind::PushButton, 1132, 331, 118, 32)                     .tab(114).text("Elephant").hidden().on("Action"),
    decl("cmdPrint",       Kind::PushButton, 1161, 338,  86, 18).in("cmdElephant")   .tab(46) .text("Print").hidden().on("Action"),
    decl("cmdInput",       Kind::PushButton, 1158, 339,  89, 18).in("cmdElephant")   .tab(72) .text("Input").hidden().on("Action"),
};
// clang-format on

} // namespace

// The span views the static constexpr array in declaration order. Parents name earlier entries:
// txtTeach sits inside the hidden txtChapterLook, and cmdPrint and cmdInput sit inside
// cmdElephant. cmdElephant is placed at 1132 across, outside GroupBox13, and is hidden like both
// of its children.
const std::span<const ControlDecl> header = kHeader;

} // namespace studywindow
