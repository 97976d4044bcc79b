#pragma once

#include "platform/control_decl.h"
#include "platform/timer.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <variant>

class QMimeData;
class QPainter;
class QPushButton;
class QShortcut;

namespace platform {

class Canvas;
class Form;
class Timer;

// A window handler, by the signature of its event.
using VoidHandler = std::function<void(Form *)>;                         // Action, Change, Open, ...
using MouseHandler = std::function<bool(Form *, int x, int y)>;          // MouseDown
using KeyHandler = std::function<bool(Form *, const QString &key)>;      // KeyDown
using KeyUpHandler = std::function<void(Form *, const QString &key)>;    // KeyUp
using DropHandler = std::function<void(Form *, const QMimeData *, int)>; // DropObject
using PaintHandler = std::function<void(Form *, QPainter &)>;            // Paint
using CellPaintHandler = std::function<bool(Form *, QPainter &, int row, int column)>; // CellBackgroundPaint
using Handler = std::variant<VoidHandler, MouseHandler, KeyHandler, KeyUpHandler, DropHandler, PaintHandler,
                             CellPaintHandler>;

struct HandlerEntry
{
    QString name;
    Handler fn;
};

template <class W> HandlerEntry handler(const char *name, void (W::*m)())
{
    return {QString::fromLatin1(name), VoidHandler([m](Form *f) { (static_cast<W *>(f)->*m)(); })};
}
template <class W> HandlerEntry handler(const char *name, bool (W::*m)(int, int))
{
    return {QString::fromLatin1(name),
            MouseHandler([m](Form *f, int x, int y) { return (static_cast<W *>(f)->*m)(x, y); })};
}
template <class W> HandlerEntry handler(const char *name, bool (W::*m)(const QString &))
{
    return {QString::fromLatin1(name),
            KeyHandler([m](Form *f, const QString &k) { return (static_cast<W *>(f)->*m)(k); })};
}
template <class W> HandlerEntry handler(const char *name, void (W::*m)(const QString &))
{
    return {QString::fromLatin1(name),
            KeyUpHandler([m](Form *f, const QString &k) { (static_cast<W *>(f)->*m)(k); })};
}
template <class W> HandlerEntry handler(const char *name, void (W::*m)(const QMimeData *, int))
{
    return {QString::fromLatin1(name),
            DropHandler([m](Form *f, const QMimeData *d, int a) { (static_cast<W *>(f)->*m)(d, a); })};
}

template <class W> HandlerEntry handler(const char *name, void (W::*m)(QPainter &))
{
    return {QString::fromLatin1(name),
            PaintHandler([m](Form *f, QPainter &p) { (static_cast<W *>(f)->*m)(p); })};
}
template <class W> HandlerEntry handler(const char *name, bool (W::*m)(QPainter &, int, int))
{
    return {QString::fromLatin1(name), CellPaintHandler([m](Form *f, QPainter &p, int r, int c) {
                return (static_cast<W *>(f)->*m)(p, r, c);
            })};
}

// Marks the window whose handler runs while the scope lasts: a window created
// meanwhile opens over it when no window is active, and timers wait for the
// outermost handler to return.
class HandlerScope
{
public:
    explicit HandlerScope(Form *form);
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
    static Form *current();
    // The number of the outermost handler running (the user's action that all
    // running handlers serve); 0 when none runs.
    static quint64 action();
    // The finished pictures painted so far, each once the handlers of an action and the
    // one-shot actions they armed had run: what the student has seen changes with it.
    static quint64 shown();

private:
    Form *m_outer;
    TimerHold m_timers;
};

// Lists a handler of the window class `Self` under its own name:
//   STUDIARY_HANDLER(cmdExit_Action)
#define STUDIARY_HANDLER(fn) ::platform::handler<Self>(#fn, &Self::fn)

// Base of every window. A window declares its frame, its control tables, its
// menu and its handlers; the registry (registry.h) creates it on first
// reference, builds and binds everything, then runs Event_Open.
//
// Controls are reached by their declared names; the text accessors work on
// every kind the same way (caption of a button, text of a label or field,
// current text of a combo or list box).
class Form : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // The content area: controls are placed in its coordinates.
    QWidget *content() const;

