/*
 * Declares the table of contents window as data: the frame, one flat table of controls, a menu bar
 * and kSkinLabels, all exposed through spans. Each control row gives a name, kind, rectangle,
 * parent by name and tab position, then its caption, flags and handled events through chained
 * calls on decl(). Positions are window coordinates, not offsets in the parent: txtNewChapter at
 * left 30, top 616 lies inside grpQuizwright's span of 16..372 by 571..763. Every parent is
 * declared above the controls placed in it. Tab numbers count from 0 within each parent, and
 * labels and a few hidden fields take none. Hidden fields such as txtK, which starts at "All", are
 * declared like visible ones.
 */
#include "contents/contents_layout.h"

#include "contents/skin_table.h"

namespace contents {

namespace {

using namespace platform;

// Text colour of lbl6(0) and lbl6(1): the "Chapter" caption above the chapter list and the "User:"
// caption beside txtUser.
constexpr QRgb kDarkGrey = 0x4C4C4C;
// Text colour of staCount, the multi-line label that fills most of GroupBox1's bank information
// frame.
constexpr QRgb kWhite = 0xFFFFFF;

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name              kind              left  top width height parent             tab     caption, flags, events
    decl("Canvas1",        Kind::Canvas,        0,   0, 1280, 784)                             .flags(NoFocus).picture(kLayoutBackdrop),

    // Chapter maintenance.
    decl("grpQuizwright",  Kind::GroupBox,     16, 571,  356, 192).in("Canvas1")       .tab(0),
    decl("txtNewChapter",  Kind::EditField,    30, 616,  328,  21).in("grpQuizwright") .tab(0) .disabled(),
    decl("cmdNew",         Kind::PushButton,   30, 696,  131,  20).in("grpQuizwright") .tab(1) .text("Add New Chapter").on("Action"),
    decl("cmdSave",        Kind::PushButton,  174, 696,   54,  20).in("grpQuizwright") .tab(2) .text("Save").disabled().on("Action"),
    decl("cmdDelete",      Kind::PushButton,  240, 696,  114,  20).in("grpQuizwright") .tab(3) .text("Delete Chapter").on("Action"),
    decl("cmdRename",      Kind::PushButton,  228, 728,   73,  20).in("grpQuizwright") .tab(4) .text("Commit").hidden().on("Action"),
    decl("txtRename",      Kind::EditField,    30, 659,  327,  24).in("grpQuizwright") .tab(5) .hidden(),
    decl("cmdInput",       Kind::PushButton,   23, 727,   68,  20).in("grpQuizwright") .tab(6) .text("Rename").on("Action"),
    decl("cmdMerge",       Kind::PushButton,   97, 728,   64,  20).in("grpQuizwright") .tab(7) .text("Merge").on("Action"),
    decl("lblSelect",      Kind::Label,       268, 575,   98,  19).in("grpQuizwright")         .align(Align::Right),
    decl("cmdCopy",        Kind::PushButton,  167, 728,   55,  20).in("grpQuizwright") .tab(8) .text("Copy").on("Action"),
    decl("lblDes",         Kind::Label,        28, 640,   89,  16).in("grpQuizwright")         .text("Destination"),
    // width: as wide as the name field below: room for "Enter New Chapter Name Below"
    decl("lblSource",      Kind::Label,        30, 596,  328,  17).in("grpQuizwright")         .text("Source"),
    decl("lbl4",           Kind::Label,        23, 571,  184,  23).in("grpQuizwright")         .text("Quizwright"),
    decl("cmdCancel",      Kind::PushButton,  307, 728,   59,  20).in("grpQuizwright") .tab(9) .text("Cancel").on("Action"),

    // Question bank information.
    decl("GroupBox1",      Kind::GroupBox,    398, 204,  302, 303).in("Canvas1")       .tab(1),
    decl("staCount",       Kind::Label,       415, 235,  271, 242).in("GroupBox1")             .text("Untitled").textColor(kWhite).flags(MultiLine),
    // width: wide enough for the caption at the program's font
    decl("lbl2",           Kind::Label,       407, 212,  190,  19).in("GroupBox1")             .text("Question Bank Information:").bold(),
    decl("cmdReset",       Kind::PushButton,  604, 479,   91,  21).in("GroupBox1")     .tab(0) .text("Reset Stats").hidden().on("Action"),
    decl("cmdReport2",     Kind::PushButton,  511, 479,   76,  20).in("GroupBox1")     .tab(1) .text("Print").on("Action"),

    decl("txtN",           Kind::EditField,  1206,   0,   57,  19).in("Canvas1")       .tab(2) .hidden(),

