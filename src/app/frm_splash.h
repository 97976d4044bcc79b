#pragma once

#include "data/database.h"
#include "platform/form.h"

#include <QElapsedTimer>
#include <QStringList>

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
    // How long the start waits, its window shown, for a bank that another
    // program holds, and how often it looks again meanwhile.
    static inline int bankWaitMs = 30000;
    static constexpr int kBankLookMs = 250;
    // The longest the bank waits for the window's first paint.
    static constexpr int kFirstPaintWaitMs = 1000;
    // How long a long repair waits for the window to be shown on screen first
    // (when a launch made the bank be looked at before the window was painted).
    static constexpr int kExposeWaitMs = 1000;

    // Until the bank has been looked at (or, held by another program, waited for).
    bool isOpening() const { return m_opening; }

    // Starts reading the dictionary and the splash picture while the rest of
    // the start goes on; the window takes what was read.
    static void readAhead();

protected:
    platform::FrameDecl frame() const override;
    QList<std::span<const platform::ControlDecl>> declarations() const override;
    QList<platform::HandlerEntry> handlers() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The bank's look and the start sound, once the window is on the screen, or
    // at once when a launch comes first.
    void lookAtBank();
    // Opens and repairs the bank. True when done; while another program holds
    // it, false, and it looks again shortly, until bankWaitMs have passed, and
    // then ends the opening itself.
    bool checkBank();
    void readBackdropAhead();
    void endOpening();
    // Shown, centred, drawn, with the wait cursor over it: a long repair follows.
    void showWhileRepairing();
    void placeAndShow();

    bool m_opening = false; // until the bank has been looked at: a launch waits for it
    bool m_launchDue = false;
    bool m_launchByHand = false;
    bool m_mayLook = false; // the open's first steps (the dictionary) are done
    bool m_bankLooked = false;
    bool m_launched = false; // the table of contents was launched: no start sound any more
    QStringList m_repairs;
    QElapsedTimer m_bankWait;
};
