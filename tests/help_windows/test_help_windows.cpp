#include "app/application.h"
#include "app/frm_about.h"
#include "app/frm_browser.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "contents/other_windows.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/web_view.h"
#include "recording_web_view.h"
#include "support/declared_controls.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

testing::ExpectedControl label(const char *name, QRect rect, int size, bool bold, const QString &text)
{
    testing::ExpectedControl e;
    e.name = QString::fromLatin1(name);
    e.kind = QStringLiteral("Label");
    e.rect = rect;
    e.text = text;
    e.size = size;
    e.bold = bold;
    e.textColor = 0x666666;
    e.backColor = 0xFFFFFF;
    e.align = QStringLiteral("Left");
    e.flags = QStringList{QStringLiteral("MultiLine")};
    return e;
}

testing::ExpectedControl control(const char *name, const char *kind, QRect rect, int tab, const QString &text,
                                 const QString &events)
{
    testing::ExpectedControl e;
    e.name = QString::fromLatin1(name);
    e.kind = QString::fromLatin1(kind);
    e.rect = rect;
    e.tab = tab;
    e.text = text;
    e.backColor = 0xFFFFFF;
    e.align = QStringLiteral("Default");
    e.events = events;
    return e;
}

testing::ExpectedControl pictureButton(const char *name, QRect rect, const char *picture, const QString &help,
                                       const QString &events)
{
    testing::ExpectedControl e = control(name, "Canvas", rect, -1, QString(), events);
    e.parent = QStringLiteral("GroupBox1");
    e.picture = QString::fromLatin1(picture);
    e.help = help;
    e.flags = QStringList{QStringLiteral("NoFocus")};
    return e;
}

// Texts whose wording is ours: checked for presence, not for their words.
const QString kOurs = QStringLiteral("<ours>");

QList<testing::ExpectedControl> aboutControls()
{
    testing::ExpectedControl canvas = control("Canvas1", "Canvas", {236, 11, 391, 281}, -1, {}, {});
    canvas.picture = QStringLiteral("AboutQVR1D");
    canvas.flags = QStringList{QStringLiteral("NoFocus")};
    return {canvas,
            control("cmdExit", "PushButton", {686, 594, 71, 20}, 0, QStringLiteral("OK"),
                    QStringLiteral("Action")),
            label("StaticText1", {34, 304, 546, 32}, 20, true,
                  QStringLiteral("Quorvane Veldrin Rostage Studiary Version 1.0")),
            label("StaticText2", {34, 334, 172, 24}, 15, true, QStringLiteral("Apple OS X  Version")),
            label("StaticText3", {34, 590, 480, 24}, 15, false, kOurs),
            label("StaticText6", {34, 505, 708, 52}, 13, false, kOurs),
            label("StaticText7", {34, 415, 708, 87}, 13, false, kOurs),
            label("StaticText4", {34, 360, 564, 22}, 15, true, kOurs),
            label("StaticText5", {34, 387, 518, 24}, 15, false, kOurs)};
}

QList<testing::ExpectedControl> browserControls()
{
    testing::ExpectedControl cancel = control("cmdCancel", "PushButton", {1177, 703, 71, 20}, 2,
                                              QStringLiteral("Cancel"), QStringLiteral("Action"));
    cancel.flags = QStringList{QStringLiteral("CancelButton")};
    return {
        control("txtWeb", "EditField", {113, 13, 837, 20}, 0, frmBrowser::kHomePage, {}),
        control("cmdGo", "PushButton", {962, 13, 48, 21}, 1, QStringLiteral("Go"), QStringLiteral("Action")),
        cancel,
        control("GroupBox1", "GroupBox", {23, 656, 324, 82}, -1, {}, {}),
        pictureButton("canHome", {35, 671, 50, 52}, "Home2", QStringLiteral("Tessarine Main Site"),
                      QStringLiteral("Paint MouseDown")),
        pictureButton("canStore", {97, 671, 50, 52}, "Cart1", QStringLiteral("Tessarine Store"),
                      QStringLiteral("MouseDown")),
        pictureButton("canTech", {159, 671, 50, 52}, "Help", kOurs, QStringLiteral("MouseDown")),
        pictureButton("canBlog", {221, 671, 50, 52}, "Blog", kOurs, QStringLiteral("MouseDown")),
        pictureButton("Canvas1", {281, 671, 52, 52}, "TV", QStringLiteral("Instructional Videos"),
                      QStringLiteral("Paint MouseDown")),
        control("backbutton", "PushButton", {23, 13, 33, 20}, 3, QStringLiteral("<"),
                QStringLiteral("Action")),
        control("FwdButton", "PushButton", {68, 13, 33, 20}, 4, QStringLiteral(">"),
                QStringLiteral("Action"))};
}

