#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Search field, above the tool bar.
// clang-format off
constexpr ControlDecl kSearchField[] = {
    //   name           kind             left  top width height tab  caption, flags, events
    decl("txtInput",    Kind::EditField, 1066, 655, 165, 21).tab(132).hidden().align(Align::Center).on("KeyDown LostFocus"),

    decl("txtImage",    Kind::EditField,   93, - 1, 218, 21).tab(138).hidden(),
    decl("txtCloneNum", Kind::EditField,    2,  39, 113, 18).tab(151).text("txtCloneNum").hidden(),
    decl("txtKey",      Kind::EditField,  329,  38, 116, 27).tab(160).text("txtKey").hidden(),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> searchField = kSearchField;

} // namespace studywindow
