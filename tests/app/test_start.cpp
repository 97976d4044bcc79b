#include "app/application.h"
#include "app/database_guard.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "speller/diruz_ereziru.h"
#include "support/busy_bank.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>

Q_DECLARE_METATYPE(testing::BusyBank::Lock)

using namespace platform;

namespace {

// Notices that can run code while they "wait", as a real message box's own
// event loop would.
class WaitingDialogs final : public Dialogs
{
public:
    void notice(const QString &text) override
    {
        notices << text;
        if (whileWaiting)
            whileWaiting();
    }
    bool confirm(const QString &, Default) override { return false; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QColor> pickColor(const QColor &, const QString &) override { return std::nullopt; }
    QStringList typefaces() override { return {}; }

    QStringList notices;
    std::function<void()> whileWaiting;
};

// Arms t for 1 ms and waits until it has come due (its action ran). False when it never did.
bool armAndAwaitDue(Timer *t)
{
    QSignalSpy due(t, &Timer::action);
    t->setPeriod(1);
    t->setMode(TimerMode::Single);
    return due.wait(30000);
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;
    testing::Doubles m_doubles{};
    WaitingDialogs *m_dialogs = nullptr;

    void programFolder(bool withBank)
    {
        if (withBank)
            m_program.makeProgramFolder(bankgen::sampleBank());
        else
            m_program.makeEmptyProgramFolder();
    }

    // Records the pictures the start asks to have read ahead.
    QStringList &recordReadAheads()
    {
        m_readAheads.clear();
        setPictureReadAhead([this](const QString &name) { m_readAheads << name; });
        return m_readAheads;
    }
    QStringList m_readAheads;

    Picture contentsBackdrop() { return existing<frmContents>()->ctl<Canvas>(u"Canvas1")->backdrop(); }

private slots:
    void initTestCase()
    {
        // One picture object per name, so that a backdrop tells which picture it is.
        auto pictures = std::make_shared<QHash<QString, Picture>>();
        setPictureSource([pictures](const QString &name) {
            Picture &p = (*pictures)[name];
            if (!p)
                p = std::make_shared<const QPixmap>(8, 8);
            return p;
        });
    }
    void init()
    {
        m_doubles = m_program.begin();
        m_dialogs = new WaitingDialogs;
        install(std::unique_ptr<Dialogs>(m_dialogs));
        DiruzEreziru::reset();
        DiruzEreziru::DiruzEreziru_maxSuggestions = 0;
    }
    void cleanup()
    {
        setPictureReadAhead({});
        m_program.end();
    }

    void startWindowOpens()
    {
        programFolder(true);
        frmSplash &s = form<frmSplash>();
        QVERIFY(s.unboundHandlers().isEmpty());
        QVERIFY(s.isVisible());
        QCOMPARE(s.windowTitle(), QString());
        QCOMPARE(s.content()->size(), QSize(849, 612));
        QCOMPARE(s.ctl<Canvas>(u"Canvas4")->backdrop(), picture("QVRSplash"));
        for (const char *hidden : {"EditField1", "cmdEncrypt", "PushButton1"})
            QVERIFY2(!s.ownVisible(QString::fromLatin1(hidden)), hidden);
        QCOMPARE(s.text(u"StaticText21"), QStringLiteral("Build 1.06"));

        // Shown before the bank is looked at and the sound begins, which follow once it is on the screen.
        QVERIFY(s.isOpening());
        QVERIFY(!s.QVR1D.isOpen());
        QVERIFY(m_doubles.media->played.isEmpty());
        QTRY_VERIFY(!s.isOpening());
        QCOMPARE(m_doubles.media->played, QStringList{m_program.path("splash1.aif")});
        QCOMPARE(DiruzEreziru::DiruzEreziru_maxSuggestions, 5);
        QVERIFY(m_dialogs->notices.isEmpty()); // no dictionary folder: nothing to report
        QVERIFY(s.QVR1D.isOpen());

        Timer *t = s.timer(u"Timer1");
        QCOMPARE(t->period(), 15000);
        QCOMPARE(t->mode(), TimerMode::Single);
        QVERIFY(t->isArmed());
        QVERIFY(!existing<frmContents>());
    }

    void launchProgramShowsContents()
    {
        programFolder(true);
        frmSplash &s = form<frmSplash>();
        s.press(u"cmdLaunch");
        QVERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(existing<frmContents>()->ctl<ListBox>(u"List1")->rowCount(), 3);
        QVERIFY(!s.isVisible());
        QCOMPARE(existing<frmSplash>(), &s); // hidden, not closed
        QCOMPARE(m_doubles.media->stops, 1);
        QVERIFY(!s.timer(u"Timer1")->isArmed());
        QVERIFY(m_program.quits().isEmpty());
    }

    // The table of contents' backdrop is read while the start window shows: the
    // very picture the table of contents then opens on, for any stored skin.
    void contentsBackdropIsReadAhead_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("picture");
        QTest::newRow("a skin") << "Tessarine 2"
                                << "TessarineNite";
        QTest::newRow("another skin, other letter case") << "bEACH 1"
                                                         << "beach1";
        QTest::newRow("a name outside the table") << "Ocean"
                                                  << "Tessarine11";
        QTest::newRow("a blank too many") << "Beach 1 "
                                          << "Tessarine11";
        QTest::newRow("no name") << ""
                                 << "Tessarine11";
    }
    void contentsBackdropIsReadAhead()
    {
        QFETCH(QString, skin);
        QFETCH(QString, picture);
        bankgen::Bank bank = bankgen::sampleBank();
        bank.settings.skin = skin;
        m_program.makeProgramFolder(bank);
        const QStringList &ahead = recordReadAheads();
        frmSplash &s = form<frmSplash>();
        QTRY_COMPARE(ahead, QStringList{picture});
        QVERIFY(!existing<frmContents>());
        s.press(u"cmdLaunch");
        QCOMPARE(contentsBackdrop(), platform::picture(picture));
        QCOMPARE(ahead, QStringList{picture});
        QVERIFY(m_dialogs->notices.isEmpty());
    }

