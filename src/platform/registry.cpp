/*
 * Keeps at most one window per class name in one hash for the whole process, and decides when no
 * window is left on screen. windowClosed only queues the check on the event loop, so a handler
 * that closes one window and shows the next finishes first; lastWindowClosed then runs the action
 * given to setOnLastWindowClosed only if no visible top-level widget remains.
 */
#include "platform/registry.h"

#include <QApplication>
#include <QHash>
#include <QTimer>

namespace platform {

namespace {
std::function<void()> g_onLastClosed;

QHash<QByteArray, Form *> &windows()
{
    static QHash<QByteArray, Form *> map;
    return map;
}
} // namespace

Form *Registry::find(const char *className)
{
    return windows().value(QByteArray(className));
}

void Registry::add(const char *className, Form *form)
{
    windows().insert(QByteArray(className), form);
}

void Registry::remove(Form *form)
{
    auto &map = windows();
    // Erases every entry that points to form, whatever class name it was added under.
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == form)
            it = map.erase(it);
        else
            ++it;
    }
}

QList<Form *> Registry::all()
{
    return windows().values();
}

void Registry::closeAll()
{
    // Loops over the copy that values() returns, so windows that remove themselves from the map as
    // they close do not disturb the loop.
    for (Form *f : all())
        f->closeWindow();
}

void Registry::setOnLastWindowClosed(std::function<void()> action)
{
    g_onLastClosed = std::move(action);
}

void Registry::windowClosed()
{
    QTimer::singleShot(0, [] { lastWindowClosed(); });
}

void Registry::lastWindowClosed()
{
    // A message box or file chooser on screen counts as a window too.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            return;
    if (g_onLastClosed)
        g_onLastClosed();
}

} // namespace platform
