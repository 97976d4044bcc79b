// Building a window's controls from their declarations.

#include "platform/form.h"

#include "platform/controls.h"
#include "platform/timer.h"
#include "platform/web_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <limits>

namespace platform {

namespace {

// Every result is vertically centred; Default is treated as Left.
Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
    case Align::Default:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QWidget *Form::makeControl(const ControlDecl &d, QWidget *parent)
{
    // Captions are read as UTF-8, while control names in buildControl are read as Latin-1.
    const QString text = QString::fromUtf8(d.text);
    switch (d.kind) {
    case Kind::PushButton:
        return new QPushButton(text, parent);
    case Kind::BevelButton: {
        auto *b = new QPushButton(text, parent);
        // Only a Toggle bevel button stays down when clicked; without it the button acts as a push
        // button.
        b->setCheckable(d.flags & Toggle);
        return b;
    }
    case Kind::EditField:
        if (d.flags & MultiLine) {
            auto *e = new TextEdit(parent);
            e->setAcceptRichText(d.flags & Styled);
            e->setPlainText(text);
            e->setVerticalScrollBarPolicy((d.flags & ScrollV) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((d.flags & ScrollH) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
            // Tab moves the focus on unless AcceptTabs lets the field take tab characters.
            e->setTabChangesFocus(!(d.flags & AcceptTabs));
            if (d.flags & NoBorder)
                e->setFrameShape(QFrame::NoFrame);
            return e;
        } else {
            auto *e = new QLineEdit(text, parent);
            // A one-line field holds text of any length, as a bank's name may be: a
            // name cut here (Qt's default stops at 32,767 characters) names nothing.
            e->setMaxLength(std::numeric_limits<int>::max());
            e->setFrame(!(d.flags & NoBorder));
            if (d.flags & Password)
                e->setEchoMode(QLineEdit::Password);
            return e;
        }
    case Kind::SpellField: {
        auto *e = new StyledEdit(parent);
        e->setPlainText(text);
        e->setTabChangesFocus(!(d.flags & AcceptTabs));
        if (d.flags & Border)
            e->setFrameShape(QFrame::StyledPanel);
        return e;
    }
    case Kind::Label: {
        auto *l = new QLabel(text, parent);
        l->setWordWrap(d.flags & MultiLine);
        // Plain text, so markup characters in a label's text show as written.
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    case Kind::GroupBox:
        return new QGroupBox(text, parent);
    case Kind::Canvas:
        return new Canvas(parent);
    case Kind::ListBox: {
        auto *l = new ListBox(parent);
        // At least one column: the default value 0 gives a single-column list.
        l->setColumns(qMax(1, d.value));
        if (d.flags & MultiSelect)
            l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        if (d.flags & Sortable)
            l->setSortingEnabled(true);
        if (d.flags & Drag)
            l->setDragEnabled(true);
        return l;
    }
    case Kind::ComboBox:
        // Combo boxes and pop-up menus share one class, told apart by the second argument.
        return new ComboBox(parent, true);
    case Kind::PopupMenu:
        return new ComboBox(parent, false);
    case Kind::CheckBox: {
        auto *c = new QCheckBox(text, parent);
        c->setChecked(d.flags & Selected);
        return c;
    }
    case Kind::RadioButton: {
        auto *r = new QRadioButton(text, parent);
        r->setChecked(d.flags & Selected);
        return r;
    }
    case Kind::PopupArrow:
        return new PopupArrow(d.value, parent);
    case Kind::ProgressBar: {
        auto *p = new ProgressBar(parent);
        p->setRawMaximum(d.maximum);
        p->setRawValue(d.value);
        return p;
    }
    case Kind::Rectangle: {
        auto *r = new ColorRect(parent);
        r->setFillColor(QColor::fromRgb(d.backColor));
        return r;
    }
    case Kind::Line: {
        auto *l = new QFrame(parent);
        // A line at least as wide as it is tall is horizontal: 100 by 1 gives HLine, 1 by 100
        // gives VLine.
        l->setFrameShape(d.width >= d.height ? QFrame::HLine : QFrame::VLine);
        return l;
    }
    case Kind::MoviePlayer:
        return new MoviePlayer(parent);
    case Kind::HtmlViewer:
        return makeWebView(parent);
    case Kind::ImageWell:
        return new QLabel(parent);
    case Kind::Timer:
        break;
    }
    // Null only for a timer, which buildControl builds itself before it would call here.
    return nullptr;
}

void Form::buildControl(const ControlDecl &d)
{
    const QString name = QString::fromLatin1(d.name);
    // Every control, timer or widget, is recorded by name and in declaration order, even one whose
    // widget ends up not being made.
    m_order.append(name);
    m_decls.insert(name, &d);

    if (d.kind == Kind::Timer) {
        auto *t = new Timer(this);
        t->setObjectName(name);
        t->setPeriod(d.period);
        m_timers.insert(name, t);
        m_declOf.insert(t, &d);
        bindEvents(t, d);
        // The mode is set last, after the period and the event bindings, so a timer declared
        // running fires its handlers from its first tick.
        t->setMode(d.mode);
        return;
    }

    QWidget *parentWidget = m_content;
    QPoint origin(0, 0);
    // A parent must be declared earlier in the table. If it is missing, the control goes on the
    // content area at its window position and a warning names the order problem.
    if (d.parent && *d.parent) {
        if (QWidget *p = m_controls.value(QString::fromLatin1(d.parent))) {
            parentWidget = p;
            origin = p->mapTo(m_content, QPoint(0, 0));
        } else {
            qWarning("%s: parent %s of %s is not declared before it", metaObject()->className(), d.parent,
                     d.name);
        }
    }

    QWidget *w = makeControl(d, parentWidget);
    if (!w)
        return;
    w->setObjectName(name);
    m_controls.insert(name, w);
    m_declOf.insert(w, &d);

    // The backdrop is set before the declared properties are applied.
    if (d.picture)
        if (auto *c = qobject_cast<Canvas *>(w))
            c->setDeclaredBackdrop(QString::fromLatin1(d.picture));

    // Declared positions are window coordinates and are made relative to the parent: a parent at
    // (10, 20) and a declared left 15, top 30 give (5, 10).
    w->setGeometry(d.left - origin.x(), d.top - origin.y(), d.width, d.height);
    applyDeclaration(w, d);
    bindEvents(w, d);
    // Only the first CancelButton in the table creates the shortcut; later ones rely on it.
    if ((d.flags & CancelButton) && !m_escape) {
        // One Escape for the window: two equal shortcuts would cancel each
        // other out. It presses the cancel button that can be clicked.
        m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(m_escape, &QShortcut::activated, this, &Form::pressCancelButton);
    }
    w->setVisible(d.visible);
}

void Form::applyDeclaration(QWidget *w, const ControlDecl &d)
{
    w->setEnabled(d.enabled);
    if (d.help && *d.help)
        w->setToolTip(QString::fromUtf8(d.help));

    // Starts from the application's font. A typeface of "System" or an empty one keeps that
    // family.
    QFont font = QApplication::font();
    if (d.typeface && *d.typeface && qstrcmp(d.typeface, "System") != 0)
        font.setFamily(QString::fromUtf8(d.typeface));
    // Size 0, and any negative size, gives kSystemPixelSize.
    font.setPixelSize(d.textSize > 0 ? d.textSize : kSystemPixelSize);
    font.setBold(d.bold);
    font.setItalic(d.flags & Italic);
    font.setUnderline(d.flags & Underline);
    w->setFont(font);

    QPalette pal = w->palette();
    const QColor fg = QColor::fromRgb(d.textColor);
    // The declared colour is the enabled look; a disabled control keeps the
    // style's greyed text, so the student sees that it cannot be used.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, fg);
        pal.setColor(group, QPalette::Text, fg);
        pal.setColor(group, QPalette::ButtonText, fg);
    }
    const bool fieldKind = d.kind == Kind::EditField || d.kind == Kind::SpellField;
    // Edit fields always take backColor as their text area's Base colour. Only HasBackColor also
    // paints the Window role and fills the background, so other kinds keep the style's own
    // background.
    if (fieldKind || (d.flags & HasBackColor)) {
        const QColor bg = QColor::fromRgb(d.backColor);
        pal.setColor(QPalette::Base, bg);
        if (d.flags & HasBackColor) {
            pal.setColor(QPalette::Window, bg);
            w->setAutoFillBackground(true);
        }
    }
    w->setPalette(pal);

    // A wrapping label keeps its horizontal alignment but starts at the top, so its extra lines
    // run downward; a one-line label is vertically centred.
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setAlignment(d.flags & MultiLine ? (alignmentOf(d.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                                            : alignmentOf(d.align));
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setAlignment(alignmentOf(d.align));
        e->setReadOnly(d.readOnly);
    }
    if (auto *e = qobject_cast<QTextEdit *>(w)) {
        e->setReadOnly(d.readOnly);
        // With Default the text edit keeps its own alignment.
        if (d.align != Align::Default)
            e->setAlignment(alignmentOf(d.align) & Qt::AlignHorizontal_Mask);
    }
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        b->setDefault(d.flags & DefaultButton);
        // With autoDefault off, Return presses only the declared DefaultButton, not whichever
        // button has the focus.
        b->setAutoDefault(false);
    }
    // Labels, group boxes and canvases never take the focus; NoFocus does the same for any other
    // kind.
    if ((d.flags & NoFocus) || d.kind == Kind::Label || d.kind == Kind::GroupBox || d.kind == Kind::Canvas)
        w->setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
