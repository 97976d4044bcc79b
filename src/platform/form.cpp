#include "platform/form.h"

#include "platform/controls.h"
#include "platform/handler_gate.h"
#include "platform/menu_shortcuts.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "platform/window_classes.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
#include <map>

namespace platform {

namespace {
Form *g_handling = nullptr;
int g_handlers = 0;    // handlers running, nested
quint64 g_actions = 0; // outermost handlers run so far

// What a handler changed is painted before the event loop next waits, not on a
// later turn when Qt's posted update request comes; once the one-shot actions
// it armed for the loop's next turn have run too, so the student sees one
// finished picture.
bool g_paintBeforeIdle = false;
QPointer<QAbstractEventDispatcher> g_idleWatched;
quint64 g_shown = 0; // finished pictures painted so far

void paintBeforeIdle()
{
    if (!g_paintBeforeIdle || g_handlers > 0 || Timer::actionDueNext())
        return;
    g_paintBeforeIdle = false;
    ++g_shown;
    for (Form *w : Registry::all()) {
        if (!w->isVisible())
            continue;
        // A window's update request paints only its dirty regions.
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(w, &update);
    }
}

void askToPaintBeforeIdle()
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    g_paintBeforeIdle = true;
    if (g_idleWatched != dispatcher) {
        g_idleWatched = dispatcher;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &paintBeforeIdle);
    }
}
} // namespace

HandlerScope::HandlerScope(Form *form) : m_outer(g_handling)
{
    g_handling = form;
    if (g_handlers++ == 0)
        ++g_actions;
}

HandlerScope::~HandlerScope()
{
    g_handling = m_outer;
    if (--g_handlers == 0)
        askToPaintBeforeIdle();
}

Form *HandlerScope::current()
{
    return g_handling;
}

quint64 HandlerScope::action()
{
    return g_handlers > 0 ? g_actions : 0;
}

quint64 HandlerScope::shown()
{
    return g_shown;
}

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
    // A class that never joined would be missed by whatever walks the joined
    // ones (the bindings test); a class without Q_OBJECT would share its
    // base's name, and with it its base's place in the registry.
    if (!joinedWindowClass(*metaObject()))
        qFatal("The window class %s has not joined: STUDIARY_WINDOW beside its frame() joins it, "
               "and a class without Q_OBJECT is taken for its base",
               metaObject()->className());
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
        m_content->setDeclaredBackdrop(QString::fromLatin1(f.backdrop));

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
    // Centred over the window in front; without one (no window manager
    // activates windows) over the window whose handler opened this one.
    QWidget *front = QApplication::activeWindow();
    if (!front || front == this)
        front = HandlerScope::current();
    if (front && front != this && front->isVisible()) {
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
    MenuShortcuts::watch(*this, m_menuItems.values());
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
        runAs(handlerName, [this, h] { (*h)(this); });
        return true;
    }
    return false;
}

bool Form::runAs(const QString &handlerName, const std::function<void()> &body)
{
    HandlerScope scope(this);
    const HandlerPass pass(this, handlerName);
    if (pass.admitted())
        body();
    return pass.admitted();
}

bool Form::runKeyHandler(const QString &handlerName, const QString &key)
{
    if (auto *h = std::get_if<KeyHandler>(findHandler(handlerName))) {
        HandlerScope scope(this);
        const HandlerPass pass(this, handlerName);
        // A refused handler's key goes nowhere else either.
        return !pass.admitted() || (*h)(this, key);
    }
    return false;
}

bool Form::admitsInput(const QString &inputName)
{
    HandlerScope scope(this);
    const HandlerPass pass(this, inputName);
    return pass.admitted();
}

QStringList Form::handlerNames() const
{
    QStringList names = m_handlers.keys();
    names.sort();
    return names;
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

void Form::bringForward()
{
    show();
    raise();
    activateWindow();
}

void Form::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    const bool wasShown = isVisible();
    Registry::remove(this);
    // A closed window runs nothing more, not even a timer armed before it closed.
    for (Timer *t : std::as_const(m_timers))
        t->setMode(TimerMode::Off);
    Event_Close();
    hide();
    deleteLater();
    // However it closes (close box, OK, Cancel, Escape), a window that was on
    // screen may have been the last one.
    if (wasShown)
        Registry::windowClosed();
}

void Form::closeEvent(QCloseEvent *event)
{
    // A close box closes the window like the program's own close.
    event->ignore();
    if (frame().closeBox)
        closeWindow();
}

QPushButton *Form::returnButton() const
{
    QPushButton *found = nullptr;
    for (const QString &name : m_order) {
        auto *b = qobject_cast<QPushButton *>(m_controls.value(name));
        if (!b || !b->isDefault() || !b->isVisible() || !b->isEnabled())
            continue;
        if (found)
            return nullptr; // two candidates: which one Return would press is anyone's guess
        found = b;
    }
    return found;
}

bool Form::takesReturnItself(QWidget *focus) const
{
    // A control with a key handler of its own decides about Return itself.
    for (QObject *o = focus; o && o != this; o = o->parent())
        if (const ControlDecl *d = m_declOf.value(o)) {
            const QString name = QString::fromLatin1(d->name);
            return m_handlers.contains(name + QStringLiteral("_KeyDown")) ||
                   m_handlers.contains(name + QStringLiteral("_DiruzEreziruEF_KeyDown"));
        }
    return false;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter reach the window when the focused control leaves them
    // (a one-line field, a list, a button that is not the default one).
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && !(event->modifiers() & ~Qt::KeypadModifier) && !takesReturnItself(focusWidget()))
        if (QPushButton *b = returnButton()) {
            b->click();
            event->accept();
            return;
        }
    QMainWindow::keyPressEvent(event);
}

void Form::pressCancelButton()
{
    // The cancel buttons the student can see: shown, enabled and not covered
    // by another panel. With several, the one in the panel holding the focus.
    QList<QWidget *> seen;
    for (const QString &name : std::as_const(m_order)) {
        const ControlDecl *d = m_decls.value(name);
        QWidget *w = m_controls.value(name);
        if (!d || !w || !(d->flags & CancelButton) || !w->isVisible() || !w->isEnabled())
            continue;
        QWidget *top = m_content->childAt(w->mapTo(m_content, w->rect().center()));
        if (top == w || w->isAncestorOf(top))
            seen.append(w);
    }
    if (seen.isEmpty())
        return;
    QWidget *chosen = seen.first();
    const QWidget *focus = focusWidget();
    for (QWidget *w : std::as_const(seen))
        if (focus && w->parentWidget()->isAncestorOf(focus)) {
            chosen = w;
            break;
        }
    press(chosen->objectName());
}

} // namespace platform
