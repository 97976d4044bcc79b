// Binding control events to the window's handlers by name, and delivering them.

#include "platform/form.h"

#include "platform/controls.h"
#include "platform/handler_gate.h"
#include "platform/keys.h"
#include "platform/timer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QTextEdit>

namespace platform {

namespace {

// Splits the declared event list at spaces and skips empty pieces, so "Action  Change" yields two
// events; a control declaring no events yields none.
QStringList eventsOf(const ControlDecl &d)
{
    return QString::fromLatin1(d.events).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Key presses and releases of these keys alone never reach KeyDown or KeyUp handlers: the filter
// below lets them go on to the control untouched.
bool isModifierOnly(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// Keys without printable text are handed to key handlers as one control character each (Left gives
// character 28, Delete 127); every other key passes the event's own text, which may be empty.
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

// For each declared event the handler is the control name, '_', and the event: "cmdOK" with
// "Action" looks for "cmdOK_Action". A missing one is recorded in m_unbound and warned about, and
// its event is not bound. Signal events connect here, Paint and CellBackgroundPaint install hooks,
// Open is left to create, and any other name needs the event filter.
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
        // Going through run gives each signal-driven handler its HandlerScope and the handler
        // gates.
        auto runIt = [this, handlerName] { run(handlerName); };
        if (event == QLatin1String("Action")) {
            if (auto *t = qobject_cast<Timer *>(obj))
                connect(t, &Timer::action, this, runIt);
            else if (auto *r = qobject_cast<QRadioButton *>(obj))
                connect(r, &QRadioButton::toggled, this, [runIt](bool on) {
                    // toggled fires for the radio button switched off as well; only the one
                    // switched on runs its Action, so a change within a group runs one handler.
                    if (on)
                        runIt();
                });
            else if (auto *c = qobject_cast<QCheckBox *>(obj))
                connect(c, &QCheckBox::toggled, this, runIt);
            else if (auto *b = qobject_cast<QAbstractButton *>(obj))
                connect(b, &QAbstractButton::clicked, this, runIt);
        } else if (event == QLatin1String("Change")) {
            // Change follows each kind's own notion of its value: typed text for fields, the
            // selection for a list box.
            if (auto *e = qobject_cast<QLineEdit *>(obj))
                connect(e, &QLineEdit::textChanged, this, runIt);
            else if (auto *t = qobject_cast<QTextEdit *>(obj))
                connect(t, &QTextEdit::textChanged, this, runIt);
            else if (auto *c = qobject_cast<QComboBox *>(obj)) {
                // An editable combo reports typed text; a fixed one reports only a change of
                // chosen item.
                if (c->isEditable())
                    connect(c, &QComboBox::editTextChanged, this, runIt);
                else
                    connect(c, &QComboBox::currentIndexChanged, this, runIt);
            } else if (auto *l = qobject_cast<ListBox *>(obj))
                connect(l, &QTreeWidget::itemSelectionChanged, this, runIt);
        } else if (event == QLatin1String("DoubleClick") && qobject_cast<ListBox *>(obj)) {
            // A list box's double click comes through its signal; the filter skips ListBox double
            // clicks so the handler does not run twice.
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
                    // Moves the origin to the cell's top-left so the handler paints in cell
                    // coordinates; false when no CellPaintHandler is bound under that name.
                    p.translate(rect.topLeft());
                    if (auto *h = std::get_if<CellPaintHandler>(findHandler(handlerName)))
                        return (*h)(this, p, r, c);
                    return false;
                };
        } else if (event != QLatin1String("Open")) {
            // Any name not matched above lands here, including mouse, key, focus and drop events.
            needsFilter = true; // mouse, key, focus and drop events
        }
    }
    if (needsFilter) {
        // Scroll areas take mouse input on their viewport and editable combos take keys in their
        // inner line edit, so those get the filter too; eventFilter maps them back to the control.
        obj->installEventFilter(this);
        if (auto *a = qobject_cast<QAbstractScrollArea *>(obj))
            a->viewport()->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(obj); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
        // A plain substring test on the raw declaration string.
        if (d.events && QString::fromLatin1(d.events).contains(QLatin1String("DropObject")))
            if (auto *w = qobject_cast<QWidget *>(obj))
                w->setAcceptDrops(true);
        if (d.events && QString::fromLatin1(d.events).contains(QLatin1String("MouseEnter")))
            if (auto *w = qobject_cast<QWidget *>(obj))
                w->setAttribute(Qt::WA_Hover);
    }
}

// Climbs from the watched object to the nearest declared control, so a viewport or inner line edit
// uses its control's name as the handler prefix.
bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // A viewport or inner line edit stands for its control.
    QObject *target = watched;
    while (target && !m_declOf.contains(target))
        target = target->parent();
    if (!target)
        return QMainWindow::eventFilter(watched, event);
    const QString prefix = target->objectName() + QLatin1Char('_');
    HandlerScope scope(this);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Measured from the control's own origin even when the click landed on its viewport.
        const QPoint pos = static_cast<QWidget *>(target)->mapFromGlobal(me->globalPosition().toPoint());
        const QString name = prefix + QStringLiteral("MouseDown");
        if (auto *h = std::get_if<MouseHandler>(findHandler(name))) {
            // A refused handler's event goes nowhere else either.
            const HandlerPass pass(this, name);
            // True swallows the press: either a gate refused it, or the handler returned true;
            // false lets it reach the control.
            return !pass.admitted() || (*h)(this, pos.x(), pos.y());
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // List boxes are left to the itemDoubleClicked binding made in bindEvents.
        if (!qobject_cast<ListBox *>(target)) {
            const QString name = prefix + QStringLiteral("DoubleClick");
            if (auto *h = std::get_if<VoidHandler>(findHandler(name))) {
                const HandlerPass pass(this, name);
                if (pass.admitted())
                    (*h)(this);
                // Consumed even when the gate refused it, so the control never sees the double
                // click.
                return true;
            }
        }
        break;
    case QEvent::KeyPress: {
        // A spell-checking field hands its keys on itself (DiruzEreziruEF_KeyDown),
        // after its own key handling.
        if (isModifierOnly(static_cast<QKeyEvent *>(event)))
            break;
        const QString name = prefix + QStringLiteral("KeyDown");
        if (auto *h = std::get_if<KeyHandler>(findHandler(name))) {
            const HandlerPass pass(this, name);
            // A refused key is swallowed; otherwise the handler's return value decides whether the
            // control also gets it.
            return !pass.admitted() || (*h)(this, keyText(static_cast<QKeyEvent *>(event)));
        }
        break;
    }
    case QEvent::KeyRelease: {
        if (isModifierOnly(static_cast<QKeyEvent *>(event)))
            break;
        const QString name = prefix + QStringLiteral("KeyUp");
        if (auto *h = std::get_if<KeyUpHandler>(findHandler(name))) {
            const HandlerPass pass(this, name);
            if (pass.admitted())
                (*h)(this, keyText(static_cast<QKeyEvent *>(event)));
        }
        break;
    }
    // A pop-up (a contextual menu, a combo box's list) borrows the keyboard
    // and hands it back: the control keeps its focus all along.
    case QEvent::FocusIn:
        // Focus given to or taken back from a pop-up is skipped, so GotFocus and LostFocus run
        // only for real focus changes.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            run(prefix + QStringLiteral("GotFocus"));
        break;
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            run(prefix + QStringLiteral("LostFocus"));
        break;
    case QEvent::Enter:
        // run does nothing when no handler has this name, so undeclared Enter and Leave events
        // cost only the lookup.
        run(prefix + QStringLiteral("MouseEnter"));
        break;
    case QEvent::Leave:
        run(prefix + QStringLiteral("MouseExit"));
        break;
    case QEvent::DragEnter:
        // Every drag entering a filtered control is accepted, whether or not it has a DropObject
        // handler.
        static_cast<QDragEnterEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto *de = static_cast<QDropEvent *>(event);
        const QString name = prefix + QStringLiteral("DropObject");
        if (auto *h = std::get_if<DropHandler>(findHandler(name))) {
            // The handler sees the drop action as proposed, before it is reported back as a copy.
            if (const HandlerPass pass(this, name); pass.admitted())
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

// The window's own mouse down is measured in content coordinates, falling back to the event's
// position before create has made the content. A refused press, or one the window handles by
// returning true, never reaches QMainWindow.
void Form::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = m_content ? m_content->mapFromGlobal(event->globalPosition().toPoint()) : event->pos();
    const HandlerScope running(this);
    const HandlerPass pass(this, QStringLiteral("Event_MouseDown"));
    if (pass.admitted() && !Event_MouseDown(pos.x(), pos.y()))
        QMainWindow::mousePressEvent(event);
}

} // namespace platform
