#include "bank/bank.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>

// Ctrl+A in an opened study window, by real key events with the focus in each
// place it can be: a focused text field selects its text, anywhere else the
// whole-bank random test starts, and the two menu items that show Ctrl+A never
// leave Qt without a choice.

using namespace platform;

namespace {

QStringList g_ambiguous;
QtMessageHandler g_next = nullptr;

void recordAmbiguity(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("Ambiguous shortcut overload")))
        g_ambiguous.append(message);
    g_next(type, context, message);
}

// A point of the window's content that no control covers.
QPoint emptyPoint(frmMain &w)
{
    QWidget *content = w.content();
    for (int y = 4; y < content->height(); y += 8) {
        for (int x = 4; x < content->width(); x += 8) {
            if (!content->childAt(x, y))
                return {x, y};
        }
    }
    return {-1, -1};
}

} // namespace

class TestCtrlA : public testing::WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        g_next = qInstallMessageHandler(recordAmbiguity);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_next); }

    void ctrlAByFocus_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("selects");
        QTest::newRow("window itself, after a click on an empty part") << "background" << false;
        QTest::newRow("menu bar, after a menu closed with Escape") << "menu closed" << false;
        QTest::newRow("button") << "cmdFirst" << false;
        QTest::newRow("check box") << "chkSpeak" << false;
        QTest::newRow("question field") << "txtQuestion" << true;
        QTest::newRow("option field") << "txtB" << true;
    }
    void ctrlAByFocus()
    {
        QFETCH(QString, place);
        QFETCH(bool, selects);
        bankgen::Bank bank;
        bank.addChapter(QStringLiteral("Alpha"), 4);
        bank.addChapter(QStringLiteral("Beta"), 3);
        m_program.makeProgramFolder(bank);
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Alpha"));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g_ambiguous.clear();

        QWidget *field = nullptr;
        if (place == QLatin1String("background")) {
            // No control holds the focus (the one that did was hidden), and the
            // click on an empty part gives it to none.
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
            const QPoint point = emptyPoint(w);
            QVERIFY(point.x() >= 0);
            QVERIFY(w.onBackground(point.x(), point.y()));
            QTest::mouseClick(w.content(), Qt::LeftButton, {}, point);
            QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == &w);
        } else if (place == QLatin1String("menu closed")) {
            QMenuBar *bar = w.menuBar();
            QAction *edit = w.menuItem(u"EditMenu");
            QVERIFY(bar && edit && edit->menu());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
            QTRY_VERIFY(edit->menu()->isVisible());
            QTest::keyClick(edit->menu(), Qt::Key_Escape);
            QTRY_VERIFY(!edit->menu()->isVisible());
        } else {
            field = w.control(place);
            QVERIFY(field);
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
        }
        const QString before = field ? w.text(place) : QString();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;

        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);

        QCOMPARE(g_ambiguous, QStringList());
        QCOMPARE(existing<frmInput>() != nullptr, !selects);
        if (!selects) {
            QVERIFY(existing<frmInput>()->isVisible());
            QCOMPARE(existing<frmInput>()->text(u"txtTrace"), QStringLiteral("2"));
            return;
        }
        QCOMPARE(qobject_cast<QTextEdit *>(field)->textCursor().selectedText(), before);
        QCOMPARE(w.text(place), before);
    }
};

STUDIARY_TEST_MAIN(TestCtrlA)
#include "test_ctrl_a.moc"
