/*
 * Turns a window's control declarations into expected rows and checks each built control against
 * its row. expectedControls flattens the tables through expected(), which turns kinds, flags,
 * alignment and timer modes into names. addControlRows makes one data-driven case per row, and
 * verifyControl then looks the control up by name on the Form and compares its declaration, widget
 * class, place, state, font, palette and kind-specific state. flagBits and flagNames convert
 * between a flag mask and names through kFlags, so a row's flag names map back onto the declared
 * bits.
 */
#include "support/declared_controls.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace platform;

namespace testing {

namespace {

// flagNames lists names in this order, and flagBits searches this table by name. A flag missing
// here comes out of flagNames as "unknown", and flagBits turns an unmatched name into 1u << 31.
const QList<QPair<QString, unsigned>> kFlags{
    {"DefaultButton", DefaultButton},
    {"CancelButton", CancelButton},
    {"MultiLine", MultiLine},
    {"NoBorder", NoBorder},
    {"ScrollV", ScrollV},
    {"ScrollH", ScrollH},
    {"Styled", Styled},
    {"AcceptTabs", AcceptTabs},
    {"Password", Password},
    {"NoFocus", NoFocus},
    {"AutoComplete", AutoComplete},
    {"Italic", Italic},
    {"Underline", Underline},
    {"HasBackColor", HasBackColor},
    {"Transparent", Transparent},
    {"Toggle", Toggle},
    {"Selected", Selected},
    {"MultiSelect", MultiSelect},
    {"Sortable", Sortable},
    {"Bevel", Bevel},
    {"Border", Border},
    {"Drag", Drag},
};

// Is the widget of the listed kind's class? (Not just the declared kind.)
bool hasKindClass(QWidget *w, const QString &kind, bool multiLine)
{
    // Checks the widget's real class. EditField depends on MultiLine (QTextEdit or QLineEdit).
    // ComboBox and PopupMenu share the ComboBox class and differ only by whether it is editable.
    // Line accepts any QFrame drawn as a horizontal or vertical line. Any other kind, such as
    // BevelButton, gives false.
    if (kind == "PushButton")
        return qobject_cast<QPushButton *>(w);
    if (kind == "EditField")
        return multiLine ? qobject_cast<QTextEdit *>(w) != nullptr : qobject_cast<QLineEdit *>(w) != nullptr;
    if (kind == "SpellField")
        return qobject_cast<StyledEdit *>(w);
    if (kind == "Label")
        return qobject_cast<QLabel *>(w);
    if (kind == "GroupBox")
        return qobject_cast<QGroupBox *>(w);
    if (kind == "Canvas")
        return qobject_cast<Canvas *>(w);
    if (kind == "ListBox")
        return qobject_cast<ListBox *>(w);
    if (kind == "ComboBox")
        return qobject_cast<ComboBox *>(w) && qobject_cast<ComboBox *>(w)->isEditable();
    if (kind == "PopupMenu")
        return qobject_cast<ComboBox *>(w) && !qobject_cast<ComboBox *>(w)->isEditable();
    if (kind == "Line") {
        auto *f = qobject_cast<QFrame *>(w);
        return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
    }
    if (kind == "CheckBox")
        return qobject_cast<QCheckBox *>(w);
    if (kind == "RadioButton")
        return qobject_cast<QRadioButton *>(w);
    if (kind == "PopupArrow")
        return qobject_cast<PopupArrow *>(w);
    if (kind == "ProgressBar")
        return qobject_cast<ProgressBar *>(w);
    if (kind == "Rectangle")
        return qobject_cast<ColorRect *>(w);
    if (kind == "MoviePlayer")
        return qobject_cast<MoviePlayer *>(w);
    return false;
}

// Maps the names alignName produces onto Qt flags; "Default", "Left" and any other text all give
// left alignment.
Qt::Alignment horizontal(const QString &align)
{
    if (align == "Center")
        return Qt::AlignHCenter;
    if (align == "Right")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The empty string after the switch covers a value outside the three enumerators.
QString modeName(TimerMode m)
{
    switch (m) {
    case TimerMode::Off:
        return QStringLiteral("Off");
    case TimerMode::Single:
        return QStringLiteral("Single");
    case TimerMode::Multiple:
        return QStringLiteral("Multiple");
    }
    return {};
}

QString alignName(Align a)
{
    switch (a) {
    case Align::Default:
        return QStringLiteral("Default");
    case Align::Left:
        return QStringLiteral("Left");
    case Align::Center:
        return QStringLiteral("Center");
    case Align::Right:
        return QStringLiteral("Right");
    }
    return {};
}

// Copies a declaration into the strings and numbers verifyControl compares. Names, parent, picture
// and events are read as Latin-1, while text and help are read as UTF-8. The flag mask becomes
// names through flagNames.
ExpectedControl expected(const ControlDecl &d)
{
    ExpectedControl e;
    e.name = QString::fromLatin1(d.name);
    e.kind = kindName(d.kind);
    e.rect = QRect(d.left, d.top, d.width, d.height);
    e.parent = QString::fromLatin1(d.parent);
    e.tab = d.tab;
    e.text = QString::fromUtf8(d.text);
    e.visible = d.visible;
    e.enabled = d.enabled;
    e.readOnly = d.readOnly;
    e.bold = d.bold;
    e.size = d.textSize;
    e.textColor = d.textColor;
    e.backColor = d.backColor;
    e.align = alignName(d.align);
    e.help = QString::fromUtf8(d.help);
    e.flags = flagNames(d.flags);
    e.value = d.value;
    e.picture = QString::fromLatin1(d.picture);
    e.events = QString::fromLatin1(d.events);
    e.period = d.period;
    e.mode = modeName(d.mode);
    return e;
}

} // namespace

// Rows follow the order of the tables, then the declaration order within each table. The index
// that addControlRows gives a case is therefore that row's position in this list.
QList<ExpectedControl> expectedControls(const QList<std::span<const ControlDecl>> &tables)
{
    QList<ExpectedControl> rows;
    for (const auto &table : tables)
        for (const ControlDecl &d : table)
            rows.append(expected(d));
    return rows;
}

// Names in the same order as the rows, one for each row, duplicates kept.
QStringList controlNames(const QList<ExpectedControl> &rows)
{
    QStringList names;
    for (const ExpectedControl &e : rows)
        names << e.name;
    return names;
}

// Each case is tagged with its control's name and carries only its index. The test body must index
// a list built the same way to reach the right row.
void addControlRows(const QList<ExpectedControl> &rows)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(qPrintable(rows[i].name)) << i;
}

// Each name adds one bit. For example, {"MultiLine", "Drag"} gives MultiLine | Drag. A name kFlags
// does not hold adds 1u << 31 instead.
unsigned flagBits(const QStringList &names)
{
    unsigned b = 0;
    for (const QString &n : names) {
        // Stays in place when no entry in kFlags matches the name.
        unsigned bit = 1u << 31;
        for (const auto &[name, value] : kFlags)
            if (name == n)
                bit = value;
        b |= bit;
    }
    return b;
}

// Each matched value is cleared from bits, so what is left after the loop is the part no flag in
// kFlags covers. That remainder is named "unknown" once, however many bits it holds.
QStringList flagNames(unsigned bits)
{
    QStringList names;
    for (const auto &[name, value] : kFlags)
        if (bits & value) {
            names << name;
            bits &= ~value;
        }
    if (bits)
        names << QStringLiteral("unknown");
    return names;
}

// "other" covers a value outside the listed enumerators.
QString kindName(Kind k)
{
    switch (k) {
    case Kind::PushButton:
        return "PushButton";
    case Kind::BevelButton:
        return "BevelButton";
    case Kind::EditField:
        return "EditField";
    case Kind::SpellField:
        return "SpellField";
    case Kind::Label:
        return "Label";
    case Kind::GroupBox:
        return "GroupBox";
    case Kind::Canvas:
        return "Canvas";
    case Kind::ListBox:
        return "ListBox";
    case Kind::ComboBox:
        return "ComboBox";
    case Kind::PopupMenu:
        return "PopupMenu";
    case Kind::CheckBox:
        return "CheckBox";
    case Kind::RadioButton:
        return "RadioButton";
    case Kind::PopupArrow:
        return "PopupArrow";
    case Kind::ProgressBar:
        return "ProgressBar";
    case Kind::Rectangle:
        return "Rectangle";
    case Kind::Line:
        return "Line";
    case Kind::MoviePlayer:
        return "MoviePlayer";
    case Kind::HtmlViewer:
        return "HtmlViewer";
    case Kind::ImageWell:
        return "ImageWell";
    case Kind::Timer:
        return "Timer";
    }
    return "other";
}

// Failed QVERIFY and QCOMPARE checks return from this function only, so a caller that goes on
// after it keeps running.
void verifyControl(const Form &w, const ExpectedControl &e)
{
    // The declared events must match the row's text exactly. Each space-separated event also needs
    // a handler named name_event on the form.
    const ControlDecl *d = w.declaration(e.name);
    QVERIFY(d);
    QCOMPARE(kindName(d->kind), e.kind);
    QCOMPARE(QString::fromLatin1(d->events), e.events);
    for (const QString &event : e.events.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QVERIFY2(w.hasHandler(e.name + QLatin1Char('_') + event), qPrintable(event));

    // A timer has no widget. Only its period, its mode and that it starts unarmed are checked.
    if (d->kind == Kind::Timer) {
        Timer *t = w.timer(e.name);
        QVERIFY(t);
        QCOMPARE(t->period(), e.period);
        QCOMPARE(modeName(t->mode()), e.mode);
        QVERIFY(!t->isArmed());
        return;
    }

    QWidget *c = w.control(e.name);
    QVERIFY(c);
    // The row's MultiLine flag decides whether an EditField must be a QTextEdit or a QLineEdit.
    QVERIFY2(hasKindClass(c, e.kind, e.flags.contains("MultiLine")), c->metaObject()->className());
    QWidget *parent = c->parentWidget();
    // The parent is the content widget exactly when no parent is declared. Otherwise the parent's
    // object name must equal the declared parent.
    QCOMPARE(parent == w.content(), e.parent.isEmpty());
    QCOMPARE(parent->objectName(), e.parent.isEmpty() ? QStringLiteral("content") : e.parent);
    // The place is mapped into content coordinates, so a control inside a group box is compared by
    // where it stands within the content area, not within the box.
    QCOMPARE(QRect(c->mapTo(w.content(), QPoint(0, 0)), c->size()), e.rect);
    QCOMPARE(d->tab, e.tab);
    QCOMPARE(w.text(e.name), e.text);
    QCOMPARE(w.ownVisible(e.name), e.visible);
    // Enabled is checked both through the form and on the widget itself.
    QCOMPARE(w.isControlEnabled(e.name), e.enabled);
    QCOMPARE(c->isEnabled(), e.enabled);
    // Only line and text edits can be read-only; any other widget must be declared not read-only.
    if (auto *le = qobject_cast<QLineEdit *>(c))
        QCOMPARE(le->isReadOnly(), e.readOnly);
    else if (auto *te = qobject_cast<QTextEdit *>(c))
        QCOMPARE(te->isReadOnly(), e.readOnly);
    else
        QVERIFY(!e.readOnly);

    // Every declaration must name the System typeface. A row size of 0 stands for
    // kSystemPixelSize.
    QCOMPARE(QString::fromUtf8(d->typeface), QStringLiteral("System"));
    QCOMPARE(c->font().bold(), e.bold);
    QCOMPARE(c->font().pixelSize(), e.size ? e.size : kSystemPixelSize);
    QVERIFY(!c->font().italic() && !c->font().underline());
    // Colours are compared through rgb(), which makes alpha opaque, so only red, green and blue
    // count.
    QCOMPARE(c->palette().color(QPalette::Active, QPalette::WindowText).rgb(),
             QColor::fromRgb(e.textColor).rgb());
    // Edit fields also carry the text colour in the Text role and the back colour in Base.
    if (e.kind == "EditField" || e.kind == "SpellField") {
        QCOMPARE(c->palette().color(QPalette::Active, QPalette::Text).rgb(),
                 QColor::fromRgb(e.textColor).rgb());
        QCOMPARE(c->palette().color(QPalette::Base).rgb(), QColor::fromRgb(e.backColor).rgb());
    }
    // Only the horizontal alignment bits are compared. Word wrap follows MultiLine.
    if (auto *l = qobject_cast<QLabel *>(c)) {
        QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask, horizontal(e.align));
        QCOMPARE(l->wordWrap(), e.flags.contains("MultiLine"));
    }
    if (auto *le = qobject_cast<QLineEdit *>(c))
        QCOMPARE(le->alignment() & Qt::AlignHorizontal_Mask, horizontal(e.align));
    QCOMPARE(c->toolTip(), e.help);

    // The row's names came from flagNames(d->flags), so this matches whenever every set bit is in
    // kFlags.
    QCOMPARE(d->flags, flagBits(e.flags));
    if (auto *b = qobject_cast<QPushButton *>(c))
        QCOMPARE(b->isDefault(), e.flags.contains("DefaultButton"));
    if (auto *r = qobject_cast<QRadioButton *>(c))
        QCOMPARE(r->isChecked(), e.flags.contains("Selected"));
    if (auto *check = qobject_cast<QCheckBox *>(c))
        QCOMPARE(check->isChecked(), e.flags.contains("Selected"));
    // The row's value is the facing of a pop-up arrow or the raw value of a progress bar, whose
    // maximum must be 100.
    if (auto *a = qobject_cast<PopupArrow *>(c))
        QCOMPARE(a->facing(), e.value);
    if (auto *p = qobject_cast<ProgressBar *>(c)) {
        QCOMPARE(p->rawValue(), e.value);
        QCOMPARE(p->rawMaximum(), 100);
    }
    // A list box starts with no rows, and dragging follows the Drag flag.
    if (auto *l = qobject_cast<ListBox *>(c)) {
        QCOMPARE(l->rowCount(), 0);
        QCOMPARE(l->dragEnabled(), e.flags.contains("Drag"));
    }
    // A StyledEdit has a frame exactly when Border is declared.
    if (auto *t = qobject_cast<StyledEdit *>(c))
        QCOMPARE(t->frameShape() != QFrame::NoFrame, e.flags.contains("Border"));
    // A pop-up menu shows its one declared row; other combo boxes start without rows.
    if (auto *cb = qobject_cast<ComboBox *>(c))
        QCOMPARE(cb->count(), !cb->isEditable() && !e.text.isEmpty() ? 1 : 0);
    // A colour rectangle is filled with the declared back colour.
    if (auto *rect = qobject_cast<ColorRect *>(c))
        QCOMPARE(rect->fillColor().rgb(), QColor::fromRgb(e.backColor).rgb());
    // Backdrops are compared by pointer, so this holds only if the picture source returns the same
    // object for a name on every call, as installPictures in ProgramFixture does.
    if (auto *canvas = qobject_cast<Canvas *>(c))
        QCOMPARE(canvas->backdrop().get(), e.picture.isEmpty() ? nullptr : picture(e.picture).get());
}

} // namespace testing
