#include "app/frm_splash.h"

#include "app/application.h"
#include "app/bank_repair.h"
#include "contents/frm_contents.h"
#include "contents/last_session.h"
#include "contents/skin_table.h"
#include "look/picture_catalogue.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/window_classes.h"
#include "speller/diruz_ereziru.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

using namespace platform;

namespace {

constexpr const char *kSplashPicture = "QVRSplash";

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name            kind              left  top width height parent     tab    caption, flags, events
    decl("cmdLaunch",    Kind::PushButton,   10, 571, 122,  21)              .tab(0).text("Launch Program").on("Action"),
    decl("cmdExit",      Kind::PushButton,  777, 571,  57,  21)              .tab(1).text("Exit").on("Action"),
    decl("EditField1",   Kind::EditField,   182,  32,  40,  37)                     .hidden().on("KeyDown GotFocus"),
    decl("Canvas4",      Kind::Canvas,        1,   1, 847, 548)                     .flags(NoFocus).picture(kSplashPicture),
    decl("Timer1",       Kind::Timer,         0,   0,   0,   0)                     .on("Action").period(frmSplash::kLaunchDelayMs).mode(TimerMode::Single),
    decl("MoviePlayer1", Kind::MoviePlayer, 131, 123,  93,  66).in("Canvas4"),
    decl("StaticText21", Kind::Label,       518, 511,  79,  18).in("Canvas4")       .text("Build 1.06").bold().textColor(0xFF6666).align(Align::Left).flags(Underline),
    decl("StaticText22", Kind::Label,       466, 178, 137,  21).in("Canvas4")       .text("Apple Macintosh").bold().textColor(0xFFFFFF).align(Align::Right),
    decl("cmdEncrypt",   Kind::PushButton,  288, 127,  74,  22).in("Canvas4")       .text("Encrypt").hidden().on("Action"),
    decl("PushButton1",  Kind::PushButton,  371, 389,  83,  13).in("Canvas4")       .text("Decrypt").hidden().disabled().on("Action"),
    decl("Line1",        Kind::Line,        - 7, 546, 863,   3),
};
// clang-format on

// The base dictionary in the program folder; empty without its folder.
QString dictionaryFile()
{
    const QDir folder(QDir(Paths::programFolder()).filePath(DiruzEreziru::kBaseDictFolder));
    return folder.exists() ? folder.filePath(DiruzEreziru::kBaseDictName) : QString();
}

} // namespace

frmSplash::frmSplash() = default;
frmSplash::~frmSplash() = default;

STUDIARY_WINDOW(frmSplash);

FrameDecl frmSplash::frame() const
{
    return {.title = "",
            .width = 849,
            .height = 612,
            .resizable = false,
            .closeBox = false,
            .minimizeBox = false,
            .zoomBox = false};
}

QList<std::span<const ControlDecl>> frmSplash::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmSplash::handlers()
{
    return {STUDIARY_HANDLER(cmdLaunch_Action),   STUDIARY_HANDLER(cmdExit_Action),
            STUDIARY_HANDLER(Timer1_Action),      STUDIARY_HANDLER(cmdEncrypt_Action),
            STUDIARY_HANDLER(PushButton1_Action), STUDIARY_HANDLER(EditField1_GotFocus),
            STUDIARY_HANDLER(EditField1_KeyDown)};
}

void frmSplash::Event_Open()
{
    // Timer1 counts from creation, but its launch waits for the end of the
    // opening (a message box of the spell checker may be waiting, or the bank
    // may be held by another program).
    m_opening = true;

    const QDir program(Paths::programFolder());
    if (const QString dictionary = dictionaryFile(); !dictionary.isEmpty())
        DiruzEreziru::DiruzEreziru_initialize(dictionary, program.path());
    DiruzEreziru::DiruzEreziru_maxSuggestions = 5;

    // The bank and the start sound wait until the window is on the screen: the
    // bank's checks grow with it, and opening the sound device may block for a
    // while. A launch before then looks at the bank first (lookAtBank).
    m_mayLook = true;
    if (QWidget *picture = control(u"Canvas4"))
        picture->installEventFilter(this);
    QTimer::singleShot(kFirstPaintWaitMs, this, [this] { lookAtBank(); });
    placeAndShow();
}

void frmSplash::placeAndShow()
{
    if (isVisible())
        return;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
    show();
}

