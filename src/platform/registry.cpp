#include "platform/registry.h"

#include <QHash>

namespace platform {

namespace {
QHash<QByteArray, Form *> &windows()
{
    static QHash<QByteArray, Form *> map;
    return map;
}
}  // namespace

Form *Registry::find(const char *className) { return windows().value(QByteArray(className)); }

void Registry::add(const char *className, Form *form) { windows().insert(QByteArray(className), form); }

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

QList<Form *> Registry::all() { return windows().values(); }

void Registry::closeAll()
{
    for (Form *f : all())
        f->closeWindow();
}

}  // namespace platform
