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
    // Two window-wide Ctrl+A shortcuts would cancel each other out. "Select All"
    // keeps showing Ctrl+A, but only the focused field's own select-all serves it.
    if (QAction *selectAll = window.menuItem(u"EditSelectAll"))
        selectAll->setShortcutContext(Qt::WidgetShortcut);
    qApp->installEventFilter(new SelectAllGuard(window));
}

bool SelectAllGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!key->matches(QKeySequence::SelectAll))
        return false;
    QWidget *field = textFieldOf(watched);
    if (!field || field->window() != &m_window)
        return false;
    // Accepting the override hands the key press to the field instead of the menu.
    event->accept();
    return true;
}

} // namespace studywindow
