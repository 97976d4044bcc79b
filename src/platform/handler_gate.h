#pragma once

#include <QList>
#include <QString>

#include <functional>

class QEvent;
class QWidget;

namespace platform {

class Form;

// What every handler of every window passes on its way: the window model runs
// each handler it dispatches (run and press, key handlers, the events of the
// event filter, signals, menu items, timers, the window's own mouse press)
// through a HandlerPass. A gate is told the acting window and the handler's name
// before the handler runs and may refuse it; after the handler (or its refusal)
// it is told again. Painting does not pass.
struct HandlerGate
{
    std::function<bool(Form *acting, const QString &handler)> before;
    std::function<void(Form *acting, const QString &handler)> after;
};

// Adds a gate after those added before it; the number returned removes it.
int addHandlerGate(HandlerGate gate);
void removeHandlerGate(int id);

// One handler's passage: the gates in the order they were added, until one
// refuses. The gates passed are told after, in reverse order, when it ends;
// a gate removed meanwhile is not. Made inside the handler's HandlerScope.
class HandlerPass
{
public:
    HandlerPass(Form *acting, const QString &handler);
    ~HandlerPass();
    HandlerPass(const HandlerPass &) = delete;
    HandlerPass &operator=(const HandlerPass &) = delete;

    bool admitted() const { return m_admitted; }
    // Whether the handler passing now is the outermost one: no handler that passed
    // is still running around it.
    static bool outermost();

private:
    Form *m_acting;
    QString m_handler;
    QList<int> m_told;
    bool m_admitted = true;
};

// A window's own look before the input it handles: before(handler) runs ahead of the
// outermost handler of each input that reaches the window while it is shown, and
// after() once that handler has returned. A handler added to the window is looked
// before without being named anywhere. Lives as long as the window; declare it as
// the window's last member, so it goes before what its callbacks use.
class InputLook
{
public:
    InputLook(Form *window, std::function<void(const QString &handler)> before,
              std::function<void()> after = {});
    ~InputLook();
    InputLook(const InputLook &) = delete;
    InputLook &operator=(const InputLook &) = delete;

private:
    int m_gate = 0;
};

// Whether event (of window's changeEvent) brings window to the front after the student
// worked elsewhere, when a window that shows rows of the bank looks at it again; not while
// one of the program's handlers runs (its message box handing the front back), whose
// window follows by itself.
bool cameToFront(const QWidget *window, const QEvent *event);

} // namespace platform
