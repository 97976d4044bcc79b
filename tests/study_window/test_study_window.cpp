/*
 * Checks how the study window is built, without running a study: control order and declarations,
 * stacking, panel visibility, a second creation matching the first, backdrops, hidden handlers,
 * the fixed frame, and painted pixels. initTestCase installs the doubles, builds one solid-colour
 * pixmap per known picture name and serves them through a picture source; it also loads the
 * expected controls from the window's layout regions. cleanup closes every window after each test
 * and puts that source back, because one test replaces it. Most tests create the window with
 * formUnopened and compare it against m_expected or m_pictures.
 */
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "study/window/layout.h"
#include "support/declared_controls.h"
#include "support/doubles.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QPainter>
#include <QRadioButton>

using namespace platform;
using testing::ExpectedControl;

namespace {

// Everything a fresh window must show again after being closed and created anew.
QStringList snapshot(const frmMain &w)
{
    // For each control: name, text, own visibility flag, enabled state and geometry, joined with
    // '|'. Names without a widget, such as timers, are skipped.
    QStringList s;
    for (const QString &name : w.controlNames()) {
        QWidget *c = w.control(name);
        if (!c)
            continue;
        // Position is mapped into the content widget, so frame size does not enter the comparison.
        const QRect r(c->mapTo(w.content(), QPoint(0, 0)), c->size());
        s << QStringLiteral("%1|%2|%3|%4|%5,%6,%7,%8")
                 .arg(name, w.text(name))
                 .arg(w.ownVisible(name))
                 .arg(w.isControlEnabled(name))
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height());
    }
    return s;
}

} // namespace

