#include "study/window/select_all_guard.h"

#include "platform/form.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace studywindow {

QWidget *textFieldOf(QObject *object)
{
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit *>(object) || qobject_cast<QTextEdit *>(object) ||
        qobject_cast<QPlainTextEdit *>(object))
        return static_cast<QWidget *>(object);
    return nullptr;
}

SelectAllGuard::SelectAllGuard(platform::Form &window) : QObject(&window), m_window(window) {}

void SelectAllGuard::install(platform::Form &window)
{
    // "Select All" keeps showing Ctrl+A but never takes it through the shortcut
    // map; the guard hands the key to the focused field or to the random test.
    if (QAction *selectAll = window.menuItem(u"EditSelectAll"))
        selectAll->setShortcutContext(Qt::WidgetShortcut);
    qApp->installEventFilter(new SelectAllGuard(window));
}

bool SelectAllGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!key->matches(QKeySequence::SelectAll))
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Two items hold Ctrl+A: left to the shortcut map, a focused menu bar
        // (a menu closed with Escape) matches both and neither runs. Accepting
        // the override makes it a key press of the focused widget instead.
        event->accept();
        return true;
    }
    // Only the widget the key went to decides: a key a field passed on to its
    // parents stays unused.
    QWidget *focus = QApplication::focusWidget();
    if (widget != (focus ? focus : &m_window))
        return false;
    // In a text field "Select All" selects its text; anywhere else the random test runs.
    QAction *item = m_window.menuItem(textFieldOf(watched) ? u"EditSelectAll" : u"RandomAll");
    if (item && item->isVisible() && item->isEnabled())
        item->trigger();
    return true;
}

} // namespace studywindow