    // Last session.
    decl("grp1",           Kind::GroupBox,    402,  25,  861, 161).in("Canvas1")       .tab(3),
    decl("staScores",      Kind::Label,       411,  50,  314, 130).in("grp1")                  .text("Untitled").bold().align(Align::Right).flags(MultiLine),
    decl("staScores2",     Kind::Label,       735,  50,  381, 136).in("grp1")                  .text("Untitled").flags(MultiLine),
    decl("chkQuestions",   Kind::CheckBox,    941, 158,   22,  22).in("staScores2")    .tab(0),
    // width: wide enough for the caption at the program's font
    decl("lbl1",           Kind::Label,       414,  33,  176,  18).in("grp1")                  .text("Last Session Information:").bold(),
    decl("cmdReLoad",      Kind::PushButton, 1119,  97,  128,  21).in("grp1")          .tab(0) .text("Resume Test").on("Action"),
    decl("cmbSkin",        Kind::ComboBox,   1128,  50,  119,  18).in("grp1")          .tab(1) .flags(AutoComplete).on("Change"),
    decl("lbl5",           Kind::Label,      1128,  33,   54,  15).in("grp1")                  .text("Skin").bold(),
    decl("cmdPrint",       Kind::PushButton, 1119, 130,  134,  21).in("grp1")          .tab(2) .text("Print Test Results").on("Action"),
    decl("txtChk",         Kind::Label,       961, 157,  299,  23).in("grp1")                  .text("Include All Questions Incorrectly Answered?").bold(),

    decl("txtSkin",        Kind::EditField,   603,   0,  136,  23).in("Canvas1")       .tab(4) .hidden(),
    decl("txtDate",        Kind::EditField,   836, 736,  175,  18).in("Canvas1")       .tab(5) .hidden(),
    decl("txtIncorrect",   Kind::EditField,   821, 736,  128,  32).in("Canvas1")       .tab(6) .text("txtIncorrect").hidden(),
    decl("txtCorrect",     Kind::EditField,   844, 747,  116,  24).in("Canvas1")       .tab(7) .hidden(),

    // Other windows and exit.
    decl("GroupBox4",      Kind::GroupBox,    961, 715,  301,  46).in("Canvas1")       .tab(8),
    decl("cmdTerms",       Kind::PushButton, 1067, 728,  105,  21).in("GroupBox4")     .tab(0) .text("Terminology").on("Action"),
    decl("cmdExit",        Kind::PushButton, 1178, 728,   75,  21).in("GroupBox4")     .tab(1) .text("Exit").help("Exit Program").flags(CancelButton).on("Action"),
    decl("cmdWeb",         Kind::PushButton,  975, 728,   78,  21).in("GroupBox4")     .tab(2) .text("Website").on("Action"),

    // Study launchers.
    decl("GroupBox5",      Kind::GroupBox,    380, 715,  549,  46).in("Canvas1")       .tab(9),
    decl("PushButton1",    Kind::PushButton,  670, 727,  100,  20).in("GroupBox5")     .tab(0) .text("Unanswered ").on("Action"),
    decl("cmdLoadChapter", Kind::PushButton,  389, 728,  127,  20).in("GroupBox5")     .tab(1) .text("Load Chapter").on("Action"),
    decl("cmdLoadAll",     Kind::PushButton,  528, 728,  127,  20).in("GroupBox5")     .tab(2) .text("Load All Chapters").on("Action"),
    decl("PushButton2",    Kind::PushButton,  782, 727,  135,  20).in("GroupBox5")     .tab(3) .text("Load Elephant").on("Action"),

    // Frame of the list of wrongly answered questions.
    decl("GroupBox2",      Kind::GroupBox,    712, 204,  551, 452).in("Canvas1")       .tab(10),
    decl("lbl3",           Kind::Label,       721, 209,  285,  19).in("GroupBox2")             .text("List Of Incorrectly Answered Questions:").bold(),

    // Chapter list.
    decl("GroupBox3",      Kind::GroupBox,     16,  25,  363, 528).in("Canvas1")       .tab(11),
    decl("txtChapter",     Kind::EditField,    23,  54,  349,  23).in("GroupBox3")     .tab(0) .text("ALL"),
    decl("lbl6(0)",        Kind::Label,        23,  31,  148,  21).in("GroupBox3")             .text("Chapter").bold().textColor(kDarkGrey),
    decl("List1",          Kind::ListBox,      23,  89,  349, 453).in("GroupBox3")     .tab(1) .bold().flags(ScrollV).on("Change MouseEnter CellBackgroundPaint CellTextPaint DoubleClick").value(1),
    decl("Reset",          Kind::Label,       315,  31,   57,  15).in("GroupBox3")             .text("Find All").bold().help("Resets Database To All").on("MouseDown KeyDown"),