void frmSplash::showWhileRepairing()
{
    placeAndShow();
    platform::cursor().setWait(true);
    // Drawn before the repair holds the event loop, so the screen is not empty
    // meanwhile: a window is painted once the window system has exposed it. Input
    // waits for the end of the opening, as it does without a repair.
    QTimer wake;
    wake.start(10);
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == control(u"Canvas4")) {
        watched->removeEventFilter(this);
        // Once this paint has reached the screen.
        QTimer::singleShot(0, this, [this] { lookAtBank(); });
    }
    return Form::eventFilter(watched, event);
}

void frmSplash::lookAtBank()
{
    if (!m_opening || !m_mayLook || m_bankLooked)
        return;
    m_bankLooked = true;
    // A damaged or grown bank is mended before any window relies on it.
    m_bankWait.start();
    const bool bankChecked = checkBank();
    if (!app::quitting() && !m_launched)
        media().playSound(QDir(Paths::programFolder()).filePath(QStringLiteral("splash1.aif")));
    if (bankChecked)
        endOpening();
}

bool frmSplash::checkBank()
{
    if (app::quitting())
        return false;
    // Each look waits only briefly, so the window stays drawn and "Exit" works.
    const app::StartBank bank = app::openAndRepair(QVR1D, Paths::databaseFile(), kBankLookMs, &m_repairs,
                                                   [this] { showWhileRepairing(); });
    if (bank == app::StartBank::Busy && m_bankWait.elapsed() < bankWaitMs) {
        platform::cursor().setWait(true);
        QTimer::singleShot(kBankLookMs, this, [this] {
            if (checkBank())
                endOpening();
        });
        return false;
    }
    platform::cursor().setWait(false);
    if (bank == app::StartBank::Ready)
        readBackdropAhead();
    // A bank still held, or one that cannot serve, is reported by the table of contents when it opens.
    if (!m_repairs.isEmpty())
        dialogs().notice(app::repairNotice(m_repairs));
    m_repairs.clear();
    return true;
}

void frmSplash::endOpening()
{
    if (!m_opening)
        return;
    m_opening = false;
    // A launch asked for while the bank was being looked at runs now, once.
    if (m_launchDue || m_launchByHand)
        QTimer::singleShot(0, this, [this] {
            if (m_launchDue)
                Timer1_Action();
            else if (m_launchByHand)
                cmdLaunch_Action();
        });
}

// The table of contents opens on the backdrop of the stored skin: read while this
// window is looked at, its decoding is not waited for at the launch. Nothing else
// depends on it: a settings row that cannot be read now (another program holds
// the bank) is read, and any failure told, when the table of contents opens.
void frmSplash::readBackdropAhead()
{
    QVR1D.setBusyTimeout(kBankLookMs);
    const QString skin = contents::readLastSession(QVR1D).skin;
    const bool read = QVR1D.lastError().isEmpty();
    QVR1D.setBusyTimeout(data::Database::BusyTimeoutMs);
    if (read)
        platform::readPictureAhead(contents::openingBackdrop(skin));
}

void frmSplash::readAhead()
{
    look::PictureCatalogue::readAhead(QString::fromLatin1(kSplashPicture));
    if (const QString dictionary = dictionaryFile(); !dictionary.isEmpty())
        DiruzEreziru::readAhead(dictionary);
}

void frmSplash::cmdLaunch_Action()
{
    lookAtBank();
    if (m_opening) {
        m_launchByHand = true;
        return;
    }
    m_launchDue = false;
    m_launchByHand = false;
    m_launched = true;
    frmContents &contents = form<frmContents>();
    if (app::quitting())
        return;
    contents.bringForward();
    hide();
    media().stopSound();
    timer(u"Timer1")->setMode(TimerMode::Off);
}

void frmSplash::cmdExit_Action()
{
    app::quit(0);
}

void frmSplash::Timer1_Action()
{
    lookAtBank();
    if (m_opening) {
        m_launchDue = true;
        return;
    }
    press(u"cmdLaunch");
    closeWindow();
}

// The bank is a plain SQLite file: the library has no codec, so there is
// nothing to encrypt or decrypt. The two buttons stay hidden and unused.
void frmSplash::cmdEncrypt_Action() {}
void frmSplash::PushButton1_Action() {}

void frmSplash::EditField1_GotFocus() {}

bool frmSplash::EditField1_KeyDown(const QString &key)
{
    dialogs().notice(key.isEmpty() ? QStringLiteral("0") : QString::number(key.at(0).unicode()));
    return false;
}
