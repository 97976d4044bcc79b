#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Notes panel.
// clang-format off
constexpr ControlDecl kNotesPanel[] = {
    //   name           kind              left  top width height parent      tab      caption, flags, events
    decl("grpNotes",    Kind::GroupBox,    851,  67, 411, 172)               .tab(115).hidden(),
    decl("txtNotes",    Kind::SpellField,  860,  79, 389, 147).in("grpNotes").tab(0)  .readOnly().flags(MultiLine | Styled | ScrollV | Border).on("DiruzEreziruEF_KeyDown"),
    decl("txtPrintBox", Kind::EditField,  1107, 218, 194,   8).in("grpNotes").tab(47) .hidden().flags(MultiLine),
    decl("cmdCopy",     Kind::PushButton, 1195, 219,  51,  20).in("grpNotes").tab(48) .text("Copy").hidden().on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> notesPanel = kNotesPanel;

} // namespace studywindow
