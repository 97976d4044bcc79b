#include "platform/controls.h"
#include "platform/espeak_speech.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "support/doubles.h"
#include "support/test_main.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;

namespace {

// What happened, in order, across handlers and timers.
QStringList g_log;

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

constexpr MenuDecl kMenu[] = {
    {.name = "FileMenu", .text = "File"},
    {.name = "DoIt", .parent = "FileMenu", .text = "Do It", .shortcut = "Ctrl+D"},
    {.name = "Sep1", .parent = "FileMenu", .text = "-"},
    {.name = "Later", .parent = "FileMenu", .text = "Later", .enabled = false},
};

class frmProbe : public Form
{
    Q_OBJECT
    using Self = frmProbe;

public:
    int opens = 0;
    int controlsAtOpen = 0;

    FrameDecl frame() const override
    {
        return {.title = "Probe", .width = 400, .height = 240, .closeBox = false, .backdrop = "dot"};
    }
    QList<std::span<const ControlDecl>> declarations() const override { return {kControls}; }
    std::span<const MenuDecl> menu() const override { return kMenu; }
    QList<HandlerEntry> handlers() override
    {
        return {STUDIARY_HANDLER(cmdGo_Action),    STUDIARY_HANDLER(cmdHidden_Action),
                STUDIARY_HANDLER(cmdOff_Action),   STUDIARY_HANDLER(Timer1_Action),
                STUDIARY_HANDLER(optA_Action),     STUDIARY_HANDLER(optB_Action),
                STUDIARY_HANDLER(_DoIt_Action),    STUDIARY_HANDLER(_Later_Action),
                STUDIARY_HANDLER(cmdCancel_Action)};
    }
    void Event_Open() override
    {
        ++opens;
        controlsAtOpen = controlNames().size();
        setText(u"lblCount", QStringLiteral("opened"));
    }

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

constexpr ControlDecl kBroken[] = {
    {.name = "cmdLost", .kind = Kind::PushButton, .width = 10, .height = 10, .events = "Action MouseDown"},
};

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

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::installDoubles();
        m_dot = std::make_shared<const QPixmap>(8, 8);
        setPictureSource([this](const QString &name) { return name == "dot" ? m_dot : nullptr; });
    }
    void init() { g_log.clear(); }
    void cleanup()
    {
        Registry::closeAll();
        testing::settle();
    }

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

    void closingRemovesAtOnceAndNextReferenceIsFresh()
    {
        frmProbe &first = form<frmProbe>();
        first.setText(u"lblCount", QStringLiteral("changed"));
        QPointer<frmProbe> old(&first);
        first.closeWindow();
        QVERIFY(!existing<frmProbe>());
        QVERIFY(old); // deleted later, not while its handler may still run
        testing::settle();
        QVERIFY(!old);
        frmProbe &second = form<frmProbe>();
        QCOMPARE(second.opens, 1);
        QCOMPARE(second.text(u"lblCount"), QStringLiteral("opened"));
    }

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

    void pressRunsHandlerAtOnceEvenHiddenOrDisabled_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("logged");
        QTest::newRow("hidden") << "cmdHidden"
                                << "hidden";
        QTest::newRow("disabled") << "cmdOff"
                                  << "off";
    }
    void pressRunsHandlerAtOnceEvenHiddenOrDisabled()
    {
        QFETCH(QString, button);
        QFETCH(QString, logged);
        form<frmProbe>().press(button);
        QCOMPARE(g_log, QStringList{logged});
    }

    void oneShotTimerFiresAfterTheRunningHandler()
    {
        frmProbe &w = form<frmProbe>();
        w.press(u"cmdGo");
        QCOMPARE(g_log, (QStringList{"go:start", "go:end"}));
        QTRY_COMPARE(g_log, (QStringList{"go:start", "go:end", "timer"}));
        testing::settle();
        QCOMPARE(g_log.count("timer"), 1); // single shot
        QCOMPARE(w.timer(u"Timer1")->mode(), TimerMode::Off);
    }

    void closedWindowRunsNoPendingTimer()
    {
        frmProbe &w = form<frmProbe>();
        w.timer(u"Timer1")->setPeriod(0);
        w.timer(u"Timer1")->setMode(TimerMode::Single);
        w.closeWindow();
        // Events before the deferred delete: the window still exists here.
        QCoreApplication::processEvents();
        QVERIFY(!g_log.contains("timer"));
        testing::settle();
    }

    void closeBoxOfTheLastShownWindowReportsIt()
    {
        int reports = 0;
        Registry::setOnLastWindowClosed([&reports] { ++reports; });
        frmBroken &other = form<frmBroken>(); // has a close box
        other.show();
        frmProbe &probe = form<frmProbe>();
        probe.show();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        other.close();
        QCOMPARE(reports, 0); // the probe is still on screen
        probe.hide();
        frmBroken &again = form<frmBroken>();
        again.show();
        again.close();
        QCOMPARE(reports, 1);
        Registry::setOnLastWindowClosed({});
    }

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

    void bindingWithoutHandlerIsReported()
    {
        QTest::ignoreMessage(QtWarningMsg, "frmBroken: no handler cmdLost_MouseDown");
        frmBroken &w = form<frmBroken>();
        QCOMPARE(w.unboundHandlers(), QStringList{"cmdLost_MouseDown"});
    }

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

    void progressBarKeepsOutOfRangeValues()
    {
        ProgressBar bar;
        bar.setRawMaximum(0);
        bar.setRawValue(7);
        QCOMPARE(bar.rawValue(), 7);
        QCOMPARE(bar.rawMaximum(), 0);
    }

    void speechSynthesisesAndAnInterruptingBlankEmptiesTheQueue()
    {
        EspeakSpeech speech;
        const QByteArray longer = speech.render(QStringLiteral("The Correct Answer was B! "));
        const QByteArray shorter = speech.render(QStringLiteral("Correct!"));
        QVERIFY(speech.sampleRate() > 0);
        QVERIFY(shorter.size() > speech.sampleRate() / 10); // more than 50 ms of sound
        QVERIFY(longer.size() > shorter.size());
        speech.speak(QStringLiteral("one"), false);
        speech.speak(QStringLiteral("two"), false);
        speech.speak(QStringLiteral(" "), true);
        QCOMPARE(speech.queued(), 0);
    }

private:
    std::shared_ptr<const QPixmap> m_dot;
};

STUDIARY_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
