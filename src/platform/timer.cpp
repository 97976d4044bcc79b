#include "platform/timer.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace platform {

namespace {
int g_handlerDepth = 0;
QList<QPointer<Timer>> g_deferred;
} // namespace

Timer::Timer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(TimerMode mode)
{
    m_mode = mode;
    m_due = false;
    m_timer.stop();
    if (mode == TimerMode::Off)
        return;
    m_timer.setSingleShot(mode == TimerMode::Single);
    m_timer.start(m_period);
}

void Timer::setPeriod(int ms)
{
    m_period = qMax(0, ms);
    if (m_timer.isActive())
        m_timer.start(m_period);
}

void Timer::fire()
{
    if (m_mode == TimerMode::Off)
        return;
    if (TimerHold::active()) {
        // A repeating timer skips the ticks it missed and fires once.
        if (!m_due) {
            m_due = true;
            g_deferred.append(this);
        }
        return;
    }
    m_due = false;
    if (m_mode == TimerMode::Single)
        m_mode = TimerMode::Off;
    emit action();
}

void Timer::fireDeferred()
{
    const QList<QPointer<Timer>> due = std::exchange(g_deferred, {});
    for (const QPointer<Timer> &t : due) {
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
