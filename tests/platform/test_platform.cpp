/*
 * Tests the platform layer that programs are built on: the window registry, declared controls and
 * menus, handler binding, Return and Escape handling, timers, the report when the last window
 * closes, the disabled look and the speech queue. Each test gets its window through form<T>(),
 * which builds it hidden and runs Event_Open once. Handlers append to g_log, which init clears, so
 * each test compares against exactly what it caused. cleanup closes every window and settles
 * pending deferred deletes, so the next test's form<T>() builds a fresh window. The picture source
 * set in initTestCase serves the one picture named "dot" to every window that declares it.
 */
#include "platform/controls.h"
#include "platform/espeak_speech.h"
#include "platform/form.h"
#include "platform/media_out.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "platform/window_classes.h"
#include "support/doubles.h"
#include "support/pixels.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;

namespace {

// Plays nothing: records the size of each utterance's samples and is played
// out when the test says so.
class RecordedSamples final : public SamplesOut
{
public:
    // The list belongs to the test and must outlive the sink, since start appends to it through
    // this pointer.
    explicit RecordedSamples(QList<qsizetype> *played) : m_played(played) {}
    // Records the byte size of the buffer it is handed and keeps the idle callback for playOut; it
    // always reports success and ignores the int argument.
    bool start(QByteArray *samples, int, std::function<void()> idle) override
    {
        m_played->append(samples->size());
        m_idle = std::move(idle);
        m_active = true;
        return true;
    }
    void stop() override { m_active = false; }
    bool active() const override { return m_active; }
    // Stands in for the end of playback. Precondition: start has run, or m_idle is empty and
    // calling it throws std::bad_function_call. m_active is cleared before the callback because
    // the callback may start the next utterance; start then sets it back to true, and the reverse
    // order would leave that utterance marked inactive.
    void playOut()
    {
        m_active = false;
        m_idle();
    }

private:
    // Owned by the test, not by the sink.
    QList<qsizetype> *m_played;
    std::function<void()> m_idle;
    bool m_active = false;
};

} // namespace

namespace {

// What happened, in order, across handlers and timers.
QStringList g_log;

// Left and top are window coordinates, also for controls inside grpBox: txtInside at 110,70 sits
// 10,20 inside the box at 100,50 (checked in controlsAreNamedAndPlacedInWindowCoordinates). The
// timer has no geometry and starts Off with a period of 1. Every "Action" binding here has a
// handler in frmProbe::handlers.
constexpr ControlDecl kControls[] = {
    {.name = "grpBox", .kind = Kind::GroupBox, .left = 100, .top = 50, .width = 200, .height = 120, .tab = 0},
    {.name = "txtInside",
     .kind = Kind::EditField,
     .left = 110,
     .top = 70,
     .width = 80,
     .height = 22,
     .parent = "grpBox",
     .tab = 0,
     .text = "inside"},
    {.name = "optA",
     .kind = Kind::RadioButton,
     .left = 110,
     .top = 100,
     .width = 20,
     .height = 20,
     .parent = "grpBox",
     .visible = false,
     .events = "Action"},
    {.name = "optB",
     .kind = Kind::RadioButton,
     .left = 140,
     .top = 100,
     .width = 20,
     .height = 20,
     .parent = "grpBox",
     .visible = false,
     .events = "Action"},
    {.name = "cmdGo",
     .kind = Kind::PushButton,
     .left = 10,
     .top = 10,
     .width = 80,
     .height = 20,
     .tab = 1,
     .text = "Go",
     .events = "Action"},
    {.name = "cmdHidden",
     .kind = Kind::PushButton,
     .left = 10,
     .top = 40,
     .width = 80,
     .height = 20,
     .text = "Hidden",
     .visible = false,
     .events = "Action"},
    {.name = "cmdOff",
     .kind = Kind::PushButton,
     .left = 10,
     .top = 70,
     .width = 80,
     .height = 20,
     .text = "Off",
     .enabled = false,
     .events = "Action"},
    {.name = "Canvas1",
     .kind = Kind::Canvas,
     .left = 320,
     .top = 20,
     .width = 60,
     .height = 60,
     .picture = "dot"},
    {.name = "lblCount", .kind = Kind::Label, .left = 10, .top = 200, .width = 80, .height = 16, .text = "0"},
    {.name = "cmdCancel",
     .kind = Kind::PushButton,
     .left = 200,
     .top = 200,
     .width = 80,
     .height = 20,
     .text = "Cancel",
     .flags = CancelButton,
     .events = "Action"},
    {.name = "Timer1", .kind = Kind::Timer, .events = "Action", .period = 1, .mode = TimerMode::Off},
};

// A title, an item with a shortcut, a separator given by the text "-", and a disabled item. Item
// handlers are named with a leading underscore, as in _DoIt_Action.
constexpr MenuDecl kMenu[] = {
    {.name = "FileMenu", .text = "File"},
    {.name = "DoIt", .parent = "FileMenu", .text = "Do It", .shortcut = "Ctrl+D"},
    {.name = "Sep1", .parent = "FileMenu", .text = "-"},
    {.name = "Later", .parent = "FileMenu", .text = "Later", .enabled = false},
};

// Counts how often Event_Open runs and how many controls exist at that moment. Event_Open also
// sets lblCount to "opened", which tells a fresh window from one whose label was changed.
class frmProbe : public Form
{
    Q_OBJECT
    using Self = frmProbe;

public:
    int opens = 0;
    int controlsAtOpen = 0;

