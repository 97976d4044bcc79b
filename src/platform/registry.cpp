#include "platform/registry.h"

#include <QHash>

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
    for (Form *f : all())
        f->closeWindow();
}

void Registry::setOnLastWindowClosed(std::function<void()> action)
{
    g_onLastClosed = std::move(action);
}

void Registry::lastWindowClosed()
{
    for (Form *f : all())
        if (f->isVisible())
            return;
    if (g_onLastClosed)
        g_onLastClosed();
}

} // namespace platform
