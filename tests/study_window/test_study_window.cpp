#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "study/window/layout.h"
#include "support/doubles.h"
#include "support/test_main.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

using namespace platform;

namespace {

// The text size of a control declared with size 0.
constexpr int kStandardPixelSize = platform::kSystemPixelSize;

// One expected control of the first three groups, as listed in the data file.
struct Expected
{
    int group = 0;
    QString name, kind;
    QRect rect;
    QString parent;
    int tab = -1;
    QString text;
    bool visible = true, enabled = true, readOnly = false, bold = false;
    int size = 0;
    QRgb textColor = 0, backColor = 0;
    QString align, help;
    QStringList flags;
    int value = 0;
    QString picture;
    QString events;
};

QList<Expected> loadExpected()
{
    QList<Expected> rows;
    QFile f(QStringLiteral(STUDY_WINDOW_CONTROLS_TSV));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() != 23)
            continue;
        Expected e;
        e.group = c[0].toInt();
        e.name = c[1];
        e.kind = c[2];
        e.rect = QRect(c[3].toInt(), c[4].toInt(), c[5].toInt(), c[6].toInt());
        e.parent = c[7];
        e.tab = c[8].toInt();
        e.text = c[9];
        e.visible = c[10] == QLatin1String("1");
        e.enabled = c[11] == QLatin1String("1");
        e.readOnly = c[12] == QLatin1String("1");
        e.bold = c[13] == QLatin1String("1");
        e.size = c[14].toInt();
        e.textColor = c[15].toUInt(nullptr, 16);
        e.backColor = c[16].toUInt(nullptr, 16);
        e.align = c[17];
        e.help = c[18];
        e.flags = c[19].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        e.value = c[20].toInt();
        e.picture = c[21];
        e.events = c[22];
        rows.append(e);
    }
    return rows;
}

unsigned flagBits(const QStringList &names)
{
    static const QHash<QString, unsigned> bits{
        {"DefaultButton", DefaultButton},
        {"CancelButton", CancelButton},
        {"MultiLine", MultiLine},
        {"NoBorder", NoBorder},
        {"ScrollV", ScrollV},
        {"ScrollH", ScrollH},
        {"Styled", Styled},
        {"AcceptTabs", AcceptTabs},
        {"AutoComplete", AutoComplete},
        {"Border", Border},
        {"Drag", Drag},
    };
    unsigned b = 0;
    for (const QString &n : names)
        b |= bits.value(n, 1u << 31);
    return b;
}

QString kindName(Kind k)
{
    switch (k) {
    case Kind::PushButton:
        return "PushButton";
    case Kind::EditField:
        return "EditField";
    case Kind::SpellField:
        return "SpellField";
    case Kind::Label:
        return "Label";
    case Kind::GroupBox:
        return "GroupBox";
    case Kind::Canvas:
        return "Canvas";
    case Kind::ListBox:
        return "ListBox";
    case Kind::ComboBox:
        return "ComboBox";
    case Kind::RadioButton:
        return "RadioButton";
    case Kind::PopupArrow:
        return "PopupArrow";
    case Kind::ProgressBar:
        return "ProgressBar";
    case Kind::MoviePlayer:
        return "MoviePlayer";
    default:
        return "other";
    }
}

// Is the widget of the expected kind? (Class, not just the declared kind.)
bool hasKindClass(QWidget *w, const QString &kind, bool multiLine)
{
    if (kind == "PushButton")
        return qobject_cast<QPushButton *>(w);
    if (kind == "EditField")
        return multiLine ? qobject_cast<QTextEdit *>(w) != nullptr : qobject_cast<QLineEdit *>(w) != nullptr;
    if (kind == "SpellField")
        return qobject_cast<StyledEdit *>(w);
    if (kind == "Label")
        return qobject_cast<QLabel *>(w);
    if (kind == "GroupBox")
        return qobject_cast<QGroupBox *>(w);
    if (kind == "Canvas")
        return qobject_cast<Canvas *>(w);
    if (kind == "ListBox")
        return qobject_cast<ListBox *>(w);
    if (kind == "ComboBox")
        return qobject_cast<ComboBox *>(w);
    if (kind == "RadioButton")
        return qobject_cast<QRadioButton *>(w);
    if (kind == "PopupArrow")
        return qobject_cast<PopupArrow *>(w);
    if (kind == "ProgressBar")
        return qobject_cast<ProgressBar *>(w);
    if (kind == "MoviePlayer")
        return qobject_cast<MoviePlayer *>(w);
    return false;
}

