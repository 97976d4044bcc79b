#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/timer.h"
#include "study/frm_main.h"
#include "support/doubles.h"
#include "support/test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

using namespace platform;

namespace {

// The text size of a control declared with size 0.
constexpr int kStandardPixelSize = platform::kSystemPixelSize;
// Controls of the first three groups, created before these.
constexpr int kEarlierControls = 150;

QList<QStringList> readTsv(const char *path, int columns)
{
    QList<QStringList> rows;
    QFile f(QString::fromUtf8(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() == columns)
            rows.append(cells);
    }
    return rows;
}

// One control of the last two groups, as listed in the data file.
struct Expected
{
    QString name, kind;
    QRect rect;
    QString parent;
    int tab = -1;
    QString text;
    bool visible = true, enabled = true, readOnly = false, bold = false;
    int size = 0;
    QRgb textColor = 0, backColor = 0;
    QString align, help;
    bool isDefault = false;
    QString events;
    int period = 0;
    QString mode, picture;
};

QList<Expected> loadControls()
{
    QList<Expected> list;
    for (const QStringList &c : readTsv(STUDY_WINDOW_GROUPS4TO5_TSV, 23)) {
        Expected e;
        e.name = c[0];
        e.kind = c[1];
        e.rect = QRect(c[2].toInt(), c[3].toInt(), c[4].toInt(), c[5].toInt());
        e.parent = c[6];
        e.tab = c[7].toInt();
        e.text = c[8];
        e.visible = c[9] == QLatin1String("1");
        e.enabled = c[10] == QLatin1String("1");
        e.readOnly = c[11] == QLatin1String("1");
        e.bold = c[12] == QLatin1String("1");
        e.size = c[13].toInt();
        e.textColor = c[14].toUInt(nullptr, 16);
        e.backColor = c[15].toUInt(nullptr, 16);
        e.align = c[16];
        e.help = c[17];
        e.isDefault = c[18] == QLatin1String("1");
        e.events = c[19];
        e.period = c[20].toInt();
        e.mode = c[21];
        e.picture = c[22];
        list.append(e);
    }
    return list;
}

// One entry of the menu bar: a menu title (no menu), a separator, or an item
// bound to a program handler, the quit action or standard editing.
struct MenuEntry
{
    QString name, menu, text, shortcut, handler;
};

QList<MenuEntry> loadMenu()
{
    QList<MenuEntry> list;
    for (const QStringList &c : readTsv(STUDY_WINDOW_MENU_TSV, 5))
        list.append({c[0], c[1], c[2], c[3], c[4]});
    return list;
}

bool kindMatches(QObject *o, const QString &kind)
{
    if (kind == QLatin1String("PushButton"))
        return qobject_cast<QPushButton *>(o);
    if (kind == QLatin1String("EditField"))
        return qobject_cast<QLineEdit *>(o);
    if (kind == QLatin1String("Label"))
        return qobject_cast<QLabel *>(o);
    if (kind == QLatin1String("GroupBox"))
        return qobject_cast<QGroupBox *>(o);
    if (kind == QLatin1String("CheckBox"))
        return qobject_cast<QCheckBox *>(o);
    if (kind == QLatin1String("Canvas"))
        return qobject_cast<Canvas *>(o);
    if (kind == QLatin1String("Rectangle"))
        return qobject_cast<ColorRect *>(o);
    if (kind == QLatin1String("ComboBox"))
        return qobject_cast<ComboBox *>(o);
    if (kind == QLatin1String("ListBox"))
        return qobject_cast<ListBox *>(o);
    if (kind == QLatin1String("Timer"))
        return qobject_cast<Timer *>(o);
    return false;
}

QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("Center");
    if (a & Qt::AlignRight)
        return QStringLiteral("Right");
    return QStringLiteral("Left");
}

QString modeName(TimerMode m)
{
    switch (m) {
    case TimerMode::Off:
        return QStringLiteral("Off");
    case TimerMode::Single:
        return QStringLiteral("Single");
    case TimerMode::Multiple:
        return QStringLiteral("Multiple");
    }
    return {};
}

} // namespace

class TestStudyWindowMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::installDoubles();
        setPictureSource([this](const QString &name) {
            auto &p = m_pictures[name];
            if (!p)
                p = std::make_shared<const QPixmap>(4, 4);
            return p;
        });
        m_controls = loadControls();
        m_menu = loadMenu();
        QCOMPARE(m_controls.size(), 63);
        QCOMPARE(m_menu.size(), 59);
    }
    void cleanup()
    {
        Registry::closeAll();
        testing::settle();
    }

    void everyBindingFindsItsHandler()
    {
        frmMain &w = form<frmMain>();
        QCOMPARE(w.unboundHandlers(), QStringList());
    }

    void lastGroupsFollowTheFirstThreeInDeclaredOrder()
    {
        frmMain &w = form<frmMain>();
        QStringList expected;
        for (const Expected &e : std::as_const(m_controls))
            expected << e.name;
        QCOMPARE(w.controlNames().size(), kEarlierControls + expected.size());
        QCOMPARE(w.controlNames().mid(kEarlierControls), expected);
    }

    void controlStandsAsDeclared_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_controls.size(); ++i)
            QTest::newRow(qPrintable(m_controls[i].name)) << i;
    }
    void controlStandsAsDeclared()
    {
        QFETCH(int, row);
        const Expected &e = m_controls[row];
        frmMain &w = form<frmMain>();
        const ControlDecl *d = w.declaration(e.name);
        QVERIFY(d);
        QCOMPARE(QString::fromLatin1(d->events), e.events);
        for (const QString &event : e.events.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(w.hasHandler(e.name + QLatin1Char('_') + event), qPrintable(event));

        if (e.kind == QLatin1String("Timer")) {
            Timer *t = w.timer(e.name);
            QVERIFY(t);
            QCOMPARE(t->period(), e.period);
            QCOMPARE(modeName(t->mode()), e.mode);
            QVERIFY(!t->isArmed());
            return;
        }

        QWidget *c = w.control(e.name);
        QVERIFY(c);
        QVERIFY2(kindMatches(c, e.kind), c->metaObject()->className());
        const QString parent = c->parentWidget() == w.content() ? QString() : c->parentWidget()->objectName();
        QCOMPARE(parent, e.parent);
        QCOMPARE(QRect(c->mapTo(w.content(), QPoint(0, 0)), c->size()), e.rect);
        QCOMPARE(d->tab, e.tab);
        QCOMPARE(w.text(e.name), e.text);
        QCOMPARE(w.ownVisible(e.name), e.visible);
        QCOMPARE(c->isEnabled(), e.enabled);
        QCOMPARE(c->font().bold(), e.bold);
        QCOMPARE(c->font().pixelSize(), e.size ? e.size : kStandardPixelSize);
        QCOMPARE(c->toolTip(), e.help);

        if (auto *edit = qobject_cast<QLineEdit *>(c)) {
            QCOMPARE(edit->isReadOnly(), e.readOnly);
            QCOMPARE(edit->palette().color(QPalette::Text).rgb(), e.textColor | 0xFF000000);
            QCOMPARE(edit->palette().color(QPalette::Base).rgb(), e.backColor | 0xFF000000);
            QCOMPARE(alignName(edit->alignment()), e.align == QLatin1String("Default") ? "Left" : e.align);
        }
        if (auto *label = qobject_cast<QLabel *>(c)) {
            QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), e.textColor | 0xFF000000);
            QCOMPARE(alignName(label->alignment()), e.align == QLatin1String("Default") ? "Left" : e.align);
        }
        if (auto *button = qobject_cast<QPushButton *>(c))
            QCOMPARE(button->isDefault(), e.isDefault);
        if (auto *check = qobject_cast<QCheckBox *>(c))
            QVERIFY(!check->isChecked());
        if (auto *rect = qobject_cast<ColorRect *>(c))
            QCOMPARE(rect->fillColor().rgb(), e.backColor | 0xFF000000);
        if (auto *canvas = qobject_cast<Canvas *>(c)) {
            const auto expected = e.picture.isEmpty() ? nullptr : m_pictures.value(e.picture);
            QCOMPARE(canvas->backdrop(), expected);
        }
    }

    // A panel opens above the question area and shows only its children that
    // are flagged shown.
    void panelOpensOverQuestionArea_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("shownChild");
        QTest::addColumn<QString>("hiddenChild");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("type-face panel") << "canFont"
                                         << "txtFont"
                                         << "txtColor" << QPoint(700, 107);
        QTest::newRow("saved-session panel") << "CanRecall"
                                             << "txtChapter2"
                                             << "cmdOldLoad" << QPoint(300, 125);
    }
    void panelOpensOverQuestionArea()
    {
        QFETCH(QString, panel);
        QFETCH(QString, shownChild);
        QFETCH(QString, hiddenChild);
        QFETCH(QPoint, at);
        frmMain &w = form<frmMain>();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ownVisible(shownChild));
        QVERIFY(!w.control(shownChild)->isVisible());

        w.setControlVisible(panel, true);
        QVERIFY(w.control(shownChild)->isVisible());
        QVERIFY(!w.control(hiddenChild)->isVisible());
        QCOMPARE(w.content()->childAt(at), w.control(shownChild));
    }

    void answerFieldTakesOneCharacterWhenEditable()
    {
        frmMain &w = form<frmMain>();
        auto *answer = w.ctl<QLineEdit>(u"txtAnswer");
        answer->setReadOnly(false);
        QTest::keyClicks(answer, QStringLiteral("CD"));
        QCOMPARE(answer->text(), QStringLiteral("C"));
    }

    void sessionListHasFiveFixedColumnsUnderAnEmptyHeading()
    {
        frmMain &w = form<frmMain>();
        auto *list = w.ctl<ListBox>(u"List2");
        QCOMPARE(list->columnCount(), 5);
        QVERIFY(!list->isHeaderHidden());
        const int widths[] = {30, 75, 200, 340, 600};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(list->columnWidth(i), widths[i]);
            QCOMPARE(list->headerItem()->text(i), QString());
            QCOMPARE(list->header()->sectionResizeMode(i), QHeaderView::Fixed);
        }
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void typefaceListOffersNoCompletion()
    {
        frmMain &w = form<frmMain>();
        auto *faces = w.ctl<QComboBox>(u"cmb2");
        QVERIFY(faces->isEditable());
        QVERIFY(!faces->completer());
    }

    void menuEntryStandsAsBuilt_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_menu.size(); ++i)
            QTest::newRow(qPrintable(m_menu[i].name)) << i;
    }
    void menuEntryStandsAsBuilt()
    {
        QFETCH(int, row);
        const MenuEntry &e = m_menu[row];
        frmMain &w = form<frmMain>();
        QAction *a = w.menuItem(e.name);
        QVERIFY(a);
        QCOMPARE(a->objectName(), e.name);
        QCOMPARE(a->isSeparator(), e.handler == QLatin1String("separator"));
        if (!a->isSeparator())
            QCOMPARE(a->text(), e.text);
        QCOMPARE(a->shortcut(), QKeySequence(e.shortcut));
        QVERIFY(a->isVisible());
        QVERIFY(a->isEnabled());
        QVERIFY(!a->isChecked());

        if (e.menu.isEmpty()) {
            QVERIFY(a->menu());
            QVERIFY(w.menuBar()->actions().contains(a));
            return;
        }
        auto *menu = w.menuBar()->findChild<QMenu *>(e.menu);
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(a));

        const QString handler = QLatin1Char('_') + e.name + QStringLiteral("_Action");
        const bool bound = e.handler != QLatin1String("separator");
        QCOMPARE(w.hasHandler(handler), bound);
        // A bound item is wired to the window, which runs the handler by name.
        QCOMPARE(QObject::disconnect(a, &QAction::triggered, &w, nullptr), bound);
    }

    void menusHoldTheirEntriesInOrder()
    {
        frmMain &w = form<frmMain>();
        QStringList titles;
        QMap<QString, QStringList> entries;
        for (const MenuEntry &e : std::as_const(m_menu)) {
            if (e.menu.isEmpty())
                titles << e.name;
            else
                entries[e.menu] << e.name;
        }
        QStringList barTitles;
        for (QAction *a : w.menuBar()->actions())
            barTitles << a->objectName();
        QCOMPARE(barTitles, titles);
        for (const QString &title : std::as_const(titles)) {
            QStringList names;
            for (QAction *a : w.menuItem(title)->menu()->actions())
                names << a->objectName();
            QCOMPARE(names, entries.value(title));
        }
    }

    void handlerWithoutItemIsRegistered()
    {
        frmMain &w = form<frmMain>();
        QVERIFY(w.hasHandler(QStringLiteral("_Untitled1_Action")));
        QVERIFY(!w.menuItem(u"Untitled1"));
    }

    // Ctrl+A selects the text of a focused text field, and anywhere else in the
    // window runs the whole-bank random test.
    void ctrlASelectsInFieldsAndElsewhereRunsRandomTest_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selects");
        QTest::newRow("line edit") << "CanRecall"
                                   << "txtChapter2" << true;
        QTest::newRow("read-only line edit") << "CanRecall"
                                             << "txtID" << true;
        QTest::newRow("editable combo box") << "canFont"
                                            << "cmb2" << true;
        QTest::newRow("question field") << ""
                                        << "txtQuestion" << true;
        QTest::newRow("push button") << ""
                                     << "cmdFirst" << false;
        QTest::newRow("check box") << ""
                                   << "chkSpeak" << false;
    }
    void ctrlASelectsInFieldsAndElsewhereRunsRandomTest()
    {
        QFETCH(QString, panel);
        QFETCH(QString, focus);
        QFETCH(bool, selects);
        frmMain &w = form<frmMain>();
        if (!panel.isEmpty())
            w.setControlVisible(panel, true);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QWidget *target = w.control(focus);
        QVERIFY(target);
        w.setText(focus, QStringLiteral("some text"));
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);

        QSignalSpy randomAll(w.menuItem(u"RandomAll"), &QAction::triggered);
        QSignalSpy selectAll(w.menuItem(u"EditSelectAll"), &QAction::triggered);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);

        QCOMPARE(randomAll.size(), selects ? 0 : 1);
        QCOMPARE(selectAll.size(), 0);
        if (!selects)
            return;
        QString selected;
        if (auto *combo = qobject_cast<QComboBox *>(target))
            selected = combo->lineEdit()->selectedText();
        else if (auto *line = qobject_cast<QLineEdit *>(target))
            selected = line->selectedText();
        else if (auto *text = qobject_cast<QTextEdit *>(target))
            selected = text->textCursor().selectedText();
        QCOMPARE(selected, QStringLiteral("some text"));
        QCOMPARE(w.text(focus), QStringLiteral("some text"));
    }

    // The standard editing items act on the focused field; a read-only field
    // only lets its text be selected and copied.
    void standardEditingActsOnFocusedField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("clipboardBefore");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("clipboardAfter");
        // The field holds "alpha beta" with "beta" selected.
        QTest::newRow("cut") << "txtChapter2"
                             << "EditCut"
                             << "x"
                             << "alpha "
                             << "beta";
        QTest::newRow("copy") << "txtChapter2"
                              << "EditCopy"
                              << "x"
                              << "alpha beta"
                              << "beta";
        QTest::newRow("paste") << "txtChapter2"
                               << "EditPaste"
                               << "gamma"
                               << "alpha gamma"
                               << "gamma";
        QTest::newRow("delete") << "txtChapter2"
                                << "EditClear"
                                << "x"
                                << "alpha "
                                << "x";
        QTest::newRow("cut read-only") << "txtID"
                                       << "EditCut"
                                       << "x"
                                       << "alpha beta"
                                       << "x";
        QTest::newRow("paste read-only") << "txtID"
                                         << "EditPaste"
                                         << "gamma"
                                         << "alpha beta"
                                         << "gamma";
        QTest::newRow("copy read-only") << "txtID"
                                        << "EditCopy"
                                        << "x"
                                        << "alpha beta"
                                        << "beta";
    }
    void standardEditingActsOnFocusedField()
    {
        QFETCH(QString, field);
        QFETCH(QString, item);
        QFETCH(QString, clipboardBefore);
        QFETCH(QString, textAfter);
        QFETCH(QString, clipboardAfter);
        frmMain &w = form<frmMain>();
        w.setControlVisible(u"CanRecall", true);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *edit = w.ctl<QLineEdit>(field);
        edit->setText(QStringLiteral("alpha beta"));
        edit->setSelection(6, 4);
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QApplication::clipboard()->setText(clipboardBefore);

        w.menuItem(item)->trigger();

        QCOMPARE(edit->text(), textAfter);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    }

    void selectAllAndUndoFromTheMenu()
    {
        frmMain &w = form<frmMain>();
        w.setControlVisible(u"CanRecall", true);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *edit = w.ctl<QLineEdit>(u"txtChapter2");
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, QStringLiteral("abc"));

        w.menuItem(u"EditSelectAll")->trigger();
        QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
        w.menuItem(u"EditUndo")->trigger();
        QCOMPARE(edit->text(), QString());
    }

    // Runs last: leaving the event loop marks the application as quitting.
    void quitLeavesTheEventLoopWithoutClosingTheWindow()
    {
        frmMain &w = form<frmMain>();
        w.show();
        QEventLoop loop;
        QTimer::singleShot(0, w.menuItem(u"FileQuit"), &QAction::trigger);
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(existing<frmMain>(), &w);
        QVERIFY(w.isVisible());
    }

private:
    QList<Expected> m_controls;
    QList<MenuEntry> m_menu;
    QHash<QString, Picture> m_pictures;
};

STUDIARY_TEST_MAIN(TestStudyWindowMenu)
#include "test_study_window_menu.moc"
