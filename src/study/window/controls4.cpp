#include "study/window/layout.h"

namespace studywindow {

namespace {
using namespace platform;

// The rest of the saved-session panel, the deferring timers, the picture view
// and the last hidden field.
constexpr ControlDecl kControls4[] = {
    {.name = "cmdDeleteAll",
     .kind = Kind::PushButton,
     .left = 492,
     .top = 574,
     .width = 79,
     .height = 20,
     .parent = "CanRecall",
     .tab = 6,
     .text = "Delate All",
     .events = "Action"},
    {.name = "txtID",
     .kind = Kind::EditField,
     .left = 37,
     .top = 115,
     .width = 49,
     .height = 22,
     .parent = "CanRecall",
     .tab = 7,
     .readOnly = true},
    {.name = "txtChapter2",
     .kind = Kind::EditField,
     .left = 98,
     .top = 115,
     .width = 401,
     .height = 21,
     .parent = "CanRecall",
     .tab = 8},
    {.name = "staID",
     .kind = Kind::Label,
     .left = 37,
     .top = 96,
     .width = 42,
     .height = 20,
     .parent = "CanRecall",
     .tab = 9,
     .text = "ID"},
    {.name = "sta15",
     .kind = Kind::Label,
     .left = 96,
     .top = 96,
     .width = 169,
     .height = 20,
     .parent = "CanRecall",
     .tab = 10,
     .text = "Chapter Name"},

    {.name = "Timer3", .kind = Kind::Timer, .events = "Action", .period = 1, .mode = TimerMode::Off},
    {.name = "Timer4", .kind = Kind::Timer, .events = "Action", .period = 1, .mode = TimerMode::Off},
    {.name = "Timer5", .kind = Kind::Timer, .events = "Action", .period = 1, .mode = TimerMode::Off},

    {.name = "txtLook",
     .kind = Kind::EditField,
     .left = 51,
     .top = 524,
     .width = 96,
     .height = 19,
     .parent = "CanRecall",
     .tab = 11,
     .visible = false},
    {.name = "cmdLoad",
     .kind = Kind::PushButton,
     .left = 273,
     .top = 574,
     .width = 70,
     .height = 20,
     .parent = "CanRecall",
     .tab = 12,
     .text = "Load",
     .enabled = false,
     .events = "Action"},

    // Period 0: leaving the window waits only for the handler that armed it.
    {.name = "Timer6", .kind = Kind::Timer, .events = "Action", .period = 0, .mode = TimerMode::Off},

    {.name = "Canvas4",
     .kind = Kind::Canvas,
     .left = 4,
     .top = 1,
     .width = 109,
     .height = 90,
     .tab = 141,
     .visible = false,
     .events = "MouseDown"},
    {.name = "txtLastClone",
     .kind = Kind::EditField,
     .left = 968,
     .top = 6,
     .width = 89,
     .height = 22,
     .tab = 178,
     .text = "txtLastClone",
     .visible = false},
};
static_assert(std::size(kControls4) == 13);
} // namespace

const std::span<const ControlDecl> CreateControls4 = kControls4;

} // namespace studywindow