    QWidget *control(QStringView name) const;
    template <class T> T *ctl(QStringView name) const { return qobject_cast<T *>(control(name)); }
    Timer *timer(QStringView name) const;
    bool has(QStringView name) const { return control(name) || timer(name); }
    const ControlDecl *declaration(QStringView name) const;
    // Declared order of all controls (timers included).
    const QStringList &controlNames() const { return m_order; }

    QString text(QStringView name) const;
    void setText(QStringView name, const QString &text);
    // The control's own visible flag, independent of whether its parents are shown.
    bool ownVisible(QStringView name) const;
    void setControlVisible(QStringView name, bool visible);
    bool isControlEnabled(QStringView name) const;
    void setControlEnabled(QStringView name, bool enabled);

    // Runs the Action handler of a button at once, also when it is hidden or disabled.
    void press(QStringView name);

    // Runs a bound handler by name; false when the window has none. Every handler
    // the window dispatches passes the handler gates first (handler_gate.h).
    bool run(const QString &handlerName);
    // Runs body as this window's handler handlerName, as run runs a bound one: in its
    // HandlerScope, through the handler gates. An operation of the window that another
    // window asks for by its own entry meets the gates as a press of its button would.
    // False when a gate refused it (body did not run).
    bool runAs(const QString &handlerName, const std::function<void()> &body);
    // Runs a bound key handler by name; true when it consumed the key.
    bool runKeyHandler(const QString &handlerName, const QString &key);
    // An input that reaches a control with no handler of its own (text dropped or
    // pasted into a field, an input method's text) passes the handler gates under
    // the name given, as a handler would; false when a gate refused it.
    bool admitsInput(const QString &inputName);

    // Removes the window from the registry at once and deletes it later.
    void closeWindow();
    // Shows the window, raises it above the others and makes it the active one.
    void bringForward();

    // Declared bindings that found no handler (must be empty).
    const QStringList &unboundHandlers() const { return m_unbound; }
    bool hasHandler(const QString &name) const { return m_handlers.contains(name); }
    // Every handler the window lists, by name.
    QStringList handlerNames() const;

    QAction *menuItem(QStringView name) const;

    // Called once by the registry: frame, controls, bindings, menu, then Event_Open
    // (tests of the declared state leave the opening out).
    void create(bool open = true);

    virtual void Event_Open() {}
    virtual void Event_Close() {}

    // The window's backdrop picture (kept as the very object given).
    std::shared_ptr<const QPixmap> backdrop() const;
    void setBackdrop(std::shared_ptr<const QPixmap> picture);

protected:
    virtual FrameDecl frame() const = 0;
    virtual QList<std::span<const ControlDecl>> declarations() const = 0;
    virtual QList<HandlerEntry> handlers() = 0;
    virtual std::span<const MenuDecl> menu() const { return {}; }
    // Window-level events: mouse down on the window itself, key down.
    virtual bool Event_MouseDown(int, int) { return false; }
    virtual bool Event_KeyDown(const QString &) { return false; }

    // Finishes what the declarations cannot say (column widths, length limits),
    // after every control and the menu exist and before any Open event.
    virtual void completeControls() {}

    // Builds one control; the study window's spell fields come from the speller.
    virtual QWidget *makeControl(const ControlDecl &decl, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControl(const ControlDecl &decl);
    void applyDeclaration(QWidget *w, const ControlDecl &decl);
    void bindEvents(QObject *obj, const ControlDecl &decl);
    void buildMenu();
    const Handler *findHandler(const QString &name) const;
    // Return and Escape: the default button and the cancel button that the
    // student can see and click.
    QPushButton *returnButton() const;
    void pressCancelButton();
    bool takesReturnItself(QWidget *focus) const;

    Canvas *m_content = nullptr;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, Timer *> m_timers;
    QHash<QString, const ControlDecl *> m_decls;
    QHash<QObject *, const ControlDecl *> m_declOf;
    QHash<QString, Handler> m_handlers;
    QHash<QString, QAction *> m_menuItems;
    QStringList m_order;
    QStringList m_unbound;
    bool m_closing = false;
    QShortcut *m_escape = nullptr;
};

} // namespace platform
