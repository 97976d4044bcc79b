#pragma once

#include "data/database.h"
#include "platform/form.h"

// The start window: splash picture and sound, the spell checker's
// dictionary, then the table of contents on "Launch Program" or by itself
// after 15 seconds.
class frmSplash : public platform::Form
{
    Q_OBJECT
    using Self = frmSplash;

public:
    frmSplash();
    ~frmSplash() override;

    void Event_Open() override;

    void cmdLaunch_Action();
    void cmdExit_Action();
    void Timer1_Action();
    void cmdEncrypt_Action();
    void PushButton1_Action();
    void EditField1_GotFocus();
    bool EditField1_KeyDown(const QString &key);

    data::Database QVR1D;

    static constexpr int kLaunchDelayMs = 15000;

    // Starts reading the dictionary and the splash picture while the rest of
    // the start goes on; the window takes what was read.
    static void readAhead();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;

private:
    bool m_opening = false;
    bool m_launchDue = false;
};
