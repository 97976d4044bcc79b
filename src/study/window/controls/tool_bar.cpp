#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Tool bar.
// clang-format off
constexpr ControlDecl kToolBar[] = {
    //   name           kind              left  top width height parent       tab      caption, flags, events
    decl("GroupBox11",  Kind::GroupBox,    667, 676, 599, 44)                 .tab(109),
    decl("cmdTerms",    Kind::PushButton,  674, 688, 103, 20).in("GroupBox11").tab(0)  .text("Terminology").on("Action"),
    decl("cmdNotes",    Kind::PushButton,  789, 688,  69, 20).in("GroupBox11").tab(3)  .text("Notes").on("Action"),
    decl("cmdBuild",    Kind::PushButton,  865, 688,  69, 20).in("GroupBox11").tab(1)  .text("Print").on("Action"),
    decl("txtTemp",     Kind::EditField,   888, 683, 161, 10).in("GroupBox11").tab(134).hidden(),
    decl("cmdTransfer", Kind::PushButton,  945, 688,  78, 20).in("GroupBox11").tab(5)  .text("Transport").hidden().on("Action"),
    decl("cmdRecall",   Kind::PushButton, 1035, 688,  35, 20).in("GroupBox11").tab(6)  .text("R").help("Reloads Saved Session").on("Action"),
    decl("cmdClone",    Kind::PushButton, 1075, 688,  35, 20).in("GroupBox11").tab(135).text("CL").help("Clone This Session").on("Action"),
    decl("cmdSearch",   Kind::PushButton, 1122, 688,  59, 20).in("GroupBox11").tab(8)  .text("Search").on("Action"),
    decl("cmdExit",     Kind::PushButton, 1200, 688,  58, 20).in("GroupBox11").tab(2)  .text("Exit").on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> toolBar = kToolBar;

} // namespace studywindow
