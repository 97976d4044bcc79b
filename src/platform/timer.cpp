/*
 * Wraps one QTimer for each declared timer, and shares three things among all timers: a list of
 * live timers, the nesting depth of held handlers and a list of timers that came due while held.
 * While a TimerHold exists, fire only marks the timer due and queues it. When the outermost hold
 * ends, fireDeferred is queued on the event loop and fires each queued timer that is still alive
 * and still due.
 */
#include "platform/timer.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <algorithm>

namespace platform {

namespace {
int g_handlerDepth = 0;
QList<QPointer<Timer>> g_deferred;
QList<Timer *> g_timers; // every timer alive
} // namespace

Timer::Timer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
    g_timers.append(this);
}

Timer::~Timer()
{
    g_timers.removeOne(this);
}

void Timer::start()
{
    // A Single timer with a period of 0 or 1 gets interval 0, so it fires on the event loop's next
    // turn.
    m_timer.start(m_mode == TimerMode::Single && m_period <= 1 ? 0 : m_period);
}

bool Timer::actionDueNext()
{
    if (!g_deferred.isEmpty())
        return true;
    return std::any_of(g_timers.cbegin(), g_timers.cend(), [](const Timer *t) {
        return t->m_mode == TimerMode::Single && t->m_timer.isActive() && t->m_timer.interval() == 0;
    });
}

void Timer::setMode(TimerMode mode)
{
    m_mode = mode;
    // Clearing m_due drops any held firing, because fireDeferred skips timers that are no longer
    // due.
    m_due = false;
    m_timer.stop();
    if (mode == TimerMode::Off)
        return;
    m_timer.setSingleShot(mode == TimerMode::Single);
    start();
}

void Timer::setPeriod(int ms)
{
    m_period = qMax(0, ms);
    if (m_timer.isActive())
        start();
}

void Timer::timeNextTick(int ms)
{
    if (m_mode != TimerMode::Multiple)
        return;
    // Precise: a coarse timer may come a little early, before what it waits for.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(qMax(0, ms));
}

void Timer::fire()
{
    if (m_mode == TimerMode::Off)
        return;
    if (TimerHold::active()) {
        // A repeating timer skips the ticks it missed and fires once.
        if (!m_due) {
            // m_due keeps a timer from being queued twice, so ticks missed while held add up to
            // one firing.
            m_due = true;
            g_deferred.append(this);
        }
        return;
    }
    m_due = false;
    // The mode becomes Off before the action is emitted, so a handler may arm the timer again with
    // setMode.
    if (m_mode == TimerMode::Single)
        m_mode = TimerMode::Off;
    emit action();
}

void Timer::fireDeferred()
{
    // Emptying the list first means timers deferred during these firings go into a fresh list.
    const QList<QPointer<Timer>> due = std::exchange(g_deferred, {});
    for (const QPointer<Timer> &t : due) {
        // The QPointer is null for a deleted timer, and m_due is false once setMode has reset it.
        if (t && t->m_due) {
            t->m_due = false;
            t->fire();
        }
    }
}

TimerHold::TimerHold()
{
    ++g_handlerDepth;
}

TimerHold::~TimerHold()
{
    // From the event loop, so the handler's caller finishes first too.
    if (--g_handlerDepth == 0 && !g_deferred.isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), &Timer::fireDeferred);
}

bool TimerHold::active()
{
    return g_handlerDepth > 0;
}

} // namespace platform
