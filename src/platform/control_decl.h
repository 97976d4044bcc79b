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

// One declared control, in window coordinates. The window tables write one row
// per control with decl() below; only what differs from the defaults is written.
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

// One row of a control table. The columns every control has are positional;
// the others are named and keep ControlDecl's defaults when left out:
//   decl("cmdOk", Kind::PushButton, 10, 20, 80, 21).in("GroupBox1").tab(0).text("OK").on("Action")
class ControlRow
{
public:
    constexpr ControlRow(const char *name, Kind kind, int left, int top, int width, int height)
        : m_d{.name = name, .kind = kind, .left = left, .top = top, .width = width, .height = height}
    {
    }
    constexpr operator ControlDecl() const { return m_d; }

    constexpr ControlRow in(const char *parent) const { return with(&ControlDecl::parent, parent); }
    constexpr ControlRow tab(int v) const { return with(&ControlDecl::tab, v); }
    constexpr ControlRow text(const char *v) const { return with(&ControlDecl::text, v); }
    constexpr ControlRow visible(bool v) const { return with(&ControlDecl::visible, v); }
    constexpr ControlRow hidden() const { return visible(false); }
    constexpr ControlRow enabled(bool v) const { return with(&ControlDecl::enabled, v); }
    constexpr ControlRow disabled() const { return enabled(false); }
    constexpr ControlRow readOnly(bool v = true) const { return with(&ControlDecl::readOnly, v); }
    constexpr ControlRow typeface(const char *v) const { return with(&ControlDecl::typeface, v); }
    constexpr ControlRow textSize(int v) const { return with(&ControlDecl::textSize, v); }
    constexpr ControlRow bold(bool v = true) const { return with(&ControlDecl::bold, v); }
    constexpr ControlRow textColor(QRgb v) const { return with(&ControlDecl::textColor, v); }
    constexpr ControlRow backColor(QRgb v) const { return with(&ControlDecl::backColor, v); }
    constexpr ControlRow align(Align v) const { return with(&ControlDecl::align, v); }
    constexpr ControlRow help(const char *v) const { return with(&ControlDecl::help, v); }
    constexpr ControlRow flags(unsigned v) const { return with(&ControlDecl::flags, v); }
    constexpr ControlRow on(const char *events) const { return with(&ControlDecl::events, events); }
    constexpr ControlRow value(int v) const { return with(&ControlDecl::value, v); }
    constexpr ControlRow maximum(int v) const { return with(&ControlDecl::maximum, v); }
    constexpr ControlRow period(int v) const { return with(&ControlDecl::period, v); }
    constexpr ControlRow mode(TimerMode v) const { return with(&ControlDecl::mode, v); }
    constexpr ControlRow picture(const char *v) const { return with(&ControlDecl::picture, v); }

private:
    template <class T> constexpr ControlRow with(T ControlDecl::*field, T v) const
    {
        ControlRow r = *this;
        r.m_d.*field = v;
        return r;
    }
    ControlDecl m_d;
};

constexpr ControlRow decl(const char *name, Kind kind, int left, int top, int width, int height)
{
    return {name, kind, left, top, width, height};
}

// One row of a menu table: a menu title on the bar, or an item of a menu (a
// separator has the text "-"); the rare columns are named.
class MenuRow
{
public:
    constexpr MenuRow(const char *name, const char *parent, const char *text, const char *shortcut)
        : m_d{.name = name, .parent = parent, .text = text, .shortcut = shortcut}
    {
    }
    constexpr operator MenuDecl() const { return m_d; }

    constexpr MenuRow enabled(bool v) const { return with(&MenuDecl::enabled, v); }
    constexpr MenuRow disabled() const { return enabled(false); }
    constexpr MenuRow checked(bool v = true) const { return with(&MenuDecl::checked, v); }
    constexpr MenuRow visible(bool v) const { return with(&MenuDecl::visible, v); }
    constexpr MenuRow hidden() const { return visible(false); }

private:
    constexpr MenuRow with(bool MenuDecl::*field, bool v) const
    {
        MenuRow r = *this;
        r.m_d.*field = v;
        return r;
    }
    MenuDecl m_d;
};

constexpr MenuRow title(const char *name, const char *text)
{
    return {name, nullptr, text, ""};
}

constexpr MenuRow item(const char *name, const char *parent, const char *text, const char *shortcut = "")
{
    return {name, parent, text, shortcut};
}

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
