/*
 * Runs the study window's stopwatch on Timer1. startTime and elapsedTime hold whole seconds of the
 * platform clock, and the timer's mode tells a running watch (Multiple) from a standing one (Off).
 * Starting sets startTime back by the time already elapsed, so a stopped watch resumes where it
 * stood. Each tick recomputes elapsedTime, writes it to txtTimer2 and times the next tick just
 * after the clock's next whole second. SW holds which of PopupArrow1's two actions comes next.
 */
#include "study/frm_main.h"

#include "data/values.h"
#include "platform/services.h"
#include "platform/timer.h"

#include <algorithm>

namespace {

// The clock in whole seconds.
qint32 clockSeconds()
{
    return data::toInt32(double(platform::clock().microseconds()) / 1000000.0);
}

// Milliseconds until the clock in whole seconds changes, and a little after: the
// clock's text can change then and only then.
int untilNextSecond()
{
    constexpr qint64 kSecond = 1000000;
    const qint64 now = platform::clock().microseconds();
    // The next whole second after now. For a negative now, integer division already rounds toward
    // zero, that is upward: now = -1,500,000 gives -1,000,000.
    const qint64 next = (now / kSecond + (now >= 0 ? 1 : 0)) * kSecond;
    // Rounds the wait up to milliseconds and adds one so the tick lands just after the change: now
    // = 2,400,000 µs gives next = 3,000,000 and (600,000 + 999) / 1000 + 1 = 601 ms.
    return int(std::clamp<qint64>((next - now + 999) / 1000 + 1, 1, 1001));
}

} // namespace

void frmMain::timeNextStopwatchTick()
{
    if (platform::Timer *t = timer(u"Timer1"))
        t->timeNextTick(untilNextSecond());
}

void frmMain::StartStopWatch()
{
    platform::Timer *t = timer(u"Timer1");
    // Only a standing watch is started, so a second start while running does not move startTime.
    if (!t || t->mode() != platform::TimerMode::Off)
        return;
    // After a reset elapsedTime is 0 and the watch counts from now; after a stop it goes on from
    // its last reading.
    startTime = data::toInt32(double(clockSeconds()) - double(elapsedTime));
    t->setMode(platform::TimerMode::Multiple);
    timeNextStopwatchTick();
}

void frmMain::UpdateStopWatch()
{
    elapsedTime = data::toInt32(double(clockSeconds()) - double(startTime));
    setText(u"txtTimer2", study::stopwatchText(elapsedTime));
}

void frmMain::StopStopWatch()
{
    platform::Timer *t = timer(u"Timer1");
    // The update before switching off fixes elapsedTime, which a later start builds on.
    if (!t || t->mode() != platform::TimerMode::Multiple)
        return;
    UpdateStopWatch();
    t->setMode(platform::TimerMode::Off);
}

void frmMain::resetStopWatch()
{
    if (platform::Timer *t = timer(u"Timer1"))
        t->setMode(platform::TimerMode::Off);
    elapsedTime = 0;
    setText(u"txtTimer2", QStringLiteral("00:00"));
}

void frmMain::Timer1_Action()
{
    UpdateStopWatch();
    timeNextStopwatchTick();
}
void frmMain::_OptionsStartStopwatch_Action()
{
    StartStopWatch();
}
void frmMain::_OptionsStopStopwatch_Action()
{
    StopStopWatch();
}
void frmMain::_OptionsResetStopwatch_Action()
{
    resetStopWatch();
}
void frmMain::cmdReset_Action()
{
    resetStopWatch();
}

bool frmMain::PopupArrow1_MouseDown(int, int)
{
    // SW 0 stops the watch and SW 1 starts it; any other value leaves both the watch and SW as
    // they are.
    if (SW == 0) {
        StopStopWatch();
        SW = 1;
    } else if (SW == 1) {
        StartStopWatch();
        SW = 0;
    }
    // False lets the click go on to the window's own mouse handling.
    return false;
}

bool frmMain::PopupArrow2_MouseDown(int, int)
{
    resetStopWatch();
    // A reset watch stands, so the next PopupArrow1 click starts it.
    SW = 1;
    return false;
}

bool frmMain::GroupBox1_KeyDown(const QString &)
{
    UpdateStopWatch();
    return false;
}