Qt::Alignment horizontal(const QString &align)
{
    if (align == "Center")
        return Qt::AlignHCenter;
    if (align == "Right")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// Everything a fresh window must show again after being closed and created anew.
QStringList snapshot(const frmMain &w)
{
    QStringList s;
    for (const QString &name : w.controlNames()) {
        QWidget *c = w.control(name);
        if (!c)
            continue;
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
                                             {"radOff", QColor(240, 240, 240)},
                                             {"radOn", QColor(40, 160, 40)}};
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
            m_pictures.insert(it.key(), std::make_shared<const QPixmap>(p));
        }
        setPictureSource([this](const QString &name) { return m_pictures.value(name); });
        m_expected = loadExpected();
        QCOMPARE(m_expected.size(), 150);
    }

    void cleanup()
    {
        Registry::closeAll();
        testing::settle();
        setPictureSource([this](const QString &name) { return m_pictures.value(name); });
    }

    void createdHiddenWithEveryBindingHandled()
    {
        frmMain &w = form<frmMain>();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.objectName(), QStringLiteral("frmMain"));
        QCOMPARE(w.unboundHandlers(), QStringList());
    }

    void groupsHoldTheirControlsInDeclaredOrder()
    {
        QCOMPARE(studywindow::CreateControls0.size(), size_t(50));
        QCOMPARE(studywindow::CreateControls1.size(), size_t(50));
        QCOMPARE(studywindow::CreateControls2.size(), size_t(50));
        QStringList expected;
        for (const Expected &e : std::as_const(m_expected))
            expected << e.name;
        const frmMain &w = form<frmMain>();
        QCOMPARE(w.controlNames().mid(0, 150), expected);
        for (int i = 0; i < m_expected.size(); ++i)
            QCOMPARE(i / 50, m_expected[i].group);
    }

    void controlStandsAsDeclared_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_expected.size(); ++i)
            QTest::newRow(qPrintable(m_expected[i].name)) << i;
    }
    void controlStandsAsDeclared()
    {
        QFETCH(int, row);
        const Expected &e = m_expected[row];
        const frmMain &w = form<frmMain>();
        QWidget *c = w.control(e.name);
        QVERIFY(c);
        const ControlDecl *d = w.declaration(e.name);
        QVERIFY(d);

        QCOMPARE(kindName(d->kind), e.kind);
        QVERIFY2(hasKindClass(c, e.kind, e.flags.contains("MultiLine")), c->metaObject()->className());
        QWidget *parent = c->parentWidget();
        QCOMPARE(parent->objectName(), e.parent.isEmpty() ? QStringLiteral("content") : e.parent);
        QCOMPARE(QRect(c->mapTo(w.content(), QPoint(0, 0)), c->size()), e.rect);
        QCOMPARE(d->tab, e.tab);
        QCOMPARE(w.text(e.name), e.text);
        QCOMPARE(w.ownVisible(e.name), e.visible);
        QCOMPARE(w.isControlEnabled(e.name), e.enabled);
        if (auto *le = qobject_cast<QLineEdit *>(c))
            QCOMPARE(le->isReadOnly(), e.readOnly);
        else if (auto *te = qobject_cast<QTextEdit *>(c))
            QCOMPARE(te->isReadOnly(), e.readOnly);
        else
            QVERIFY(!e.readOnly);

        QCOMPARE(QString::fromUtf8(d->typeface), QStringLiteral("System"));
        QCOMPARE(c->font().bold(), e.bold);
        QCOMPARE(c->font().pixelSize(), e.size ? e.size : kStandardPixelSize);
        QVERIFY(!c->font().italic() && !c->font().underline());
        QCOMPARE(c->palette().color(QPalette::WindowText).rgb(), QColor::fromRgb(e.textColor).rgb());
        if (e.kind == "EditField" || e.kind == "SpellField") {
            QCOMPARE(c->palette().color(QPalette::Text).rgb(), QColor::fromRgb(e.textColor).rgb());
            QCOMPARE(c->palette().color(QPalette::Base).rgb(), QColor::fromRgb(e.backColor).rgb());
        }
        if (auto *l = qobject_cast<QLabel *>(c)) {
            QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask, horizontal(e.align));
            QCOMPARE(l->wordWrap(), e.flags.contains("MultiLine"));
        }
        if (auto *le = qobject_cast<QLineEdit *>(c))
            QCOMPARE(le->alignment() & Qt::AlignHorizontal_Mask, horizontal(e.align));
        QCOMPARE(c->toolTip(), e.help);

        QCOMPARE(d->flags, flagBits(e.flags));
        if (auto *b = qobject_cast<QPushButton *>(c))
            QCOMPARE(b->isDefault(), e.flags.contains("DefaultButton"));
        if (auto *a = qobject_cast<PopupArrow *>(c))
            QCOMPARE(a->facing(), e.value);
        if (auto *p = qobject_cast<ProgressBar *>(c)) {
            QCOMPARE(p->rawValue(), 0);
            QCOMPARE(p->rawMaximum(), 100);
        }
        if (auto *r = qobject_cast<QRadioButton *>(c))
            QVERIFY(!r->isChecked());
        if (auto *l = qobject_cast<ListBox *>(c)) {
            QCOMPARE(l->rowCount(), 0);
            QCOMPARE(l->dragEnabled(), e.flags.contains("Drag"));
        }
        if (auto *t = qobject_cast<StyledEdit *>(c))
            QCOMPARE(t->frameShape() != QFrame::NoFrame, e.flags.contains("Border"));
        if (auto *cb = qobject_cast<ComboBox *>(c))
            QCOMPARE(cb->count(), 0);
        if (auto *canvas = qobject_cast<Canvas *>(c))
            QCOMPARE(canvas->backdrop().get(), m_pictures.value(e.picture).get());

        QCOMPARE(QString::fromLatin1(d->events), e.events);
        for (const QString &event : e.events.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(w.hasHandler(e.name + QLatin1Char('_') + event), qPrintable(event));
    }

    void parentsComeFirstAndLaterSiblingsLieAbove()
    {
        const frmMain &w = form<frmMain>();
        const QStringList &order = w.controlNames();
        for (const QString &name : order) {
            const ControlDecl *d = w.declaration(name);
            if (d->parent && *d->parent)
                QVERIFY2(order.indexOf(QString::fromLatin1(d->parent)) < order.indexOf(name),
                         qPrintable(name));
        }
        // Qt stacks a parent's children in the order of its child list, the last on top.
        for (int i = 0; i < 150; ++i) {
            QWidget *a = w.control(order[i]);
            for (int j = i + 1; j < 150; ++j) {
                QWidget *b = w.control(order[j]);
                if (a->parentWidget() != b->parentWidget())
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
        frmMain &w = form<frmMain>();
        w.show();
        auto hit = [&] {
            for (QWidget *h = w.content()->childAt(at); h; h = h->parentWidget())
                if (h->objectName() == upper || h->objectName() == lower)
                    return h->objectName();
            return QString();
        };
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
        frmMain &w = form<frmMain>();
        w.show();
        QVERIFY(w.ownVisible(shownChild));
        QVERIFY(!w.control(shownChild)->isVisible());
        w.setControlVisible(panel, true);
        QVERIFY(w.control(shownChild)->isVisible());
        QVERIFY(!w.control(hiddenChild)->isVisible());
    }

    void creatingAgainGivesTheSameInitialState()
    {
        frmMain &first = form<frmMain>();
        const QStringList before = snapshot(first);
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
        first.closeWindow();
        testing::settle();
        QVERIFY(!old);

        frmMain &second = form<frmMain>();
        QCOMPARE(snapshot(second), before);
        QCOMPARE(second.backdrop().get(), m_pictures.value("TessarineNite").get());
        QCOMPARE(second.ctl<Canvas>(u"Canvas1")->backdrop().get(), m_pictures.value("Bluffc").get());
        for (const char *rad : {"radA", "radB", "radC", "radD"})
            QCOMPARE(second.ctl<Canvas>(QString::fromLatin1(rad))->backdrop().get(),
                     m_pictures.value("radOff").get());
        QVERIFY(!second.ctl<QRadioButton>(u"optC")->isChecked());
    }

    void missingPicturesLeaveNoBackdrop()
    {
        setPictureSource([](const QString &) { return Picture(); });
        frmMain &w = form<frmMain>();
        QVERIFY(!w.backdrop());
        QVERIFY(!w.ctl<Canvas>(u"Canvas1")->backdrop());
        w.show();
        QVERIFY(!w.grab().isNull()); // paints without pictures
    }

    void hiddenProcedureButtonRunsItsHandler_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *b : {"cmdReset", "cmdFindFast", "cmdResume3", "cmdUnanswered", "cmdElephant",
                              "cmdResume2", "cmdReport", "cmdReport2", "cmdPrint2", "PushButton2", "cmdPrint",
                              "cmdResume", "cmdInput", "cmdLoadList", "cmdTransfer", "cmdCopy"})
            QTest::newRow(b) << QString::fromLatin1(b);
    }
    void hiddenProcedureButtonRunsItsHandler()
    {
        QFETCH(QString, button);
        frmMain &w = form<frmMain>();
        w.show();
        QVERIFY(!w.control(button)->isVisible());
        QVERIFY(w.hasHandler(button + QStringLiteral("_Action")));
        w.press(button);
        QVERIFY(w.run(button + QStringLiteral("_Action")));
        QVERIFY(existing<frmMain>() == &w);
    }

    void frameHasNoCloseOrZoomBoxAndAFixedSize()
    {
        frmMain &w = form<frmMain>();
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Quorvane Veldrin Rostage Studiary Version 1.0 - Apple Version"));
        const Qt::WindowFlags f = w.windowFlags();
        QVERIFY(!(f & Qt::WindowCloseButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(f & Qt::WindowMinimizeButtonHint);
        w.show();
        QCOMPARE(w.content()->size(), QSize(1277, 765));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        w.resize(1500, 900);
        QCOMPARE(w.content()->size(), QSize(1277, 765));
        QVERIFY(!w.close()); // no close box: the frame cannot close it
        QCOMPARE(existing<frmMain>(), &w);
    }

    void screenshot()
    {
        frmMain &w = form<frmMain>();
        w.show();
        const QImage shot = w.grab().toImage();
        QVERIFY(shot.save(QStringLiteral(STUDY_WINDOW_SCREENSHOT)));
        const QPoint origin = w.content()->mapTo(&w, QPoint(0, 0));
        // Backdrop of the question canvas between the option fields, and of the window.
        QCOMPARE(shot.pixelColor(origin + QPoint(700, 302)), QColor(200, 190, 150));
        QCOMPARE(shot.pixelColor(origin + QPoint(5, 650)), QColor(20, 30, 70));
    }

private:
    QHash<QString, Picture> m_pictures;
    QList<Expected> m_expected;
};

STUDIARY_TEST_MAIN(TestStudyWindow)
#include "test_study_window.moc"
