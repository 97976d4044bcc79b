/*
 * Keeps the window classes that were joined at static initialization, each with a function that
 * makes a window of it. Joining the same class twice stops the program. windowClasses returns a
 * copy sorted by class name. formUnopened builds, registers and creates a window without opening
 * it, unless the registry already holds one.
 */
#include "platform/window_classes.h"

#include "platform/registry.h"

#include <algorithm>

namespace platform {

namespace {
// Filled before main, as the files of the window classes are initialized.
QList<WindowClass> &classes()
{
    static QList<WindowClass> list;
    return list;
}
} // namespace

void joinWindowClass(const QMetaObject &meta, std::function<Form *()> make)
{
    if (joinedWindowClass(meta))
        qFatal("The window class %s joined twice", meta.className());
    classes().append({&meta, std::move(make)});
}

bool joinedWindowClass(const QMetaObject &meta)
{
    return std::any_of(classes().cbegin(), classes().cend(),
                       [&](const WindowClass &c) { return c.meta == &meta; });
}

QList<WindowClass> windowClasses()
{
    QList<WindowClass> list = classes();
    std::sort(list.begin(), list.end(), [](const WindowClass &a, const WindowClass &b) {
        // qstrcmp compares bytes, so the order is by character code and depends on no locale.
        return qstrcmp(a.meta->className(), b.meta->className()) < 0;
    });
    return list;
}

Form &formUnopened(const WindowClass &windowClass)
{
    const char *name = windowClass.meta->className();
    if (Form *f = Registry::find(name))
        return *f;
    Form *w = windowClass.make();
    Registry::add(name, w);
    // create(false) builds the declared state without running the Open event.
    w->create(false);
    return *w;
}

} // namespace platform