void verifyRow(const Form &w, testing::ExpectedControl e)
{
    if (e.text == kOurs) {
        QVERIFY2(!w.text(e.name).trimmed().isEmpty(), qPrintable(e.name));
        e.text = w.text(e.name);
    }
    if (e.help == kOurs) {
        const QString help = w.control(e.name)->toolTip();
        QVERIFY2(help.startsWith(QLatin1String("Tessarine ")), qPrintable(help));
        e.help = help;
    }
    testing::verifyControl(w, e);
}

} // namespace

class TestHelpWindows : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;
    testing::Doubles m_doubles{};
    QList<QPointer<RecordingWebView>> m_views;

    // The page view of the web-page window that exists now.
    RecordingWebView *view() const
    {
        frmBrowser *w = existing<frmBrowser>();
        return w ? qobject_cast<RecordingWebView *>(w->br1()) : nullptr;
    }
    bool backEnabled() const { return existing<frmBrowser>()->isControlEnabled(u"backbutton"); }
    bool fwdEnabled() const { return existing<frmBrowser>()->isControlEnabled(u"FwdButton"); }

    frmContents &contentsWindow()
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        frmContents &c = form<frmContents>();
        c.show();
        return c;
    }

private slots:
    void initTestCase()
    {
        testing::ProgramFixture::installPictures(testing::ProgramFixture::OtherPictures::OnePerName);
        installWebViews([this](QWidget *parent) {
            auto *v = new RecordingWebView(parent);
            m_views << v;
            return v;
        });
    }
    void cleanupTestCase() { installWebViews({}); }
    void init()
    {
        m_doubles = m_program.begin();
        m_views.clear();
    }
    void cleanup() { m_program.end(); }

    // ---- the about window ----

    void aboutControlsStandAsDeclared()
    {
        frmAbout &w = formUnopened<frmAbout>();
        QCOMPARE(w.unboundHandlers(), QStringList());
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("About Quorvane Veldrin Rostage Studiary Version 1.0 For Apple"));
        QCOMPARE(w.content()->size(), QSize(863, 672));
        QCOMPARE(w.backdrop().get(), picture(QStringLiteral("White")).get());
        const auto rows = aboutControls();
        QStringList names;
        for (const auto &e : rows)
            names << e.name;
        QCOMPARE(w.controlNames(), names);
        for (const auto &e : rows)
            verifyRow(w, e);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.windowModality(), Qt::NonModal);
    }

    void aboutOpensOnceAndOnlyOkOrTheCloseBoxCloseIt()
    {
        contentsWindow();
        contents::showAboutWindow();
        QPointer<frmAbout> w = existing<frmAbout>();
        QVERIFY(w && w->isVisible());
        contents::showAboutWindow();
        QCOMPARE(existing<frmAbout>(), w.data());

        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(existing<frmAbout>(), w.data());

        w->press(u"cmdExit");
        QVERIFY(!existing<frmAbout>());
        QVERIFY(testing::settle());
        QVERIFY(!w);

        contents::showAboutWindow();
        w = existing<frmAbout>();
        QVERIFY(w);
        w->close();
        QVERIFY(!existing<frmAbout>());
        QVERIFY(m_program.quits().isEmpty()); // the table of contents is still on screen
    }

    void theTableOfContentsOpensTheHelpWindows()
    {
        frmContents &c = contentsWindow();
        c.menuItem(u"AboutC")->trigger();
        QVERIFY(existing<frmAbout>());
        c.press(u"cmdWeb");
        QVERIFY(existing<frmBrowser>());
        QVERIFY(existing<frmBrowser>()->isVisible());
        c.press(u"cmdWeb");
        c.menuItem(u"AccessC")->trigger();
        QCOMPARE(m_views.size(), 1);
        QCOMPARE(view()->loads, QStringList{frmBrowser::kHomePage}); // not reloaded
    }

    // ---- the web-page window ----

    void browserControlsStandAsDeclared()
    {
        frmBrowser &w = formUnopened<frmBrowser>();
        QCOMPARE(w.unboundHandlers(), QStringList());
        QCOMPARE(w.windowTitle(), QStringLiteral("Connect To Tessarine On The Internet"));
        QCOMPARE(w.content()->size(), QSize(1280, 750));
        QCOMPARE(w.backdrop().get(), picture(QStringLiteral("beach1")).get());
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList names;
        const auto rows = browserControls();
        for (const auto &e : rows) {
            names << e.name;
            verifyRow(w, e);
        }
        names.insert(1, QStringLiteral("br1"));
        QCOMPARE(w.controlNames(), names);
        // The page view comes from the installed service.
        QVERIFY(view());
        QCOMPARE(w.control(u"br1"), static_cast<QWidget *>(view()));
        QCOMPARE(QRect(view()->mapTo(w.content(), QPoint()), view()->size()), QRect(23, 46, 1243, 584));
        QCOMPARE(QString::fromLatin1(w.declaration(u"br1")->events),
                 QStringLiteral("CancelLoad DocumentBegin DocumentComplete"));
        QVERIFY(view()->loads.isEmpty()); // nothing loads before the opening
        QVERIFY(backEnabled() && fwdEnabled());
        QVERIFY(!qobject_cast<QPushButton *>(w.control(u"cmdGo"))->isDefault());
    }

    void anchoredControlsFollowTheEdges()
    {
        frmBrowser &w = form<frmBrowser>();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(w.size() + QSize(200, 100));
        QCOMPARE(w.content()->size(), QSize(1480, 850));
        auto at = [&](const char *name) {
            QWidget *c = w.control(QString::fromLatin1(name));
            return QRect(c->mapTo(w.content(), QPoint()), c->size());
        };
        QCOMPARE(at("txtWeb"), QRect(113, 13, 1037, 20));
        QCOMPARE(at("br1"), QRect(23, 46, 1443, 684));
        QCOMPARE(at("cmdGo"), QRect(1162, 13, 48, 21));
        QCOMPARE(at("cmdCancel"), QRect(1377, 803, 71, 20));
        QCOMPARE(at("GroupBox1"), QRect(23, 756, 324, 82));
        QCOMPARE(at("canHome"), QRect(35, 771, 50, 52));
        QCOMPARE(at("backbutton"), QRect(23, 13, 33, 20));
    }

    void openingLoadsTheHomePageAndShowsTheLoadInTheField()
    {
        contents::showWebWindow();
        frmBrowser &w = *existing<frmBrowser>();
        QVERIFY(w.isVisible());
        QCOMPARE(view()->loads, QStringList{frmBrowser::kHomePage});
        QVERIFY(backEnabled() && fwdEnabled()); // until the first announced load
        QCOMPARE(view()->announce(frmBrowser::kHomePage), false);
        QVERIFY(!backEnabled() && !fwdEnabled());
        view()->begin(frmBrowser::kHomePage);
        QCOMPARE(w.text(u"txtWeb"), QStringLiteral(". . . ") + frmBrowser::kHomePage);
        // A load that never completes leaves the prefix, and Go passes it on as it stands.
        w.press(u"cmdGo");
        QCOMPARE(view()->loads.last(), QStringLiteral(". . . ") + frmBrowser::kHomePage);
        view()->complete(QStringLiteral("http://www.tessarine.example/index.html"));
        QCOMPARE(w.text(u"txtWeb"), QStringLiteral("http://www.tessarine.example/index.html"));
    }

    void backAndForwardStepThroughTheWindowsOwnHistory_data()
    {
        QTest::addColumn<bool>("announceInside");
        QTest::newRow("announced after the request") << false;
        QTest::newRow("announced inside the request") << true;
    }
    void backAndForwardStepThroughTheWindowsOwnHistory()
    {
        QFETCH(bool, announceInside);
        frmBrowser &w = form<frmBrowser>();
        RecordingWebView *v = view();
        v->announce(frmBrowser::kHomePage);
        v->announceInside = announceInside;
        auto announced = [&](const QString &url) {
            if (!announceInside)
                v->announce(url);
        };

        // Typed text goes to the view unchanged.
        const QString typed = QStringLiteral("  Www.Tessarine.Example/Some Page ");
        w.setText(u"txtWeb", typed);
        w.press(u"cmdGo");
        QCOMPARE(v->loads.last(), typed);
        announced(typed);
        QVERIFY(backEnabled() && !fwdEnabled());

        w.press(u"backbutton");
        QCOMPARE(v->loads.last(), frmBrowser::kHomePage);
        QVERIFY(!backEnabled() && fwdEnabled());
        announced(frmBrowser::kHomePage); // not recorded a second time
        QVERIFY(!backEnabled() && fwdEnabled());

        w.press(u"FwdButton");
        QCOMPARE(v->loads.last(), typed);
        if (!announceInside) {
            QVERIFY(!backEnabled() && !fwdEnabled());
            announced(typed);
        }
        QVERIFY(backEnabled() && !fwdEnabled());

        // Back once more gives the home page: the typed page was not recorded twice.
        w.press(u"backbutton");
        QCOMPARE(v->loads.last(), frmBrowser::kHomePage);
        QVERIFY(!backEnabled());
    }

    void aFollowedLinkIsRecordedAsReported()
    {
        form<frmBrowser>();
        RecordingWebView *v = view();
        v->announce(frmBrowser::kHomePage);
        const QString link = QStringLiteral("HTTP://www.tessarine.example/News/Page Two");
        QCOMPARE(v->announce(link), false);
        QVERIFY(backEnabled() && !fwdEnabled());
        existing<frmBrowser>()->press(u"backbutton");
        existing<frmBrowser>()->press(u"FwdButton");
        QCOMPARE(v->loads.last(), link);
        QCOMPARE(v->loads.size(), 3); // home, back, forward: the link itself was the page's own
    }

    void pictureButtonsLoadTheirPagesOnThePress_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("canHome") << "canHome" << frmBrowser::kHomePage;
        QTest::newRow("canStore") << "canStore" << frmBrowser::kStorePage;
        QTest::newRow("canTech") << "canTech" << frmBrowser::kSupportPage;
        QTest::newRow("canBlog") << "canBlog" << frmBrowser::kBlogPage;
        QTest::newRow("Canvas1") << "Canvas1" << frmBrowser::kVideoPage;
    }
    void pictureButtonsLoadTheirPagesOnThePress()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        frmBrowser &w = form<frmBrowser>();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setText(u"txtWeb", QStringLiteral("something typed"));
        QTest::mousePress(w.control(button), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(w.text(u"txtWeb"), address);
        QCOMPARE(view()->loads.last(), address);
        QTest::mouseRelease(w.control(button), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(view()->loads.size(), 2);
    }

    void thePagesAreTheMakersOwnAndDistinct()
    {
        const QStringList pages{frmBrowser::kHomePage, frmBrowser::kStorePage, frmBrowser::kSupportPage,
                                frmBrowser::kBlogPage, frmBrowser::kVideoPage};
        for (const QString &p : pages) {
            const QUrl url(p);
            QVERIFY2(url.isValid() && url.host().endsWith(QLatin1String("tessarine.example")), qPrintable(p));
        }
        QCOMPARE(QSet<QString>(pages.begin(), pages.end()).size(), 5);
    }

    void onlyGoAndThePictureButtonsLoad()
    {
        frmBrowser &w = form<frmBrowser>();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *field = w.ctl<QLineEdit>(u"txtWeb");
        field->setFocus();
        field->clear();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(view()->loads.size(), 1);
        w.press(u"cmdGo");
        QCOMPARE(view()->loads, (QStringList{frmBrowser::kHomePage, QString()}));
    }

    void stepsBeforeTheFirstAnnouncedLoadLeaveTheWindowWorking()
    {
        frmBrowser &w = form<frmBrowser>();
        w.press(u"backbutton");
        QVERIFY(!backEnabled() && !fwdEnabled());
        w.press(u"FwdButton");
        QVERIFY(!backEnabled() && !fwdEnabled());
        view()->announce(frmBrowser::kHomePage);
        view()->announce(frmBrowser::kStorePage);
        QVERIFY(backEnabled() && !fwdEnabled());
        w.press(u"backbutton");
        QCOMPARE(view()->loads.last(), frmBrowser::kHomePage);
    }

    void escapeAndCancelCloseAndTheNextOpeningStartsAfresh()
    {
        contentsWindow();
        contents::showWebWindow();
        QPointer<frmBrowser> w = existing<frmBrowser>();
        view()->announce(frmBrowser::kHomePage);
        view()->announce(frmBrowser::kBlogPage);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!existing<frmBrowser>());
        QCOMPARE(m_views.first()->stops, 1); // the page stops loading with the window
        QVERIFY(testing::settle());
        QVERIFY(!w);

        contents::showWebWindow();
        QCOMPARE(m_views.size(), 2);
        QCOMPARE(view()->loads, QStringList{frmBrowser::kHomePage});
        view()->announce(frmBrowser::kHomePage);
        QVERIFY(!backEnabled() && !fwdEnabled()); // an empty history before this load

        existing<frmBrowser>()->press(u"cmdCancel");
        QVERIFY(!existing<frmBrowser>());
        QVERIFY(m_program.quits().isEmpty());
    }

    // About's OK, the web window's Cancel and Escape end the program when they
    // close the last window on screen, as the close box does.
    void closingTheLastWindowEndsTheProgram_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<int>("key");
        QTest::newRow("About's OK") << true << 0;
        QTest::newRow("web window's Cancel") << false << 0;
        QTest::newRow("web window's Escape") << false << int(Qt::Key_Escape);
    }
    void closingTheLastWindowEndsTheProgram()
    {
        QFETCH(bool, about);
        QFETCH(int, key);
        m_program.makeProgramFolder(bankgen::sampleBank());
        Registry::setOnLastWindowClosed([] { app::quit(0); });
        Form *w = nullptr;
        if (about) {
            contents::showAboutWindow();
            w = existing<frmAbout>();
        } else {
            contents::showWebWindow();
            w = existing<frmBrowser>();
        }
        QVERIFY(w && w->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (key)
            QTest::keyClick(w, Qt::Key(key));
        else
            QTest::mouseClick(w->control(about ? u"cmdExit" : u"cmdCancel"), Qt::LeftButton);
        QVERIFY(testing::settle());
        Registry::setOnLastWindowClosed({});
        QCOMPARE(m_program.quits(), QList<int>{0});
    }

    void theBackdropIsTheSkinInUseAtOpening()
    {
        frmContents &c = contentsWindow();
        auto *canvas = c.ctl<Canvas>(u"Canvas1");
        const Picture first = std::make_shared<const QPixmap>(4, 4);
        const Picture second = std::make_shared<const QPixmap>(4, 4);
        canvas->setBackdrop(first);
        contents::showWebWindow();
        QCOMPARE(existing<frmBrowser>()->backdrop(), first);

        canvas->setBackdrop(second); // a skin chosen while the window is open
        contents::showWebWindow();
        QCOMPARE(existing<frmBrowser>()->backdrop(), first);
        QCOMPARE(view()->loads.size(), 1);

        existing<frmBrowser>()->press(u"cmdCancel");
        contents::showWebWindow();
        QCOMPARE(existing<frmBrowser>()->backdrop(), second);

        existing<frmBrowser>()->press(u"cmdCancel");
        canvas->setBackdrop(nullptr);
        contents::showWebWindow();
        QVERIFY(!existing<frmBrowser>()->backdrop());
    }
};

STUDIARY_TEST_MAIN(TestHelpWindows)
#include "test_help_windows.moc"
