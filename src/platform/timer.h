#pragma once

#include "platform/control_decl.h"

#include <QObject>
#include <QTimer>

namespace platform {

// A declared timer: off, single shot or repeating, with a period in
// milliseconds. Setting the mode to Single or Multiple (re)starts it. It fires
// from the event loop, so a one-shot timer armed inside a handler fires only
// after that handler has returned.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    TimerMode mode() const { return m_mode; }
    void setMode(TimerMode mode);
    int period() const { return m_period; }
    void setPeriod(int ms);
    bool isArmed() const { return m_timer.isActive(); }

signals:
    void action();

private:
    void fire();

    QTimer m_timer;
    TimerMode m_mode = TimerMode::Off;
    int m_period = 0;
};

} // namespace platform