    // Another program holding the bank changes nothing the student sees: held for
    // writing, the settings row is read all the same; held wholly until the start
    // stops waiting, nothing is read ahead, nothing is said, and the launch once
    // the bank is free opens the table of contents on its backdrop.
    void backdropReadAheadWithABusyBank_data()
    {
        QTest::addColumn<testing::BusyBank::Lock>("lock");
        QTest::addColumn<QStringList>("ahead");
        QTest::newRow("held for writing") << testing::BusyBank::Lock::Write << QStringList{"TessarineNite"};
        QTest::newRow("held wholly") << testing::BusyBank::Lock::Exclusive << QStringList{};
    }
    void backdropReadAheadWithABusyBank()
    {
        QFETCH(testing::BusyBank::Lock, lock);
        QFETCH(QStringList, ahead);
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        const int wait = frmSplash::bankWaitMs;
        const auto restore = qScopeGuard([wait] { frmSplash::bankWaitMs = wait; });
        frmSplash::bankWaitMs = 300;
        data::Database other;
        testing::BusyBank busy;
        QVERIFY(busy.hold(file, other, lock));
        const QStringList &asked = recordReadAheads();

        frmSplash &s = form<frmSplash>();
        QTRY_VERIFY(!s.isOpening());
        QVERIFY(!m_doubles.cursor->waiting);
        QCOMPARE(asked, ahead);
        QVERIFY(m_dialogs->notices.isEmpty());
        QVERIFY(s.isVisible());
        QVERIFY(m_program.quits().isEmpty());

        busy.release();
        QTest::mouseClick(s.control(u"cmdLaunch"), Qt::LeftButton);
        QVERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(contentsBackdrop(), platform::picture("TessarineNite"));
        QVERIFY(m_dialogs->notices.isEmpty());
    }

