#pragma once

#include <QRgb>

namespace platform {

// The pixel size of the "System" typeface when a control declares size 0. The
// layouts were drawn for a narrow system font; DejaVu Sans needs a pixel less.
inline constexpr int kSystemPixelSize = 12;

// The kinds of control a window can declare.
enum class Kind {
    PushButton,
    BevelButton,
    EditField,  // single line (QLineEdit) or, with MultiLine, a text edit
    SpellField, // multi-line styled edit field that the spell checker can mark
    Label,
    GroupBox,
    Canvas,
    ListBox,
    ComboBox,
    PopupMenu,
    CheckBox,
    RadioButton,
    PopupArrow,
    ProgressBar,
    Rectangle,
    Line,
    MoviePlayer,
    HtmlViewer,
    ImageWell,
    Timer,
};

enum class Align { Default, Left, Center, Right };

enum class TimerMode { Off = 0, Single = 1, Multiple = 2 };

// Kind flags; combine with |.
enum Flag : unsigned {
    DefaultButton = 1u << 0,
    CancelButton = 1u << 1,
    MultiLine = 1u << 2,
    NoBorder = 1u << 3,
    ScrollV = 1u << 4,
    ScrollH = 1u << 5,
    Styled = 1u << 6,
    AcceptTabs = 1u << 7,
    Password = 1u << 8,
    NoFocus = 1u << 9,
    AutoComplete = 1u << 10,
    Italic = 1u << 11,
    Underline = 1u << 12,
    HasBackColor = 1u << 13, // backColor is used; otherwise the kind's own background
    Transparent = 1u << 14,
    Toggle = 1u << 15,   // bevel button that stays down
    Selected = 1u << 16, // check box / radio button initially on
    MultiSelect = 1u << 17,
    Sortable = 1u << 18,
    Bevel = 1u << 19,  // canvas or rectangle drawn with a raised border
    Border = 1u << 20, // a spell-checking field drawn with a border (its kind has none)
    Drag = 1u << 21,   // list box rows can be dragged
};

// One declared control, in window coordinates. Field order matters for the
// designated initialisers of the window tables; only what differs from the
// defaults needs to be written.
struct ControlDecl
{
    const char *name = "";
    Kind kind = Kind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    const char *parent = nullptr; // containing control, or none for the window
    int tab = -1;                 // focus order within the parent; -1: none
    const char *text = "";        // caption of a button/group box, text of a label/field
    bool visible = true;
    bool enabled = true;
    bool readOnly = false;
    const char *typeface = "System";
    int textSize = 0; // 0: the system's standard size
    bool bold = false;
    QRgb textColor = 0x000000;
    QRgb backColor = 0xFFFFFF;
    Align align = Align::Default;
    const char *help = ""; // tool tip
    unsigned flags = 0;
    const char *events = ""; // bound events in declared order, blank-separated: "Action MouseDown"
    int value = 0;           // progress bar value, pop-up arrow facing, list box columns
    int maximum = 100;       // progress bar maximum
    int period = 0;          // timer period in milliseconds
    TimerMode mode = TimerMode::Off;
    const char *picture = nullptr; // catalogue picture set as backdrop at construction
};

// One declared menu or menu item. A top-level menu has no parent; an item
// names its menu (or sub-menu) as parent. A separator has the text "-".
struct MenuDecl
{
    const char *name = "";
    const char *parent = nullptr;
    const char *text = "";
    const char *shortcut = ""; // QKeySequence text, e.g. "Ctrl+N"
    bool enabled = true;
    bool checked = false; // a check mark is shown
    bool visible = true;
};

// The frame of a window as declared.
struct FrameDecl
{
    const char *title = "";
    int width = 0, height = 0; // content size
    bool resizable = false;
    bool closeBox = true;
    bool minimizeBox = true;
    bool zoomBox = false;
    const char *backdrop = nullptr; // catalogue picture
    QRgb backColor = 0xFFFFFF;
    bool hasBackColor = false;
};

} // namespace platform
