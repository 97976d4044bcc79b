#include "platform/menu_shortcuts.h"

#include "platform/form.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace platform {

namespace {

// Whether a shown, enabled item of the list runs on key.
bool runsAnItem(const QList<QPointer<QAction>> &items, const QKeySequence &key)
{
    for (const QPointer<QAction> &item : items)
        if (item && item->isVisible() && item->isEnabled() && item->shortcuts().contains(key))
            return true;
    return false;
}

} // namespace

MenuShortcuts::MenuShortcuts(Form &window, QList<QPointer<QAction>> items)
    : QObject(&window), m_window(window), m_items(std::move(items))
{
    qApp->installEventFilter(this);
}

void MenuShortcuts::watch(Form &window, const QList<QAction *> &items)
{
    QList<QPointer<QAction>> keyed;
    for (QAction *item : items)
        if (item && !item->shortcut().isEmpty())
            keyed.append(item);
    if (!keyed.isEmpty())
        new MenuShortcuts(window, std::move(keyed));
}

bool MenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    if (!runsAnItem(m_items, pressed))
        return false;
    // Not taken by the widget (nor by its parents, which Qt asks next): the
    // shortcut map then runs the item.
    key->ignore();
    return true;
}

} // namespace platform
