#include "platform/timer.h"

namespace platform {

Timer::Timer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setMode(TimerMode mode)
{
    m_mode = mode;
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
    if (m_mode == TimerMode::Single)
        m_mode = TimerMode::Off;
    emit action();
}

} // namespace platform