    // Hidden state fields, the statistics button and the list of wrong answers.
    decl("txtK",           Kind::EditField,   857,   0,  244,  21).in("Canvas1")       .tab(12).text("All").hidden(),
    decl("cmdGet",         Kind::PushButton, 1056, 713,  158,  19).in("Canvas1")       .tab(13).text("Get").hidden().on("Action"),
    decl("txtCount",       Kind::EditField,   827, 734,  125,  30).in("Canvas1")       .tab(14).hidden(),
    decl("txtTime2",       Kind::EditField,   844, 736,   89,  25).in("txtCount")              .hidden(),
    decl("txtScore",       Kind::EditField,   830, 737,  119,  24).in("Canvas1")       .tab(15).hidden(),
    decl("cmdMistakes",    Kind::PushButton, 1056, 663,  204,  15).in("Canvas1")       .tab(16).text("Reload These Questions Only").on("Action"),
    decl("txtQuestion",    Kind::EditField,   878, 740,   28,  36).in("Canvas1")       .tab(17).text("txtQuestion").hidden(),
    decl("txtUser",        Kind::EditField,   757, 659,  192,  23).in("Canvas1")       .tab(18).align(Align::Center),
    decl("lbl6(1)",        Kind::Label,       721, 660,   37,  21).in("Canvas1")               .text("User:").textColor(kDarkGrey),
    decl("txtTime",        Kind::EditField,   830, 736,  130,  20).in("Canvas1")       .tab(19).hidden(),
    decl("txtTC",          Kind::EditField,   889, 734,   74,  21).in("Canvas1")       .tab(20).hidden(),
    decl("txtChapterLook", Kind::EditField,   807, 740,  167,  31).in("Canvas1")       .tab(21).hidden(),
    decl("txtCC",          Kind::EditField,   830, 741,   82,  22).in("txtChapterLook")        .hidden(),
    decl("txtXX",          Kind::EditField,   807, 751,   93,  19).in("txtChapterLook")        .hidden(),
    decl("txtCheck",       Kind::EditField,   415, 618,  261,  21).in("Canvas1")       .tab(22).hidden(),
    decl("List2",          Kind::ListBox,     728, 235,  519, 404).in("Canvas1")       .tab(23).flags(ScrollV).on("Open DoubleClick CellBackgroundPaint CellTextPaint").value(1),
    decl("txtUn",          Kind::EditField,   410, 532,   56,  25).in("Canvas1")       .tab(24).hidden(),
};
// clang-format on

// clang-format off
constexpr MenuDecl kMenuBar1[] = {
    //   name                 menu        caption  shortcut
    title("FileMenu",                     "&File"),
    item("FileQuit",          "FileMenu", "&Quit", "Ctrl+Q"),
    item("Quit",              "FileMenu", "Quit"),
    title("mnuHelp",                      "Help"),
    item("AboutC",            "mnuHelp",  "About Quorvane 1.0"),
    item("UntitledSeparator", "mnuHelp",  "-"),
    item("AccessC",           "mnuHelp",  "Access Tessarine Website"),
};
// clang-format on

constexpr const char *kSkinLabels[] = {"staCount", "staScores", "staScores2", "lbl1",      "lbl2",
                                       "lbl3",     "lbl4",      "lbl5",       "lbl6(0)",   "lbl6(1)",
                                       "Reset",    "txtChk",    "lblSelect",  "lblSource", "lblDes"};

} // namespace

// A fixed 1280 by 778 window with close and minimize boxes but no zoom box. The rightmost controls
// end at 1263 (grp1 at 402 + 861, GroupBox2 at 712 + 551, txtN at 1206 + 57), inside the 1280
// width.
const FrameDecl frame = {
    .title = "Table Of Contents - Quorvane Veldrin Rostage Studiary Version 1.0  -  Apple Version",
    .width = 1280,
    .height = 778,
    .resizable = false,
    .closeBox = true,
    .minimizeBox = true,
    .zoomBox = false,
};

// Exposes kControls with a length taken from the array itself, so adding or removing a decl row
// needs no count anywhere else. The array sits in the unnamed namespace, so other files reach it
// only through this span, in the table's order.
const std::span<const ControlDecl> controls = kControls;
// The menu bar: each title() opens a menu, and each item() names the menu it belongs to by that
// title's name, FileMenu or mnuHelp. A shortcut is an optional fourth value, as with FileQuit's
// Ctrl+Q.
const std::span<const MenuDecl> MenuBar1 = kMenuBar1;
// kSkinLabels names all 15 Label controls of kControls and no control of another kind. A Label
// added to the table is absent from this span until its name is also added to kSkinLabels.
const std::span<const char *const> skinLabels = kSkinLabels;

} // namespace contents
