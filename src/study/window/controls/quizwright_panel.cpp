#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// Quizwright panel.
// clang-format off
constexpr ControlDecl kQuizwrightPanel[] = {
    //   name                 kind              left  top width height parent           tab      caption, flags, events
    decl("grpQuizwright",     Kind::GroupBox,    850, 349, 418, 323)                    .tab(119).hidden(),
    decl("lblQuizwright",     Kind::Label,       856, 349, 184,  20).in("grpQuizwright").tab(12) .text("Quizwright").align(Align::Left),
    decl("lblChapterName",    Kind::Label,       867, 370, 188,  18).in("grpQuizwright").tab(3)  .text("Chapter Name").align(Align::Left),
    decl("txtSelectChapter",  Kind::EditField,   867, 389, 238,  23).in("grpQuizwright").tab(2),
    decl("List1",             Kind::ListBox,     867, 418, 238, 242).in("grpQuizwright").tab(0)  .flags(ScrollV).on("Change"),
    decl("lblQuestionCount",  Kind::Label,      1138, 380, 103,  23).in("grpQuizwright").tab(4)  .text("Question Count").align(Align::Right),
    decl("txtQuestionCount",  Kind::EditField,  1159, 410,  61,  20).in("grpQuizwright").tab(5)  .readOnly().align(Align::Center),
    decl("lblDatabaseCount",  Kind::Label,      1130, 442, 117,  18).in("grpQuizwright").tab(6)  .text("Database Count").align(Align::Right),
    decl("txtDatabaseCount",  Kind::EditField,  1160, 464,  61,  20).in("grpQuizwright").tab(7)  .readOnly().align(Align::Center).flags(AcceptTabs),
    decl("txtMessage",        Kind::EditField,  1114, 499, 142,  26).in("grpQuizwright").tab(11) .text("Choose Chapter").readOnly().textSize(15).textColor(0xFFFFFF).backColor(0xFF0000).align(Align::Center),
    decl("txtAddChapter",     Kind::EditField,   985, 368,  93,  17).in("grpQuizwright").tab(10) .hidden(),
    decl("txtAddData",        Kind::EditField,  1075, 360,  96,  17).in("grpQuizwright").tab(9)  .hidden(),
    decl("cmdAnswer",         Kind::PushButton, 1179, 576,  77,  20).in("grpQuizwright").tab(13) .text("Answer").on("Action"),
    decl("cmdAdd",            Kind::PushButton, 1111, 610,  69,  20).in("grpQuizwright").tab(1)  .text("Add").disabled().on("Action"),
    decl("cmdCancel",         Kind::PushButton, 1190, 610,  59,  20).in("grpQuizwright").tab(8)  .text("Cancel").flags(CancelButton).on("Action"),
    decl("cmdUpdateDatabase", Kind::PushButton, 1125, 640, 130,  20).in("grpQuizwright").tab(14) .text("Update Database").on("Action"),
};
// clang-format on

} // namespace

const std::span<const ControlDecl> quizwrightPanel = kQuizwrightPanel;

} // namespace studywindow
