#include "platform/form.h"

#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWebEngineView>

#include <algorithm>
#include <map>

namespace platform {

namespace {

// The key as the program's key handlers see it: the typed character, or the
// classic control character of a special key.
QString keyText(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Tab:
        return QString(QChar(9));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_PageUp:
        return QString(QChar(11));
    case Qt::Key_PageDown:
        return QString(QChar(12));
    default:
        return e->text();
    }
}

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

QStringList eventsOf(const ControlDecl &d)
{
    return QString::fromLatin1(d.events).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

Form::Form(QWidget *parent) : QMainWindow(parent) {}

Form::~Form()
{
    Registry::remove(this);
}

QWidget *Form::content() const
{
    return m_content;
}

std::shared_ptr<const QPixmap> Form::backdrop() const
{
    return m_content ? m_content->backdrop() : nullptr;
}

void Form::setBackdrop(std::shared_ptr<const QPixmap> picture)
{
    if (m_content)
        m_content->setBackdrop(std::move(picture));
}

void Form::create(bool open)
{
    const FrameDecl f = frame();
    setObjectName(QString::fromLatin1(metaObject()->className()).section(QLatin1String("::"), -1));
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_content = new Canvas(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setFixedSize(f.width, f.height);
    if (f.hasBackColor) {
        QPalette pal = m_content->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(f.backColor));
        m_content->setPalette(pal);
        m_content->setAutoFillBackground(true);
    }
    setCentralWidget(m_content);
    setWindowTitle(QString::fromUtf8(f.title));
    if (f.backdrop)
        m_content->setBackdrop(picture(QString::fromLatin1(f.backdrop)));

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (f.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    if (f.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (f.zoomBox)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    for (const HandlerEntry &h : handlers())
        m_handlers.insert(h.name, h.fn);

    for (const auto &table : declarations())
        for (const ControlDecl &d : table)
            buildControl(d);

    // Focus order: per parent, by declared tab position.
    std::map<QObject *, std::vector<std::pair<int, QWidget *>>> byParent;
    for (const QString &name : std::as_const(m_order)) {
        QWidget *w = m_controls.value(name);
        const ControlDecl *d = m_decls.value(name);
        if (w && d && d->tab >= 0 && w->focusPolicy() != Qt::NoFocus)
            byParent[w->parent()].push_back({d->tab, w});
    }
    for (auto &[parent, list] : byParent) {
        std::stable_sort(list.begin(), list.end(), [](auto &a, auto &b) { return a.first < b.first; });
        for (size_t i = 1; i < list.size(); ++i)
            QWidget::setTabOrder(list[i - 1].second, list[i].second);
    }

    buildMenu();

    if (f.resizable) {
        resize(sizeHint());
    } else {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (QWidget *front = QApplication::activeWindow(); front && front != this) {
        adjustSize();
        move(front->geometry().center() - rect().center());
    }

    completeControls();

    // Control Open events run before the window's own, in declared order.
    if (!open)
        return;
    for (const QString &name : std::as_const(m_order))
        run(name + QStringLiteral("_Open"));
    Event_Open();
}

QWidget *Form::makeControl(const ControlDecl &d, QWidget *parent)
{
    const QString text = QString::fromUtf8(d.text);
    switch (d.kind) {
    case Kind::PushButton:
        return new QPushButton(text, parent);
    case Kind::BevelButton: {
        auto *b = new QPushButton(text, parent);
        b->setCheckable(d.flags & Toggle);
        return b;
    }
    case Kind::EditField:
        if (d.flags & MultiLine) {
            auto *e = new QTextEdit(parent);
            e->setAcceptRichText(d.flags & Styled);
            e->setPlainText(text);
            e->setVerticalScrollBarPolicy((d.flags & ScrollV) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy((d.flags & ScrollH) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
            e->setTabChangesFocus(!(d.flags & AcceptTabs));
            if (d.flags & NoBorder)
                e->setFrameShape(QFrame::NoFrame);
            return e;
        } else {
            auto *e = new QLineEdit(text, parent);
            e->setFrame(!(d.flags & NoBorder));
            if (d.flags & Password)
                e->setEchoMode(QLineEdit::Password);
            return e;
        }
    case Kind::SpellField: {
        auto *e = new StyledEdit(parent);
        e->setPlainText(text);
        if (d.flags & Border)
            e->setFrameShape(QFrame::StyledPanel);
        return e;
    }
    case Kind::Label: {
        auto *l = new QLabel(text, parent);
        l->setWordWrap(d.flags & MultiLine);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    case Kind::GroupBox:
        return new QGroupBox(text, parent);
    case Kind::Canvas:
        return new Canvas(parent);
    case Kind::ListBox: {
        auto *l = new ListBox(parent);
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
        l->setFrameShape(d.width >= d.height ? QFrame::HLine : QFrame::VLine);
        return l;
    }
    case Kind::MoviePlayer:
        return new MoviePlayer(parent);
    case Kind::HtmlViewer:
        return new QWebEngineView(parent);
    case Kind::ImageWell:
        return new QLabel(parent);
    case Kind::Timer:
        break;
    }
    return nullptr;
}

void Form::buildControl(const ControlDecl &d)
{
    const QString name = QString::fromLatin1(d.name);
    m_order.append(name);
    m_decls.insert(name, &d);

    if (d.kind == Kind::Timer) {
        auto *t = new Timer(this);
        t->setObjectName(name);
        t->setPeriod(d.period);
        m_timers.insert(name, t);
        m_declOf.insert(t, &d);
        bindEvents(t, d);
        t->setMode(d.mode);
        return;
    }

    QWidget *parentWidget = m_content;
    QPoint origin(0, 0);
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
            c->setBackdrop(picture(QString::fromLatin1(d.picture)));

    w->setGeometry(d.left - origin.x(), d.top - origin.y(), d.width, d.height);
    applyDeclaration(w, d);
    bindEvents(w, d);
    w->setVisible(d.visible);
}

void Form::applyDeclaration(QWidget *w, const ControlDecl &d)
{
    w->setEnabled(d.enabled);
    if (d.help && *d.help)
        w->setToolTip(QString::fromUtf8(d.help));

    QFont font = QApplication::font();
    if (d.typeface && *d.typeface && qstrcmp(d.typeface, "System") != 0)
        font.setFamily(QString::fromUtf8(d.typeface));
    font.setPixelSize(d.textSize > 0 ? d.textSize : kSystemPixelSize);
    font.setBold(d.bold);
    font.setItalic(d.flags & Italic);
    font.setUnderline(d.flags & Underline);
    w->setFont(font);

    QPalette pal = w->palette();
    const QColor fg = QColor::fromRgb(d.textColor);
    pal.setColor(QPalette::WindowText, fg);
    pal.setColor(QPalette::Text, fg);
    pal.setColor(QPalette::ButtonText, fg);
    const bool fieldKind = d.kind == Kind::EditField || d.kind == Kind::SpellField;
    if (fieldKind || (d.flags & HasBackColor)) {
        const QColor bg = QColor::fromRgb(d.backColor);
        pal.setColor(QPalette::Base, bg);
        if (d.flags & HasBackColor) {
            pal.setColor(QPalette::Window, bg);
            w->setAutoFillBackground(true);
        }
    }
    w->setPalette(pal);

    if (auto *l = qobject_cast<QLabel *>(w))
        l->setAlignment(d.flags & MultiLine ? (alignmentOf(d.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                                            : alignmentOf(d.align));
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setAlignment(alignmentOf(d.align));
        e->setReadOnly(d.readOnly);
    }
    if (auto *e = qobject_cast<QTextEdit *>(w)) {
        e->setReadOnly(d.readOnly);
        if (d.align != Align::Default)
            e->setAlignment(alignmentOf(d.align) & Qt::AlignHorizontal_Mask);
    }
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        b->setDefault(d.flags & DefaultButton);
        b->setAutoDefault(false);
    }
    if ((d.flags & NoFocus) || d.kind == Kind::Label || d.kind == Kind::GroupBox || d.kind == Kind::Canvas)
        w->setFocusPolicy(Qt::NoFocus);
}

void Form::bindEvents(QObject *obj, const ControlDecl &d)
{
    const QString name = QString::fromLatin1(d.name);
    bool needsFilter = false;
    for (const QString &event : eventsOf(d)) {
        const QString handlerName = name + QLatin1Char('_') + event;
        if (!m_handlers.contains(handlerName)) {
            m_unbound.append(handlerName);
            qWarning("%s: no handler %s", metaObject()->className(), qPrintable(handlerName));
            continue;
        }
        auto runIt = [this, handlerName] { run(handlerName); };
        if (event == QLatin1String("Action")) {
            if (auto *t = qobject_cast<Timer *>(obj))
                connect(t, &Timer::action, this, runIt);
            else if (auto *r = qobject_cast<QRadioButton *>(obj))
                connect(r, &QRadioButton::toggled, this, [runIt](bool on) {
                    if (on)
                        runIt();
                });
            else if (auto *c = qobject_cast<QCheckBox *>(obj))
                connect(c, &QCheckBox::toggled, this, runIt);
            else if (auto *b = qobject_cast<QAbstractButton *>(obj))
                connect(b, &QAbstractButton::clicked, this, runIt);
        } else if (event == QLatin1String("Change")) {
            if (auto *e = qobject_cast<QLineEdit *>(obj))
                connect(e, &QLineEdit::textChanged, this, runIt);
            else if (auto *t = qobject_cast<QTextEdit *>(obj))
                connect(t, &QTextEdit::textChanged, this, runIt);
            else if (auto *c = qobject_cast<QComboBox *>(obj)) {
                if (c->isEditable())
                    connect(c, &QComboBox::editTextChanged, this, runIt);
                else
                    connect(c, &QComboBox::currentIndexChanged, this, runIt);
            } else if (auto *l = qobject_cast<ListBox *>(obj))
                connect(l, &QTreeWidget::itemSelectionChanged, this, runIt);
        } else if (event == QLatin1String("DoubleClick") && qobject_cast<ListBox *>(obj)) {
            connect(qobject_cast<ListBox *>(obj), &QTreeWidget::itemDoubleClicked, this, runIt);
        } else if (event == QLatin1String("Paint")) {
            if (auto *c = qobject_cast<Canvas *>(obj))
                c->paintHook = [this, handlerName](QPainter &p) {
                    if (auto *h = std::get_if<PaintHandler>(findHandler(handlerName)))
                        (*h)(this, p);
                };
        } else if (event == QLatin1String("CellBackgroundPaint")) {
            if (auto *l = qobject_cast<ListBox *>(obj))
                l->cellBackgroundPaint = [this, handlerName](QPainter &p, int r, int c, const QRect &rect) {
                    p.translate(rect.topLeft());
                    if (auto *h = std::get_if<CellPaintHandler>(findHandler(handlerName)))
                        return (*h)(this, p, r, c);
                    return false;
                };
        } else if (event != QLatin1String("Open")) {
            needsFilter = true; // mouse, key, focus and drop events
        }
    }
    if (needsFilter) {
        obj->installEventFilter(this);
        if (auto *a = qobject_cast<QAbstractScrollArea *>(obj))
            a->viewport()->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(obj); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
        if (d.events && QString::fromLatin1(d.events).contains(QLatin1String("DropObject")))
            if (auto *w = qobject_cast<QWidget *>(obj))
                w->setAcceptDrops(true);
        if (d.events && QString::fromLatin1(d.events).contains(QLatin1String("MouseEnter")))
            if (auto *w = qobject_cast<QWidget *>(obj))
                w->setAttribute(Qt::WA_Hover);
    }
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // A viewport or inner line edit stands for its control.
    QObject *target = watched;
    while (target && !m_declOf.contains(target))
        target = target->parent();
    if (!target)
        return QMainWindow::eventFilter(watched, event);
    const QString prefix = target->objectName() + QLatin1Char('_');

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        const QPoint pos = static_cast<QWidget *>(target)->mapFromGlobal(me->globalPosition().toPoint());
        if (auto *h = std::get_if<MouseHandler>(findHandler(prefix + QStringLiteral("MouseDown"))))
            return (*h)(this, pos.x(), pos.y());
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (!qobject_cast<ListBox *>(target))
            if (auto *h = std::get_if<VoidHandler>(findHandler(prefix + QStringLiteral("DoubleClick")))) {
                (*h)(this);
                return true;
            }
        break;
    case QEvent::KeyPress:
        // A spell-checking field hands its keys on under its own event name.
        for (const char *keyEvent : {"KeyDown", "DiruzEreziruEF_KeyDown"})
            if (auto *h = std::get_if<KeyHandler>(findHandler(prefix + QLatin1String(keyEvent))))
                return (*h)(this, keyText(static_cast<QKeyEvent *>(event)));
        break;
    case QEvent::KeyRelease:
        if (auto *h = std::get_if<KeyUpHandler>(findHandler(prefix + QStringLiteral("KeyUp"))))
            (*h)(this, keyText(static_cast<QKeyEvent *>(event)));
        break;
    case QEvent::FocusIn:
        run(prefix + QStringLiteral("GotFocus"));
        break;
    case QEvent::FocusOut:
        run(prefix + QStringLiteral("LostFocus"));
        break;
    case QEvent::Enter:
        run(prefix + QStringLiteral("MouseEnter"));
        break;
    case QEvent::Leave:
        run(prefix + QStringLiteral("MouseExit"));
        break;
    case QEvent::DragEnter:
        static_cast<QDragEnterEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto *de = static_cast<QDropEvent *>(event);
        if (auto *h = std::get_if<DropHandler>(findHandler(prefix + QStringLiteral("DropObject")))) {
            (*h)(this, de->mimeData(), int(de->dropAction()));
            // The handler alone decides what the drop changes: reported as a
            // copy, so a list the row came from never removes it by itself.
            de->setDropAction(Qt::CopyAction);
            de->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = m_content ? m_content->mapFromGlobal(event->globalPosition().toPoint()) : event->pos();
    if (!Event_MouseDown(pos.x(), pos.y()))
        QMainWindow::mousePressEvent(event);
}

void Form::buildMenu()
{
    const auto decls = menu();
    if (decls.empty())
        return;
    QHash<QString, QMenu *> menus;
    auto *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    for (const MenuDecl &m : decls) {
        const QString name = QString::fromLatin1(m.name);
        const QString text = QString::fromUtf8(m.text);
        QMenu *parentMenu = m.parent ? menus.value(QString::fromLatin1(m.parent)) : nullptr;
        if (!m.parent) {
            QMenu *menu = bar->addMenu(text);
            menu->setObjectName(name);
            menus.insert(name, menu);
            menu->menuAction()->setObjectName(name);
            m_menuItems.insert(name, menu->menuAction());
            continue;
        }
        if (!parentMenu) {
            qWarning("%s: menu %s of %s is not declared before it", metaObject()->className(), m.parent,
                     m.name);
            continue;
        }
        if (text == QLatin1String("-")) {
            QAction *sep = parentMenu->addSeparator();
            sep->setObjectName(name);
            m_menuItems.insert(name, sep);
            continue;
        }
        // An item that later items name as parent is a sub-menu.
        const bool isSubMenu = std::any_of(decls.begin(), decls.end(), [&](const MenuDecl &o) {
            return o.parent && name == QLatin1String(o.parent);
        });
        QAction *action;
        if (isSubMenu) {
            QMenu *sub = parentMenu->addMenu(text);
            sub->setObjectName(name);
            menus.insert(name, sub);
            action = sub->menuAction();
        } else {
            action = parentMenu->addAction(text);
        }
        action->setObjectName(name);
        if (m.shortcut && *m.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
        action->setEnabled(m.enabled);
        action->setVisible(m.visible);
        if (m.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        m_menuItems.insert(name, action);
        if (!isSubMenu) {
            const QString handlerName = QLatin1Char('_') + name + QStringLiteral("_Action");
            if (m_handlers.contains(handlerName))
                connect(action, &QAction::triggered, this, [this, handlerName] { run(handlerName); });
            else
                m_unbound.append(handlerName);
        }
    }
}

QAction *Form::menuItem(QStringView name) const
{
    return m_menuItems.value(name.toString());
}

const Handler *Form::findHandler(const QString &name) const
{
    auto it = m_handlers.constFind(name);
    return it == m_handlers.constEnd() ? nullptr : &it.value();
}

bool Form::run(const QString &handlerName)
{
    if (auto *h = std::get_if<VoidHandler>(findHandler(handlerName))) {
        (*h)(this);
        return true;
    }
    return false;
}

QWidget *Form::control(QStringView name) const
{
    return m_controls.value(name.toString());
}

Timer *Form::timer(QStringView name) const
{
    return m_timers.value(name.toString());
}

const ControlDecl *Form::declaration(QStringView name) const
{
    return m_decls.value(name.toString());
}

QString Form::text(QStringView name) const
{
    QWidget *w = control(name);
    if (!w)
        return {};
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<ListBox *>(w))
        return l->selectedText();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    return {};
}

void Form::setText(QStringView name, const QString &text)
{
    QWidget *w = control(name);
    if (!w)
        return;
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        if (t->toPlainText() != text)
            t->setPlainText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
}

bool Form::ownVisible(QStringView name) const
{
    QWidget *w = control(name);
    return w && !w->isHidden();
}

void Form::setControlVisible(QStringView name, bool visible)
{
    if (QWidget *w = control(name))
        w->setVisible(visible);
}

bool Form::isControlEnabled(QStringView name) const
{
    QWidget *w = control(name);
    return w && w->isEnabled();
}

void Form::setControlEnabled(QStringView name, bool enabled)
{
    if (QWidget *w = control(name))
        w->setEnabled(enabled);
}

void Form::press(QStringView name)
{
    run(name.toString() + QStringLiteral("_Action"));
}

void Form::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    Registry::remove(this);
    // A closed window runs nothing more, not even a timer armed before it closed.
    for (Timer *t : std::as_const(m_timers))
        t->setMode(TimerMode::Off);
    Event_Close();
    hide();
    deleteLater();
}

void Form::closeEvent(QCloseEvent *event)
{
    // A close box closes the window like the program's own close.
    event->ignore();
    if (frame().closeBox) {
        closeWindow();
        Registry::lastWindowClosed();
    }
}

} // namespace platform
