// Keys, closing, placement and painting as the student meets them in the
// program's own windows: Escape and Return, a window opened without an active
// window, how disabled buttons look under every skin, and when a click's
// change reaches the screen.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/pixels.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

using namespace platform;

namespace {

const QStringList kSkinNames{"Beach 1",     "Apple",       "Bluff",   "White",   "Tavisel Cherry",
                             "Tessarine 1", "Tessarine 2", "Beach 3", "Beach 4", "Beach 2",
                             "Dune",        "Breakers",    "Gray",    "Sunset",  "Fire"};

// How long the event loop may take to come to rest before the test gives up:
// a bound for failing, never a wait that passes.
constexpr int kPatienceMs = 30000;

// The widgets painted, in order.
class PaintLog : public QObject
{
public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    QList<QPointer<QWidget>> painted;
    bool paintedIn(const QWidget *control) const
    {
        return std::any_of(painted.cbegin(), painted.cend(), [control](const QPointer<QWidget> &w) {
            return w && (w == control || control->isAncestorOf(w));
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.append(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

class TestWindowEvents : public testing::WindowTest
{
    Q_OBJECT

    frmMain &openStudy()
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        return testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
    }

private slots:
    // The study window declares two cancel buttons, one per panel.
    void escapePressesTheCancelButtonOfThePanelShown_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::newRow("Quizwright") << "grpQuizwright";
        QTest::newRow("multi-chapter test") << "canChapters";
    }
    void escapePressesTheCancelButtonOfThePanelShown()
    {
        QFETCH(QString, panel);
        frmMain &w = openStudy();
        if (panel == QLatin1String("grpQuizwright"))
            w.press(u"cmdTransfer");
        else
            w.menuItem(u"RandomMultiple")->trigger();
        QVERIFY(w.control(panel)->isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.control(panel)->isVisible());
        if (panel == QLatin1String("canChapters"))
            QVERIFY(w.control(u"Canvas1")->isVisible());
    }

    void returnInTheCountPromptPressesOk()
    {
        frmMain &w = openStudy();
        w.menuItem(u"RandomFromCurrent")->trigger();
        frmInput *prompt = existing<frmInput>();
        QVERIFY(prompt && prompt->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(prompt));
        QWidget *field = prompt->control(u"txtInput");
        field->setFocus();
        QTest::keyClicks(field, "2");
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!existing<frmInput>());
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("2"));
    }

    // Without a window manager no window may be active: the study window
    // then opens over the table of contents whose button opened it.
    void studyWindowOpensOverTheContentsWithoutActiveWindow()
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmContents &contents = form<frmContents>();
        contents.move(150, 120);
        contents.show();
        QVERIFY(QTest::qWaitForWindowExposed(&contents));
        testing::chooseChapter(contents, QStringLiteral("Ohm's Law"));
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        QTest::mouseClick(contents.control(u"cmdLoadChapter"), Qt::LeftButton);
        frmMain *study = existing<frmMain>();
        QVERIFY(study && study->isVisible());
        // Centred, to a pixel or two of rounding in the final size.
        const QPoint off = study->geometry().center() - contents.geometry().center();
        QVERIFY2(off.manhattanLength() <= 6, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
    }

    // What a click changes is on the screen when the event loop first waits for
    // the student again with no one-shot action of the window left to run: drawn,
    // and nothing of the window left to paint (a repaint asked for then paints nothing).
    void aClickIsDrawnBeforeTheLoopWaits_data()
    {
        QTest::addColumn<bool>("answeredFirst");
        QTest::addColumn<QString>("clicked"); // "label" stands for the label of the right option
        QTest::addColumn<QString>("shows");   // a control that shows what the click changed
        QTest::newRow("option label, judged") << false << "label"
                                              << "txtCorrect";
        QTest::newRow("Next, choice cleared") << true << "cmdNext"
                                              << "txtQuestion";
    }
    void aClickIsDrawnBeforeTheLoopWaits()
    {
        QFETCH(bool, answeredFirst);
        QFETCH(QString, clicked);
        QFETCH(QString, shows);
        // No blinking text cursor paints on its own clock meanwhile.
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        const auto restore =
            qScopeGuard([flashTime] { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); });
        bankgen::Bank bank = bankgen::sampleBank();
        bank.settings.state = QStringLiteral("Bypass Answer Button");
        m_program.makeProgramFolder(bank);
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString letter = w.text(u"txtAnswer");
        const QString rightLabel =
            letter == QLatin1String("B") ? QStringLiteral("lblB1") : QStringLiteral("lbl") + letter;
        if (answeredFirst) {
            QTest::mouseClick(w.control(rightLabel), Qt::LeftButton);
            QVERIFY(testing::radioOn(w, letter));
        }
        QVERIFY(testing::settle());
        if (clicked == QLatin1String("label"))
            clicked = rightLabel;
        const QString before = w.text(shows);

        PaintLog log;
        QTest::mouseClick(w.control(clicked), Qt::LeftButton);
        QVERIFY(w.text(shows) != before);
        const auto finished = [&w] {
            return !w.timer(u"Timer3")->isArmed() && !w.timer(u"Timer4")->isArmed();
        };
        bool waited = false, drawn = false, leftToPaint = true;
        QEventLoop loop;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (waited || !finished())
                return;
            waited = true;
            drawn = log.paintedIn(w.control(shows));
            log.painted.clear();
            QEvent update(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&w, &update);
            leftToPaint = !log.painted.isEmpty();
            loop.quit();
        });
        QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit); // a bound for failing
        loop.exec();
        QVERIFY(waited);
        QVERIFY(drawn);
        QVERIFY2(!leftToPaint, qPrintable(QStringLiteral("%1 widgets painted late").arg(log.painted.size())));
    }

    void disabledButtonsLookGreyedInEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString &skin : kSkinNames)
            QTest::newRow(qPrintable(skin)) << skin;
    }
    void disabledButtonsLookGreyedInEverySkin()
    {
        QFETCH(QString, skin);
        frmMain &w = openStudy();
        w.takeSkin(skin);
        w.GetColors();
        // Locked, "New" cannot be used and "First" can.
        QVERIFY(!w.isControlEnabled(u"cmdNew"));
        QVERIFY(w.isControlEnabled(u"cmdFirst"));
        // The darkest grey is a button's caption, on a light button face.
        const int disabled = testing::darkest(w.control(u"cmdNew"));
        const int enabled = testing::darkest(w.control(u"cmdFirst"));
        QVERIFY2(disabled - enabled >= 60, qPrintable(QStringLiteral("%1 / %2").arg(disabled).arg(enabled)));
    }
};

STUDIARY_TEST_MAIN(TestWindowEvents)
#include "test_window_events.moc"
