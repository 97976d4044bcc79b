#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

namespace platform {

class Form;

// A key that a shown, enabled item of a window's menu carries runs that item,
// whatever control of the window has the focus. Qt first offers such a key to
// the focused widget (ShortcutOverride), and the edit fields take several of
// them for their own bindings (on X11 Ctrl+U deletes the line, Ctrl+E goes to
// its end, Ctrl+K cuts the rest): the menu's key would then do something else
// than the menu says. The watch refuses those offers for the window's widgets.
class MenuShortcuts : public QObject
{
    Q_OBJECT
public:
    // Watches window's widgets for the keys of items, for the window's lifetime.
    static void watch(Form &window, const QList<QAction *> &items);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MenuShortcuts(Form &window, QList<QPointer<QAction>> items);
    Form &m_window;
    QList<QPointer<QAction>> m_items;
};

} // namespace platform
