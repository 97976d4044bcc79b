#pragma once

#include "platform/control_decl.h"

#include <QObject>
#include <QTimer>

namespace platform {

// A declared timer: off, single shot or repeating, with a period in
// milliseconds. Setting the mode to Single or Multiple (re)starts it. It fires
// from the event loop, so a one-shot timer armed inside a handler fires only
// after that handler has returned. That holds also while the handler waits in
// a message box, whose own event loop would otherwise run the timer in the
// middle of the handler (and could close the window the handler still uses):
// a timer that comes due while any handler runs fires once the outermost
// handler has returned.
//
// A one-shot period of 1 ms, the shortest a declaration can give, says no more
// than "once the running handler has returned": such a timer fires on the
// event loop's next turn (period() still tells the declared 1).
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    TimerMode mode() const { return m_mode; }
    void setMode(TimerMode mode);
    int period() const { return m_period; }
    void setPeriod(int ms);
    // A repeating timer's next tick comes ms from now, and the ticks after it keep that
    // distance until it is timed again or its mode or period is set; period() still
    // tells the declared period. A clock whose text changes once a second ticks when
    // it changes, not as often as it was declared. Nothing while the timer is off.
    void timeNextTick(int ms);
    bool isArmed() const { return m_timer.isActive() || m_due; }
    // Milliseconds until the next tick; -1 while none is due.
    int remainingMs() const { return m_timer.remainingTime(); }
    // Whether a one-shot action is due on the event loop's next turn (or one
    // held back by a handler is about to fire): the window is not finished yet.
    static bool actionDueNext();

signals:
    void action();

private:
    friend class TimerHold;
    void fire();
    void start();
    static void fireDeferred();

    QTimer m_timer;
    TimerMode m_mode = TimerMode::Off;
    int m_period = 0;
    bool m_due = false; // came due while a handler ran
};

// Holds back the timers while a window handler runs (also while it waits in a
// message box): one that comes due then fires once the outermost handler has
// returned. Holds nest.
class TimerHold
{
public:
    TimerHold();
    ~TimerHold();
    TimerHold(const TimerHold &) = delete;
    TimerHold &operator=(const TimerHold &) = delete;
    static bool active();
};

} // namespace platform