    // The window has no close box, and its backdrop is resolved by name through the picture source
    // set in initTestCase.
    FrameDecl frame() const override
    {
        return {.title = "Probe", .width = 400, .height = 240, .closeBox = false, .backdrop = "dot"};
    }
    QList<std::span<const ControlDecl>> declarations() const override { return {kControls}; }
    std::span<const MenuDecl> menu() const override { return kMenu; }
    // Lists every bound event of kControls and kMenu, so unboundHandlers stays empty, which
    // menuItemsRunTheirHandlers checks.
    QList<HandlerEntry> handlers() override
    {
        return {STUDIARY_HANDLER(cmdGo_Action),    STUDIARY_HANDLER(cmdHidden_Action),
                STUDIARY_HANDLER(cmdOff_Action),   STUDIARY_HANDLER(Timer1_Action),
                STUDIARY_HANDLER(optA_Action),     STUDIARY_HANDLER(optB_Action),
                STUDIARY_HANDLER(_DoIt_Action),    STUDIARY_HANDLER(_Later_Action),
                STUDIARY_HANDLER(cmdCancel_Action)};
    }
    // Runs after all declared controls are built, so the count includes the timer and equals the
    // size of kControls.
    void Event_Open() override
    {
        ++opens;
        controlsAtOpen = controlNames().size();
        setText(u"lblCount", QStringLiteral("opened"));
    }

