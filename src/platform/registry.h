#pragma once

#include "platform/form.h"

#include <QList>

#include <functional>
#include <utility>

namespace platform {

// At most one window of each class. A window is created, hidden, on its first
// reference; closing removes it at once, so the next reference creates it anew.
class Registry
{
public:
    static Form *find(const char *className);
    static void add(const char *className, Form *form);
    static void remove(Form *form);
    static QList<Form *> all();
    // Closes every window (tests between cases; quitting).
    static void closeAll();
    // Runs when a window on screen closed and no window is left on screen, so
    // the program cannot linger without a window.
    static void setOnLastWindowClosed(std::function<void()> action);
    // A shown window closed. Whether it was the last is seen once the running
    // handler returns, since the handler may still show the next window.
    static void windowClosed();
    static void lastWindowClosed();
};

// The window of class W if it exists; never creates it.
template <class W> W *existing()
{
    return static_cast<W *>(Registry::find(W::staticMetaObject.className()));
}

// The window of class W, created and opened if none exists. A window made now
// is constructed from args: what it works on is handed to it by its maker.
template <class W, class... Args> W &form(Args &&...args)
{
    if (Form *f = Registry::find(W::staticMetaObject.className()))
        return *static_cast<W *>(f);
    auto *w = new W(std::forward<Args>(args)...);
    Registry::add(W::staticMetaObject.className(), w);
    w->create();
    return *w;
}

// The window of class W as form<W>(args…) gives it, or null when its opening
// closed it again: a window that could not open (its Open said why and called
// closeWindow()) is never shown or used.
template <class W, class... Args> W *opened(Args &&...args)
{
    W &w = form<W>(std::forward<Args>(args)...);
    return existing<W>() == &w ? &w : nullptr;
}

// The window of class W as its declarations build it, before any Open event:
// for tests of the declared state.
template <class W> W &formUnopened()
{
    if (Form *f = Registry::find(W::staticMetaObject.className()))
        return *static_cast<W *>(f);
    auto *w = new W();
    Registry::add(W::staticMetaObject.className(), w);
    w->create(false);
    return *w;
}

} // namespace platform
