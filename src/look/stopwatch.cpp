#include "study/frm_main.h"

#include "data/values.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace {

// The clock in whole seconds.
qint32 clockSeconds()
{
    return data::toInt32(double(platform::clock().microseconds()) / 1000000.0);
}

} // namespace

void frmMain::StartStopWatch()
{
    platform::Timer *t = timer(u"Timer1");
    if (!t || t->mode() != platform::TimerMode::Off)
        return;
    startTime = data::toInt32(double(clockSeconds()) - double(elapsedTime));
    t->setMode(platform::TimerMode::Multiple);
}

void frmMain::UpdateStopWatch()
{
    elapsedTime = data::toInt32(double(clockSeconds()) - double(startTime));
    setText(u"txtTimer2", study::stopwatchText(elapsedTime));
}

void frmMain::StopStopWatch()
{
    platform::Timer *t = timer(u"Timer1");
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
    if (SW == 0) {
        StopStopWatch();
        SW = 1;
    } else if (SW == 1) {
        StartStopWatch();
        SW = 0;
    }
    return false;
}

bool frmMain::PopupArrow2_MouseDown(int, int)
{
    resetStopWatch();
    SW = 1;
    return false;
}

bool frmMain::GroupBox1_KeyDown(const QString &)
{
    UpdateStopWatch();
    return false;
}