    // Starts a one-shot timer inside a handler. The timer's "timer" entry must land after
    // "go:end", because it fires only once this handler has returned to the event loop.
    void cmdGo_Action()
    {
        g_log << "go:start";
        timer(u"Timer1")->setMode(TimerMode::Single);
        g_log << "go:end";
    }
    void cmdHidden_Action() { g_log << "hidden"; }
    void cmdOff_Action() { g_log << "off"; }
    void Timer1_Action() { g_log << "timer"; }
    void optA_Action() { g_log << "optA"; }
    void optB_Action() { g_log << "optB"; }
    void _DoIt_Action() { g_log << "menu"; }
    void _Later_Action() { g_log << "later"; }
    void cmdCancel_Action() { g_log << "cancel"; }
};
STUDIARY_WINDOW(frmProbe);

// Binds MouseDown on cmdLost without a matching handler; building frmBroken logs a warning and
// lists that name in unboundHandlers.
constexpr ControlDecl kBroken[] = {
    {.name = "cmdLost", .kind = Kind::PushButton, .width = 10, .height = 10, .events = "Action MouseDown"},
};

// Also serves as the second window in the close-report and opener tests, since it is small and
// needs nothing from the test.
class frmBroken : public Form
{
    Q_OBJECT
    using Self = frmBroken;

public:
    FrameDecl frame() const override { return {.title = "Broken", .width = 50, .height = 50}; }
    QList<std::span<const ControlDecl>> declarations() const override { return {kBroken}; }
    QList<HandlerEntry> handlers() override { return {STUDIARY_HANDLER(cmdLost_Action)}; }
    void cmdLost_Action() {}
};
STUDIARY_WINDOW(frmBroken);

// Return and Escape: a default button, a second default button shown on
// demand, two panels with a cancel button each, a field with a key handler.
constexpr ControlDecl kKeys[] = {
    {.name = "txtField",
     .kind = Kind::EditField,
     .left = 10,
     .top = 10,
     .width = 100,
     .height = 22,
     .tab = 0},
    {.name = "txtKeyed",
     .kind = Kind::EditField,
     .left = 10,
     .top = 40,
     .width = 100,
     .height = 22,
     .tab = 1,
     .events = "KeyDown"},
    {.name = "cmdOK",
     .kind = Kind::PushButton,
     .left = 10,
     .top = 70,
     .width = 80,
     .height = 20,
     .tab = 2,
     .text = "OK",
     .flags = DefaultButton,
     .events = "Action"},
    {.name = "cmdOther",
     .kind = Kind::PushButton,
     .left = 100,
     .top = 70,
     .width = 80,
     .height = 20,
     .text = "Other",
     .visible = false,
     .flags = DefaultButton,
     .events = "Action"},
    {.name = "panA", .kind = Kind::GroupBox, .left = 10, .top = 100, .width = 180, .height = 90},
    {.name = "txtInA",
     .kind = Kind::EditField,
     .left = 20,
     .top = 120,
     .width = 80,
     .height = 22,
     .parent = "panA"},
    {.name = "cmdCancelA",
     .kind = Kind::PushButton,
     .left = 20,
     .top = 150,
     .width = 80,
     .height = 20,
     .parent = "panA",
     .text = "Cancel",
     .flags = CancelButton,
     .events = "Action"},
    {.name = "panB",
     .kind = Kind::GroupBox,
     .left = 200,
     .top = 100,
     .width = 180,
     .height = 90,
     .visible = false},
    {.name = "txtInB",
     .kind = Kind::EditField,
     .left = 210,
     .top = 120,
     .width = 80,
     .height = 22,
     .parent = "panB"},
    {.name = "cmdCancelB",
     .kind = Kind::PushButton,
     .left = 210,
     .top = 150,
     .width = 80,
     .height = 20,
     .parent = "panB",
     .text = "Cancel",
     .flags = CancelButton,
     .events = "Action"},
    {.name = "cmdClose",
     .kind = Kind::PushButton,
     .left = 10,
     .top = 200,
     .width = 80,
     .height = 20,
     .events = "Action"},
    {.name = "cmdCloseThenShow",
     .kind = Kind::PushButton,
     .left = 100,
     .top = 200,
     .width = 80,
     .height = 20,
     .events = "Action"},
    {.name = "cmdOpen",
     .kind = Kind::PushButton,
     .left = 190,
     .top = 200,
     .width = 80,
     .height = 20,
     .events = "Action"},
};

// Log-only handlers for the Return and Escape tests. Only cmdCancelA_Action may close the window,
// and only when cancelCloses is set.
class frmKeys : public Form
{
    Q_OBJECT
    using Self = frmKeys;

public:
    FrameDecl frame() const override { return {.title = "Keys", .width = 400, .height = 240}; }
    QList<std::span<const ControlDecl>> declarations() const override { return {kKeys}; }
    QList<HandlerEntry> handlers() override
    {
        return {STUDIARY_HANDLER(txtKeyed_KeyDown),        STUDIARY_HANDLER(cmdOK_Action),
                STUDIARY_HANDLER(cmdOther_Action),         STUDIARY_HANDLER(cmdCancelA_Action),
                STUDIARY_HANDLER(cmdCancelB_Action),       STUDIARY_HANDLER(cmdClose_Action),
                STUDIARY_HANDLER(cmdCloseThenShow_Action), STUDIARY_HANDLER(cmdOpen_Action)};
    }
    // Logs the code of the key's first character, or 0 when the key is empty; Return arrives as
    // "\r" and logs "key 13". With this handler returning false, the Return test expects only "key
    // 13", so cmdOK does not run.
    bool txtKeyed_KeyDown(const QString &key)
    {
        g_log << QStringLiteral("key %1").arg(key.isEmpty() ? 0 : key.at(0).unicode());
        return false;
    }
    void cmdOK_Action() { g_log << "ok"; }
    void cmdOther_Action() { g_log << "other"; }
    // Only the Escape row of lastShownWindowClosedIsReported sets cancelCloses. In the other
    // Escape tests the window stays open, so later key clicks still reach it.
    void cmdCancelA_Action()
    {
        g_log << "cancelA";
        if (cancelCloses)
            closeWindow();
    }
    // Off by default, so a plain Escape only logs.
    bool cancelCloses = false;
    void cmdCancelB_Action() { g_log << "cancelB"; }
    void cmdClose_Action() { closeWindow(); }
    // Both are defined at the end of the file; cmdCloseThenShow closes this window and shows
    // frmBroken inside the same handler.
    void cmdCloseThenShow_Action();
    void cmdOpen_Action();
};
STUDIARY_WINDOW(frmKeys);

} // namespace

// One control of each kind with a caption, in a declared colour.
constexpr ControlDecl kLooks[] = {
    {.name = "cmdBlack",
     .kind = Kind::PushButton,
     .left = 10,
     .top = 10,
     .width = 80,
     .height = 22,
     .text = "Save"},
    {.name = "cmdRed",
     .kind = Kind::PushButton,
     .left = 100,
     .top = 10,
     .width = 80,
     .height = 22,
     .text = "Save",
     .textColor = 0xCC0000},
    {.name = "chkBlack",
     .kind = Kind::CheckBox,
     .left = 10,
     .top = 40,
     .width = 80,
     .height = 22,
     .text = "Speak"},
    {.name = "lblBlack",
     .kind = Kind::Label,
     .left = 10,
     .top = 70,
     .width = 80,
     .height = 22,
     .text = "Chapter"},
    {.name = "txtBlack",
     .kind = Kind::EditField,
     .left = 10,
     .top = 100,
     .width = 80,
     .height = 22,
     .text = "Ohm"},
};

