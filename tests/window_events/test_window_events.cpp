// Keys, closing and placement as the student meets them in the program's own
// windows: Escape and Return, a window opened without an active window, and
// how disabled buttons look under every skin.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/pixels.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>

using namespace platform;

namespace {

const QStringList kSkinNames{"Beach 1",     "Apple",       "Bluff",   "White",   "Tavisel Cherry",
                             "Tessarine 1", "Tessarine 2", "Beach 3", "Beach 4", "Beach 2",
                             "Dune",        "Breakers",    "Gray",    "Sunset",  "Fire"};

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
        w.setText(u"txtSkin", skin);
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