    void timerLaunchesAndClosesTheStartWindow()
    {
        programFolder(true);
        frmSplash &s = form<frmSplash>();
        s.timer(u"Timer1")->setPeriod(1);
        s.timer(u"Timer1")->setMode(TimerMode::Single);
        QTRY_VERIFY(!existing<frmSplash>());
        QVERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(m_doubles.media->stops, 1);
    }

    // A message box of the opening waits; the timer comes due meanwhile.
    void timerWaitsForTheOpening()
    {
        programFolder(true);
        QVERIFY(QDir(m_program.folder()).mkdir(DiruzEreziru::kBaseDictFolder)); // folder without dictionary
        bool cameDue = false, firedEarly = false;
        m_dialogs->whileWaiting = [&] {
            cameDue = armAndAwaitDue(existing<frmSplash>()->timer(u"Timer1"));
            firedEarly = !existing<frmSplash>() || existing<frmContents>();
        };
        form<frmSplash>();
        QCOMPARE(m_dialogs->notices, QStringList{DiruzEreziru::kCannotOpen});
        QVERIFY(cameDue);
        QVERIFY(!firedEarly);
        QCOMPARE(DiruzEreziru::DiruzEreziru_maxSuggestions, 5);
        QTRY_VERIFY(!existing<frmSplash>());
        QVERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(m_doubles.media->played.size(), 1);
    }

    // The timer came due during the opening, but the student launched first:
    // the start window stays hidden, and nothing launches a second time.
    void launchByHandCancelsTheDueTimer()
    {
        programFolder(true);
        QVERIFY(QDir(m_program.folder()).mkdir(DiruzEreziru::kBaseDictFolder));
        bool cameDue = false;
        m_dialogs->whileWaiting = [&] { cameDue = armAndAwaitDue(existing<frmSplash>()->timer(u"Timer1")); };
        QPointer<frmSplash> s = &form<frmSplash>();
        QVERIFY(cameDue);
        s->press(u"cmdLaunch");
        // The held firing comes once the opening has returned: let it come, and all it starts.
        QVERIFY(testing::settle());
        QVERIFY(s && existing<frmSplash>() == s); // hidden, not closed
        QVERIFY(!s->isVisible());
        QVERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(m_doubles.media->stops, 1);
    }

    void exitQuitsWithoutContents()
    {
        programFolder(true);
        form<frmSplash>().press(u"cmdExit");
        QCOMPARE(m_program.quits(), QList<int>{0});
        QVERIFY(!existing<frmContents>());
    }

    void launchWithoutBankEndsTheProgram()
    {
        programFolder(false);
        frmSplash &s = form<frmSplash>();
        QVERIFY(m_dialogs->notices.isEmpty()); // the start window does not look
        s.press(u"cmdLaunch");
        QCOMPARE(m_dialogs->notices, QStringList{"Cannot open the database.  Aborting.\rThe question bank "
                                                 "QVR1D.rsd is missing from the program's folder."});
        QCOMPARE(m_program.quits(), QList<int>{1});
        QVERIFY(!existing<frmContents>()->isVisible());
        QCOMPARE(m_doubles.media->stops, 0);
    }

    void connectOrQuit()
    {
        programFolder(false);
        data::Database db;
        QVERIFY(!app::connectOrQuit(db));
        QVERIFY(app::quitting());
        QCOMPARE(m_program.quits(), QList<int>{1});

        m_program.recordQuits();
        programFolder(true);
        QVERIFY(app::connectOrQuit(db));
        QVERIFY(db.isOpen());
        QVERIFY(!app::quitting());
        QCOMPARE(m_dialogs->notices.size(), 1);
    }
};

STUDIARY_TEST_MAIN(TestStart)
#include "test_start.moc"