// Has no handlers; it exists only so disabledControlsLookGreyed can measure how dark each
// control's text is drawn.
class frmLooks : public Form
{
    Q_OBJECT
    using Self = frmLooks;

public:
    FrameDecl frame() const override { return {.title = "Looks", .width = 200, .height = 130}; }
    QList<std::span<const ControlDecl>> declarations() const override { return {kLooks}; }
    QList<HandlerEntry> handlers() override { return {}; }
};
STUDIARY_WINDOW(frmLooks);

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    // m_dot is kept as a member so canvasKeepsThePictureObject can compare pointers with what
    // controls hold. Any name other than "dot" gets nullptr.
    void initTestCase()
    {
        testing::installDoubles();
        m_dot = std::make_shared<const QPixmap>(8, 8);
        setPictureSource([this](const QString &name) { return name == "dot" ? m_dot : nullptr; });
    }
    void init() { g_log.clear(); }
    // Closing only schedules deletion, so settle must run the deferred deletes. Otherwise a window
    // from this test could still exist when the next one calls form<T>().
    void cleanup()
    {
        Registry::closeAll();
        QVERIFY(testing::settle());
    }

    // A second form<frmProbe>() returns the same object and does not rerun Event_Open. Building
    // leaves the window hidden, and content() takes the frame's 400 by 240 rather than the outer
    // window size.
    void registryCreatesOnceHiddenAndOpensAfterBuilding()
    {
        QVERIFY(!existing<frmProbe>());
        frmProbe &w = form<frmProbe>();
        QCOMPARE(&form<frmProbe>(), &w);
        QCOMPARE(w.opens, 1);
        QCOMPARE(w.controlsAtOpen, int(std::size(kControls)));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.objectName(), QStringLiteral("frmProbe"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Probe"));
        QCOMPARE(w.content()->size(), QSize(400, 240));
    }

    // closeWindow removes the window from the registry at once, but the object survives until the
    // event loop runs. The next form<frmProbe>() builds a new window whose label is back to
    // "opened", not "changed".
    void closingRemovesAtOnceAndNextReferenceIsFresh()
    {
        frmProbe &first = form<frmProbe>();
        first.setText(u"lblCount", QStringLiteral("changed"));
        QPointer<frmProbe> old(&first);
        first.closeWindow();
        QVERIFY(!existing<frmProbe>());
        QVERIFY(old); // deleted later, not while its handler may still run
        QVERIFY(testing::settle());
        QVERIFY(!old);
        frmProbe &second = form<frmProbe>();
        QCOMPARE(second.opens, 1);
        QCOMPARE(second.text(u"lblCount"), QStringLiteral("opened"));
    }

    // A table row's columns each set the field they name and leave the others at
    // the declaration's defaults (every value below is distinct, so a column that
    // set the wrong field would show).
    void tableRowsSetTheFieldsTheyName()
    {
        // Null pointers print as "(null)", so an unset text field cannot compare equal to an empty
        // string.
        auto str = [](const char *s) { return s ? QString::fromUtf8(s) : QStringLiteral("(null)"); };
        // Turns every field into a string, so a failing QCOMPARE prints the lists and shows which
        // column differs.
        auto control = [&](const ControlDecl &d) {
            return QStringList{str(d.name),
                               QString::number(int(d.kind)),
                               QString::number(d.left),
                               QString::number(d.top),
                               QString::number(d.width),
                               QString::number(d.height),
                               str(d.parent),
                               QString::number(d.tab),
                               str(d.text),
                               QString::number(d.visible),
                               QString::number(d.enabled),
                               QString::number(d.readOnly),
                               str(d.typeface),
                               QString::number(d.textSize),
                               QString::number(d.bold),
                               QString::number(d.textColor),
                               QString::number(d.backColor),
                               QString::number(int(d.align)),
                               str(d.help),
                               QString::number(d.flags),
                               str(d.events),
                               QString::number(d.value),
                               QString::number(d.maximum),
                               QString::number(d.period),
                               QString::number(int(d.mode)),
                               str(d.picture)};
        };
        auto menu = [&](const MenuDecl &m) {
            return QStringList{str(m.name),
                               str(m.parent),
                               str(m.text),
                               str(m.shortcut),
                               QString::number(m.enabled),
                               QString::number(m.checked),
                               QString::number(m.visible)};
        };

        // constexpr proves that decl and each builder call can be evaluated at compile time.
        constexpr ControlDecl full = decl("lstAll", Kind::ListBox, 1, 2, 3, 4)
                                         .in("grpBox")
                                         .tab(5)
                                         .text("Text")
                                         .hidden()
                                         .disabled()
                                         .readOnly()
                                         .typeface("Mono")
                                         .textSize(6)
                                         .bold()
                                         .textColor(0x010203)
                                         .backColor(0x040506)
                                         .align(Align::Right)
                                         .help("Help")
                                         .flags(Drag | Sortable)
                                         .on("Change Open")
                                         .value(7)
                                         .maximum(8)
                                         .period(9)
                                         .mode(TimerMode::Multiple)
                                         .picture("Pic");
        QCOMPARE(control(full), control({.name = "lstAll",
                                         .kind = Kind::ListBox,
                                         .left = 1,
                                         .top = 2,
                                         .width = 3,
                                         .height = 4,
                                         .parent = "grpBox",
                                         .tab = 5,
                                         .text = "Text",
                                         .visible = false,
                                         .enabled = false,
                                         .readOnly = true,
                                         .typeface = "Mono",
                                         .textSize = 6,
                                         .bold = true,
                                         .textColor = 0x010203,
                                         .backColor = 0x040506,
                                         .align = Align::Right,
                                         .help = "Help",
                                         .flags = Drag | Sortable,
                                         .events = "Change Open",
                                         .value = 7,
                                         .maximum = 8,
                                         .period = 9,
                                         .mode = TimerMode::Multiple,
                                         .picture = "Pic"}));
        // With no builder calls, decl with zero geometry equals a declaration naming only the
        // field name, so Label is the default kind.
        QCOMPARE(control(decl("lblPlain", Kind::Label, 0, 0, 0, 0)), control({.name = "lblPlain"}));
        // Passing visible(true), enabled(true) and readOnly(false) explicitly gives the defaults
        // back unchanged.
        QCOMPARE(
            control(decl("chkOn", Kind::CheckBox, 0, 0, 0, 0).visible(true).enabled(true).readOnly(false)),
            control({.name = "chkOn", .kind = Kind::CheckBox}));

        // A title has no parent and no shortcut; the & stays in the text as given.
        QCOMPARE(menu(title("FileMenu", "&File")), menu({.name = "FileMenu", .text = "&File"}));
        QCOMPARE(menu(item("FileQuit", "FileMenu", "&Quit", "Ctrl+Q")),
                 menu({.name = "FileQuit", .parent = "FileMenu", .text = "&Quit", .shortcut = "Ctrl+Q"}));
        QCOMPARE(menu(item("Opt", "FileMenu", "Option").disabled().checked().hidden()),
                 menu({.name = "Opt",
                       .parent = "FileMenu",
                       .text = "Option",
                       .enabled = false,
                       .checked = true,
                       .visible = false}));
    }

    // Timers have no widget, so they are looked up through timer() instead. Positions are mapped
    // into content(), so nested controls are compared in window coordinates too.
    void controlsAreNamedAndPlacedInWindowCoordinates()
    {
        frmProbe &w = form<frmProbe>();
        for (const ControlDecl &d : kControls) {
            if (d.kind == Kind::Timer) {
                QVERIFY(w.timer(QString::fromLatin1(d.name)));
                continue;
            }
            QWidget *c = w.control(QString::fromLatin1(d.name));
            QVERIFY2(c, d.name);
            QCOMPARE(c->objectName(), QLatin1String(d.name));
            QCOMPARE(c->mapTo(w.content(), QPoint(0, 0)), QPoint(d.left, d.top));
            QCOMPARE(c->size(), QSize(d.width, d.height));
        }
        QCOMPARE(w.control(u"txtInside")->parentWidget(), w.control(u"grpBox"));
    }

    // ownVisible is the control's declared flag. Hiding grpBox hides txtInside on screen while its
    // own flag stays true, and showing grpBox again does not show cmdHidden, whose own flag is
    // false.
    void ownVisibleFlagIsKeptApartFromShown()
    {
        frmProbe &w = form<frmProbe>();
        w.show();
        QVERIFY(w.control(u"txtInside")->isVisible());
        w.setControlVisible(u"grpBox", false);
        QVERIFY(w.ownVisible(u"txtInside"));
        QVERIFY(!w.control(u"txtInside")->isVisible());
        QVERIFY(!w.ownVisible(u"cmdHidden"));
        w.setControlVisible(u"grpBox", true);
        QVERIFY(w.control(u"txtInside")->isVisible());
        QVERIFY(!w.control(u"cmdHidden")->isVisible());
    }

    // One row per reason a student could not click the button.
    void pressRunsHandlerAtOnceEvenHiddenOrDisabled_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("logged");
        QTest::newRow("hidden") << "cmdHidden"
                                << "hidden";
        QTest::newRow("disabled") << "cmdOff"
                                  << "off";
    }
    // press calls the handler synchronously, with no check of visibility or enabled state; the log
    // holds exactly that one entry.
    void pressRunsHandlerAtOnceEvenHiddenOrDisabled()
    {
        QFETCH(QString, button);
        QFETCH(QString, logged);
        form<frmProbe>().press(button);
        QCOMPARE(g_log, QStringList{logged});
    }

    // Right after press only the handler's two entries exist; the timer entry comes from the event
    // loop. After it fires, settle shows no second firing, and the mode has gone back to Off.
    void oneShotTimerFiresAfterTheRunningHandler()
    {
        frmProbe &w = form<frmProbe>();
        w.press(u"cmdGo");
        QCOMPARE(g_log, (QStringList{"go:start", "go:end"}));
        QTRY_COMPARE(g_log, (QStringList{"go:start", "go:end", "timer"}));
        QVERIFY(testing::settle());
        QCOMPARE(g_log.count("timer"), 1); // single shot
        QCOMPARE(w.timer(u"Timer1")->mode(), TimerMode::Off);
    }

    // A period of 0 makes the timer due on the very next pass of the event loop. That pass runs
    // before the deferred delete, while the window still exists, and the timer must still not
    // fire.
    void closedWindowRunsNoPendingTimer()
    {
        frmProbe &w = form<frmProbe>();
        w.timer(u"Timer1")->setPeriod(0);
        w.timer(u"Timer1")->setMode(TimerMode::Single);
        w.closeWindow();
        // Events before the deferred delete: the window still exists here.
        QCoreApplication::processEvents();
        QVERIFY(!g_log.contains("timer"));
        QVERIFY(testing::settle());
    }

    // However the last window on screen closes, the program hears of it once
    // the handler that closed it has returned, and only if nothing was shown since.
    void lastShownWindowClosedIsReported_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("reports");
        QTest::newRow("close box") << "close box" << 1;
        QTest::newRow("button of its own") << "button" << 1;
        QTest::newRow("Escape") << "Escape" << 1;
        QTest::newRow("closed, then another shown") << "then show" << 0;
        QTest::newRow("another still shown") << "other shown" << 0;
    }
    // The callback only counts. In "then show", cmdCloseThenShow closes this window and shows
    // frmBroken inside one handler; in "other shown", frmBroken is on screen before the close.
    // Both must report nothing.
    void lastShownWindowClosedIsReported()
    {
        QFETCH(QString, how);
        QFETCH(int, reports);
        int reported = 0;
        // Cleared again at the end, so later tests closing their windows do not touch the captured
        // local.
        Registry::setOnLastWindowClosed([&reported] { ++reported; });
        frmKeys &w = form<frmKeys>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (how == "other shown")
            form<frmBroken>().show();
        // "close box" and "other shown" both close through QWidget::close, as a click on the close
        // box would.
        if (how == "close box" || how == "other shown") {
            w.close();
        } else if (how == "button") {
            QTest::mouseClick(w.control(u"cmdClose"), Qt::LeftButton);
        } else if (how == "Escape") {
            w.cancelCloses = true;
            QTest::keyClick(&w, Qt::Key_Escape);
        } else {
            QTest::mouseClick(w.control(u"cmdCloseThenShow"), Qt::LeftButton);
        }
        QVERIFY(!existing<frmKeys>());
        QCOMPARE(reported, 0); // not while the closing handler could still show a window
        QVERIFY(testing::settle());
        QCOMPARE(reported, reports);
        Registry::setOnLastWindowClosed({});
    }

    // A window created while no window is active opens over the window whose
    // handler created it.
    void windowOpensOverItsOpenerWithoutActiveWindow()
    {
        // The window is moved away from the screen's default spot, so matching centres show that
        // frmBroken was placed over it.
        frmKeys &w = form<frmKeys>();
        w.move(300, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Clears the active window so placement cannot fall back to it; the opener must come from
        // the handler that ran.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        // cmdOpen_Action only creates frmBroken, so the window exists without being shown.
        QTest::mouseClick(w.control(u"cmdOpen"), Qt::LeftButton);
        frmBroken *opened = existing<frmBroken>();
        QVERIFY(opened);
        QCOMPARE(opened->geometry().center(), w.geometry().center());
    }

    // The first Escape presses cmdCancel. Once disabled, and then once hidden, Escape does
    // nothing, so the log keeps its single entry.
    void escapePressesTheCancelButtonWhileItCanBeClicked()
    {
        frmProbe &w = form<frmProbe>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(g_log, QStringList{"cancel"});
        w.setControlEnabled(u"cmdCancel", false);
        QTest::keyClick(&w, Qt::Key_Escape);
        w.setControlEnabled(u"cmdCancel", true);
        w.setControlVisible(u"cmdCancel", false);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(g_log, QStringList{"cancel"});
    }

    // Escape presses the cancel button of the panel shown, also when the
    // window declares several.
    void escapePressesTheCancelButtonOfTheShownPanel_data()
    {
        QTest::addColumn<bool>("showA");
        QTest::addColumn<bool>("showB");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("first panel") << true << false << "txtField" << QStringList{"cancelA"};
        QTest::newRow("second panel") << false << true << "txtField" << QStringList{"cancelB"};
        QTest::newRow("both, focus in the second") << true << true << "txtInB" << QStringList{"cancelB"};
        QTest::newRow("both, focus in the first") << true << true << "txtInA" << QStringList{"cancelA"};
        QTest::newRow("none") << false << false << "txtField" << QStringList{};
    }
    // When both panels show, the panel holding the focus decides which cancel button Escape
    // presses; with no panel shown, nothing is logged.
    void escapePressesTheCancelButtonOfTheShownPanel()
    {
        QFETCH(bool, showA);
        QFETCH(bool, showB);
        QFETCH(QString, focus);
        QFETCH(QStringList, log);
        frmKeys &w = form<frmKeys>();
        w.setControlVisible(u"panA", showA);
        w.setControlVisible(u"panB", showB);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.control(focus)->setFocus();
        // The key goes to the focused widget so it passes through that control first, as a real
        // key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(g_log, log);
    }

    // Return presses the one default button the student can click, unless the
    // focused control handles its keys itself.
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("field") << "txtField" << int(Qt::Key_Return) << "" << QStringList{"ok"};
        QTest::newRow("keypad Enter") << "txtField" << int(Qt::Key_Enter) << "" << QStringList{"ok"};
        QTest::newRow("button that is no default")
            << "cmdClose" << int(Qt::Key_Return) << "" << QStringList{"ok"};
        QTest::newRow("field with key handler")
            << "txtKeyed" << int(Qt::Key_Return) << "" << QStringList{"key 13"};
        QTest::newRow("default disabled") << "txtField" << int(Qt::Key_Return) << "disable" << QStringList{};
        QTest::newRow("two defaults shown") << "txtField" << int(Qt::Key_Return) << "other" << QStringList{};
        QTest::newRow("the other one alone")
            << "txtField" << int(Qt::Key_Return) << "swap" << QStringList{"other"};
    }
    // "other" shows two default buttons, which leaves no single button to press; "swap" hides
    // cmdOK, so cmdOther is the only one left.
    void returnPressesTheDefaultButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, change);
        QFETCH(QStringList, log);
        frmKeys &w = form<frmKeys>();
        if (change == "disable")
            w.setControlEnabled(u"cmdOK", false);
        if (change == "other" || change == "swap")
            w.setControlVisible(u"cmdOther", true);
        if (change == "swap")
            w.setControlVisible(u"cmdOK", false);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.control(focus)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(g_log, log);
    }

    // The declared text colour is the enabled look only: disabled, a control
    // shows clearly lighter, greyed text.
    void disabledControlsLookGreyed_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"cmdBlack", "cmdRed", "chkBlack", "lblBlack", "txtBlack"})
            QTest::newRow(name) << name;
    }
    // darkest reads the darkest grey in the control's pixels, which is its text. Disabling must
    // raise that value by at least 60, so it also holds for cmdRed, whose enabled text is red
    // rather than black.
    void disabledControlsLookGreyed()
    {
        QFETCH(QString, name);
        frmLooks &w = form<frmLooks>();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *c = w.control(name);
        // The darkest grey is the control's text, which is darker than its frame.
        const int enabled = testing::darkest(c);
        w.setControlEnabled(name, false);
        const int disabled = testing::darkest(c);
        QVERIFY2(disabled - enabled >= 60, qPrintable(QStringLiteral("%1 -> %2").arg(enabled).arg(disabled)));
    }

    // trigger runs the handler synchronously, so the log is checked straight after. A "-" item
    // becomes a separator, and enabled = false carries over to the action.
    void menuItemsRunTheirHandlers()
    {
        frmProbe &w = form<frmProbe>();
        QAction *item = w.menuItem(u"DoIt");
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Do It"));
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        item->trigger();
        QCOMPARE(g_log, QStringList{"menu"});
        QVERIFY(w.menuItem(u"Sep1")->isSeparator());
        QVERIFY(!w.menuItem(u"Later")->isEnabled());
        QVERIFY(w.unboundHandlers().isEmpty());
    }

    // The warning appears while form<> builds the window, so it has to be expected before that
    // call.
    void bindingWithoutHandlerIsReported()
    {
        QTest::ignoreMessage(QtWarningMsg, "frmBroken: no handler cmdLost_MouseDown");
        frmBroken &w = form<frmBroken>();
        QCOMPARE(w.unboundHandlers(), QStringList{"cmdLost_MouseDown"});
    }

    // The canvas and the window hold the very object the picture source returned, so the pointers
    // match. setBackdrop swaps in another shared object the same way.
    void canvasKeepsThePictureObject()
    {
        frmProbe &w = form<frmProbe>();
        auto *canvas = w.ctl<Canvas>(u"Canvas1");
        QVERIFY(canvas);
        QCOMPARE(canvas->backdrop().get(), m_dot.get());
        QCOMPARE(w.backdrop().get(), m_dot.get());
        auto other = std::make_shared<const QPixmap>(8, 8);
        canvas->setBackdrop(other);
        QCOMPARE(canvas->backdrop().get(), other.get());
    }

    // Checking a button that is already on raises no second action. Checking optB turns optA off,
    // and clearRadioGroup leaves neither on, so checking optA afterwards raises its action again.
    void radioGroupSelectsOneRaisesActionAndCanBeCleared()
    {
        frmProbe &w = form<frmProbe>();
        auto *a = w.ctl<QRadioButton>(u"optA");
        auto *b = w.ctl<QRadioButton>(u"optB");
        a->setChecked(true);
        a->setChecked(true); // already on: no second action
        b->setChecked(true);
        QVERIFY(!a->isChecked());
        QCOMPARE(g_log, (QStringList{"optA", "optB"}));
        clearRadioGroup(w.control(u"grpBox"));
        QVERIFY(!a->isChecked() && !b->isChecked());
        a->setChecked(true);
        QCOMPARE(g_log.last(), QStringLiteral("optA"));
    }

    // A maximum of 0 with a value of 7 is stored as given; the raw getters return both unchanged.
    void progressBarKeepsOutOfRangeValues()
    {
        ProgressBar bar;
        bar.setRawMaximum(0);
        bar.setRawValue(7);
        QCOMPARE(bar.rawValue(), 7);
        QCOMPARE(bar.rawMaximum(), 0);
    }

    // Each utterance is synthesised and played in turn; a blank that interrupts
    // stops what plays and drops what waits.
    void speechPlaysUtterancesInTurnAndAnInterruptingBlankEmptiesTheQueue()
    {
        // EspeakSpeech calls the lambda to get its sink; the lambda keeps a pointer so the test
        // can drive playOut and read active().
        QList<qsizetype> played;
        RecordedSamples *sink = nullptr;
        EspeakSpeech speech([&] { return sink = new RecordedSamples(&played); });
        // The second argument false queues the text behind anything playing; true interrupts.
        speech.speak(QStringLiteral("The Correct Answer was B! "), false);
        QVERIFY(speech.sampleRate() > 0);
        QVERIFY(sink && sink->active());
        speech.speak(QStringLiteral("Correct!"), false);
        // The first utterance is still playing, so the second waits in the queue and start has
        // been called only once.
        QCOMPARE(speech.queued(), 1); // waits until the first is played out
        QCOMPARE(played.size(), 1);
        // The idle callback lets the queue hand the second utterance to start, which happens
        // asynchronously, hence QTRY_COMPARE.
        sink->playOut();
        QTRY_COMPARE(played.size(), 2);
        const qsizetype longer = played[0];
        const qsizetype shorter = played[1];
        // The sizes are the byte counts of the buffers given to start. The longer sentence must
        // give more bytes than "Correct!".
        QVERIFY(shorter > speech.sampleRate() / 10); // more than 50 ms of sound
        QVERIFY(longer > shorter);

        speech.speak(QStringLiteral("one"), false);
        speech.speak(QStringLiteral("two"), false);
        QCOMPARE(speech.queued(), 2);
        // An interrupting blank empties the queue and stops the sink. played stays at 2, so the
        // blank itself never reaches start.
        speech.speak(QStringLiteral(" "), true);
        QCOMPARE(speech.queued(), 0);
        QVERIFY(!sink->active());
        QCOMPARE(played.size(), 2);
    }

private:
    // Shared with the picture source lambda and compared by pointer in
    // canvasKeepsThePictureObject.
    std::shared_ptr<const QPixmap> m_dot;
};

// Closes, then shows another window in the same handler. The last-window report waits until this
// returns and then finds a window shown, so it reports nothing.
void frmKeys::cmdCloseThenShow_Action()
{
    closeWindow();
    form<frmBroken>().show();
}

// Creates frmBroken without showing it, while this window's handler runs, so the new window is
// placed over this one.
void frmKeys::cmdOpen_Action()
{
    form<frmBroken>();
}

STUDIARY_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