// A plain QObject test, not the window fixture: it installs its own doubles and keeps its own
// pictures.
class TestStudyWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::installDoubles();
        // Distinct, recognisable pictures; each name always yields the same object.
        const QHash<QString, QColor> colours{{"TessarineNite", QColor(20, 30, 70)},
                                             {"Bluffc", QColor(200, 190, 150)},
                                             {"Beach3", QColor(90, 140, 170)},
                                             {"radOff", QColor(240, 240, 240)},
                                             {"radOn", QColor(40, 160, 40)}};
        // Radio pictures are 22 by 21 circles on a transparent ground; every other picture is a
        // 1277 by 765 solid fill, the content size checked below.
        for (auto it = colours.begin(); it != colours.end(); ++it) {
            QPixmap p;
            if (it.key().startsWith("rad")) {
                p = QPixmap(22, 21);
                p.fill(Qt::transparent);
                QPainter painter(&p);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setBrush(it.value());
                painter.drawEllipse(QRectF(2, 2, 17, 17));
            } else {
                p = QPixmap(1277, 765);
                p.fill(it.value());
            }
            // Stored as shared pointers, so tests can compare a backdrop by identity through
            // get().
            m_pictures.insert(it.key(), std::make_shared<const QPixmap>(p));
        }
        // A name not in the map yields a default, empty Picture.
        setPictureSource([this](const QString &name) { return m_pictures.value(name); });
        m_expected = testing::expectedControls(studywindow::regions());
    }

    void cleanup()
    {
        // Closing and settling makes the next formUnopened create a new window; the source is
        // restored after missingPicturesLeaveNoBackdrop replaced it.
        Registry::closeAll();
        QVERIFY(testing::settle());
        setPictureSource([this](const QString &name) { return m_pictures.value(name); });
    }

    void createdHiddenWithEveryBindingHandled()
    {
        frmMain &w = formUnopened<frmMain>();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.objectName(), QStringLiteral("frmMain"));
        // Every binding in the window must have a handler.
        QCOMPARE(w.unboundHandlers(), QStringList());
    }

    void controlsAreBuiltInDeclaredOrder()
    {
        const frmMain &w = formUnopened<frmMain>();
        QCOMPARE(w.controlNames(), testing::controlNames(m_expected));
    }

    void controlStandsAsDeclared_data() { testing::addControlRows(m_expected); }
    void controlStandsAsDeclared()
    {
        // Each data row is an index into m_expected.
        QFETCH(int, row);
        testing::verifyControl(formUnopened<frmMain>(), m_expected[row]);
    }

    void parentsComeFirstAndLaterSiblingsLieAbove()
    {
        const frmMain &w = formUnopened<frmMain>();
        const QStringList &order = w.controlNames();
        for (const QString &name : order) {
            const ControlDecl *d = w.declaration(name);
            // A control with a parent name (neither null nor empty) must be created after that
            // parent.
            if (d->parent && *d->parent)
                QVERIFY2(order.indexOf(QString::fromLatin1(d->parent)) < order.indexOf(name),
                         qPrintable(name));
        }
        // Qt stacks a parent's children in the order of its child list, the last on top.
        for (int i = 0; i < order.size(); ++i) {
            QWidget *a = w.control(order[i]);
            if (!a) // a timer
                continue;
            for (int j = i + 1; j < order.size(); ++j) {
                QWidget *b = w.control(order[j]);
                // Only siblings are compared; their order in the parent's child list must follow
                // the declared order.
                if (!b || a->parentWidget() != b->parentWidget())
                    continue;
                const QObjectList &kids = a->parentWidget()->children();
                QVERIFY2(kids.indexOf(a) < kids.indexOf(b), qPrintable(order[i] + " / " + order[j]));
            }
        }
    }

    // Where shown controls overlap, the one created later is hit first.
    void laterControlCoversEarlierOne_data()
    {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("lower");
        QTest::newRow("random-test panel over question canvas")
            << "canChapters" << QPoint(400, 300) << "Canvas1";
        QTest::newRow("search field over Quizwright panel")
            << "txtInput" << QPoint(1100, 664) << "grpQuizwright";
        QTest::newRow("letter over question text") << "lblA" << QPoint(70, 198) << "txtQuestion";
    }
    void laterControlCoversEarlierOne()
    {
        QFETCH(QString, upper);
        QFETCH(QPoint, at);
        QFETCH(QString, lower);
        frmMain &w = formUnopened<frmMain>();
        w.show();
        // Walks up from the deepest widget at the point and returns the first of the two names it
        // meets.
        auto hit = [&] {
            for (QWidget *h = w.content()->childAt(at); h; h = h->parentWidget())
                if (h->objectName() == upper || h->objectName() == lower)
                    return h->objectName();
            return QString();
        };
        // With the upper control hidden the lower one is hit; once it is shown, the upper control
        // takes the hit.
        w.setControlVisible(lower, true);
        w.setControlVisible(upper, false);
        QCOMPARE(hit(), lower);
        w.setControlVisible(upper, true);
        QCOMPARE(hit(), upper);
    }

    void hiddenPanelHidesChildrenThatAreFlaggedShown_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("shownChild");
        QTest::addColumn<QString>("hiddenChild");
        QTest::newRow("memories box") << "grp2"
                                      << "txtX"
                                      << "txtRemember";
        QTest::newRow("notes panel") << "grpNotes"
                                     << "txtNotes"
                                     << "cmdCopy";
        QTest::newRow("Quizwright panel") << "grpQuizwright"
                                          << "cmdAnswer"
                                          << "txtAddChapter";
        QTest::newRow("random-test panel") << "canChapters"
                                           << "List12"
                                           << "cmdLoadList";
    }
    void hiddenPanelHidesChildrenThatAreFlaggedShown()
    {
        QFETCH(QString, panel);
        QFETCH(QString, shownChild);
        QFETCH(QString, hiddenChild);
        frmMain &w = formUnopened<frmMain>();
        w.show();
        // The child's own flag says shown, but it stays invisible while its panel is hidden.
        QVERIFY(w.ownVisible(shownChild));
        QVERIFY(!w.control(shownChild)->isVisible());
        w.setControlVisible(panel, true);
        QVERIFY(w.control(shownChild)->isVisible());
        // Showing the panel shows only the children flagged shown.
        QVERIFY(!w.control(hiddenChild)->isVisible());
    }

    void creatingAgainGivesTheSameInitialState()
    {
        frmMain &first = formUnopened<frmMain>();
        const QStringList before = snapshot(first);
        // A new window's backdrop is the exact TessarineNite object that the source serves.
        QCOMPARE(first.backdrop().get(), m_pictures.value("TessarineNite").get());

        // Change what a study run changes, then leave.
        first.setText(u"txtSet", QStringLiteral("7"));
        first.setText(u"txtMessage", QStringLiteral("Ready"));
        first.setControlVisible(u"grpNotes", true);
        first.setControlEnabled(u"cmdAdd", true);
        first.ctl<Canvas>(u"Canvas1")->setBackdrop(m_pictures.value("TessarineNite"));
        first.ctl<Canvas>(u"radB")->setBackdrop(m_pictures.value("radOn"));
        first.setBackdrop(m_pictures.value("Bluffc"));
        first.ctl<QRadioButton>(u"optC")->setChecked(true);
        QPointer<frmMain> old(&first);
        // After the close settles, the QPointer is null, so the window was deleted and not merely
        // hidden.
        first.closeWindow();
        QVERIFY(testing::settle());
        QVERIFY(!old);

        frmMain &second = formUnopened<frmMain>();
        QCOMPARE(snapshot(second), before);
        QCOMPARE(second.backdrop().get(), m_pictures.value("TessarineNite").get());
        // The second window rebuilds Canvas1 with Bluffc and every radio with radOff, undoing the
        // changes made to the first.
        QCOMPARE(second.ctl<Canvas>(u"Canvas1")->backdrop().get(), m_pictures.value("Bluffc").get());
        for (const char *rad : {"radA", "radB", "radC", "radD"})
            QCOMPARE(second.ctl<Canvas>(QString::fromLatin1(rad))->backdrop().get(),
                     m_pictures.value("radOff").get());
        QVERIFY(!second.ctl<QRadioButton>(u"optC")->isChecked());
    }

    void missingPicturesLeaveNoBackdrop()
    {
        // Every lookup now yields an empty Picture.
        setPictureSource([](const QString &) { return Picture(); });
        frmMain &w = formUnopened<frmMain>();
        QVERIFY(!w.backdrop());
        QVERIFY(!w.ctl<Canvas>(u"Canvas1")->backdrop());
        w.show();
        // The window must still paint when it has no backdrops.
        QVERIFY(!w.grab().isNull()); // paints without pictures
    }

    // Every hidden procedure button has its handler; pressing one runs it even
    // though the button can never be clicked (the stopwatch reset shows it).
    void hiddenProcedureButtonsHaveHandlers()
    {
        frmMain &w = formUnopened<frmMain>();
        w.show();
        // Each listed button must be hidden and must have a handler named after it with the
        // _Action suffix.
        for (const char *b : {"cmdReset", "cmdFindFast", "cmdResume3", "cmdUnanswered", "cmdElephant",
                              "cmdResume2", "cmdReport", "cmdReport2", "cmdPrint2", "PushButton2", "cmdPrint",
                              "cmdResume", "cmdInput", "cmdLoadList", "cmdTransfer", "cmdCopy"}) {
            const QString button = QString::fromLatin1(b);
            QVERIFY2(!w.control(button)->isVisible(), b);
            QVERIFY2(w.hasHandler(button + QStringLiteral("_Action")), b);
        }
        w.setText(u"txtTimer2", QStringLiteral("12:34"));
        // Pressing the hidden stopwatch reset clears txtTimer2, which shows the handler really
        // runs.
        w.press(u"cmdReset");
        QCOMPARE(w.text(u"txtTimer2"), QStringLiteral("00:00"));
    }

    void frameHasNoCloseOrZoomBoxAndAFixedSize()
    {
        frmMain &w = formUnopened<frmMain>();
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Quorvane Veldrin Rostage Studiary Version 1.0 - Apple Version"));
        const Qt::WindowFlags f = w.windowFlags();
        // No close or maximize hint, but minimize is kept.
        QVERIFY(!(f & Qt::WindowCloseButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(f & Qt::WindowMinimizeButtonHint);
        w.show();
        QCOMPARE(w.content()->size(), QSize(1277, 765));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // A resize leaves the content at 1277 by 765, because minimum and maximum size are equal.
        w.resize(1500, 900);
        QCOMPARE(w.content()->size(), QSize(1277, 765));
        // close() is refused and the same window stays registered.
        QVERIFY(!w.close()); // no close box: the frame cannot close it
        QCOMPARE(existing<frmMain>(), &w);
    }

    void screenshot()
    {
        frmMain &w = formUnopened<frmMain>();
        w.show();
        const QImage shot = w.grab().toImage();
        QVERIFY(shot.save(QStringLiteral(STUDY_WINDOW_SCREENSHOT)));
        // The grab covers the whole widget, so content coordinates are shifted by the content's
        // origin.
        const QPoint origin = w.content()->mapTo(&w, QPoint(0, 0));
        // Backdrop of the question canvas between the option fields, and of the window.
        QCOMPARE(shot.pixelColor(origin + QPoint(700, 302)), QColor(200, 190, 150));
        QCOMPARE(shot.pixelColor(origin + QPoint(5, 650)), QColor(20, 30, 70));
    }

private:
    // Picture name to shared pixmap; built once in initTestCase and served by the picture source.
    QHash<QString, Picture> m_pictures;
    // The controls the layout regions declare, in declared order; data rows index into this list.
    QList<ExpectedControl> m_expected;
};

STUDIARY_TEST_MAIN(TestStudyWindow)
#include "test_study_window.moc"
