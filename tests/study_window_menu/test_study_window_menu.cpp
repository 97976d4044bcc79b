/*
 * Checks that the built study window matches its declared menu bar, and checks several of its
 * controls. loadMenu turns the static menu declarations into MenuEntry rows once, in initTestCase.
 * The data-driven cases then compare each QAction's object name, text, shortcut, parent menu and
 * handler binding, and the order of titles and items, against those rows. Other cases press Ctrl+A
 * or trigger the Edit and Quit items on a focused control and watch the signals, selection, text
 * and clipboard. cleanup closes every registered window and must settle, so no window from one
 * case is left over for the next.
 */
#include "app/application.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "study/window/layout.h"
#include "support/declared_controls.h"
#include "support/doubles.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QAction>
#include <QClipboard>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

using namespace platform;

namespace {

// One entry of the menu bar as declared: a menu title (no menu), a separator
// (the text "-"), or an item bound to a handler.
struct MenuEntry
{
    // name is the action's object name, and menu is the object name of its parent menu, empty for
    // a title that sits on the menu bar. shortcut is a string that QKeySequence parses.
    QString name, menu, text, shortcut;
    bool separator = false;
};

// Reads names, parents and shortcuts as Latin-1 and the text as UTF-8. An entry is a separator
// only when its text is exactly "-", compared with qstrcmp.
QList<MenuEntry> loadMenu()
{
    QList<MenuEntry> list;
    for (const MenuDecl &m : studywindow::MenuBar2)
        list.append({QString::fromLatin1(m.name), QString::fromLatin1(m.parent), QString::fromUtf8(m.text),
                     QString::fromLatin1(m.shortcut), qstrcmp(m.text, "-") == 0});
    return list;
}

} // namespace

class TestStudyWindowMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::installDoubles();
        // Every picture the window asks for resolves to a blank 4×4 pixmap, made on the first
        // request for a name and cached in m_pictures, so later requests for that name return the
        // same shared object.
        setPictureSource([this](const QString &name) {
            auto &p = m_pictures[name];
            if (!p)
                p = std::make_shared<const QPixmap>(4, 4);
            return p;
        });
        m_menu = loadMenu();
        // Pins the declaration list at 59 entries. An entry added or removed then fails here
        // first, instead of only changing the rows of menuEntryStandsAsBuilt.
        QCOMPARE(m_menu.size(), 59);
    }
    void cleanup()
    {
        // Runs after every case; if settle reports failure, the case fails in cleanup.
        Registry::closeAll();
        QVERIFY(testing::settle());
    }

    void everyBindingFindsItsHandler()
    {
        frmMain &w = formUnopened<frmMain>();
        // An empty list means every declared binding resolved to a handler on the window.
        QCOMPARE(w.unboundHandlers(), QStringList());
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
        frmMain &w = formUnopened<frmMain>();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The child's own flag is already set, yet it is not visible while its panel is hidden, so
        // showing the panel alone must make it appear.
        QVERIFY(w.ownVisible(shownChild));
        QVERIFY(!w.control(shownChild)->isVisible());

        w.setControlVisible(panel, true);
        QVERIFY(w.control(shownChild)->isVisible());
        QVERIFY(!w.control(hiddenChild)->isVisible());
        // The point is in content coordinates; finding the shown child there, rather than a
        // question-area control, means the panel lies on top.
        QCOMPARE(w.content()->childAt(at), w.control(shownChild));
    }

    void answerFieldTakesOneCharacterWhenEditable()
    {
        frmMain &w = formUnopened<frmMain>();
        auto *answer = w.ctl<QLineEdit>(u"txtAnswer");
        answer->setReadOnly(false);
        // Two keys typed, one kept, so the editable field holds at most one character.
        QTest::keyClicks(answer, QStringLiteral("CD"));
        QCOMPARE(answer->text(), QStringLiteral("C"));
    }

    void sessionListHasFiveFixedColumnsUnderAnEmptyHeading()
    {
        frmMain &w = formUnopened<frmMain>();
        auto *list = w.ctl<ListBox>(u"List2");
        QCOMPARE(list->columnCount(), 5);
        QVERIFY(!list->isHeaderHidden());
        // The expected widths of the five columns, left to right. With Fixed resize mode and the
        // horizontal scroll bar always off, these widths are what the list shows.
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
        frmMain &w = formUnopened<frmMain>();
        auto *faces = w.ctl<QComboBox>(u"cmb2");
        QVERIFY(faces->isEditable());
        // Editable, but with no completer, so a typed prefix of a face name is not completed.
        QVERIFY(!faces->completer());
    }

    void menuEntryStandsAsBuilt_data()
    {
        QTest::addColumn<int>("row");
        // One row per declared entry, named after its object name, so a failing row names the
        // entry.
        for (int i = 0; i < m_menu.size(); ++i)
            QTest::newRow(qPrintable(m_menu[i].name)) << i;
    }
    void menuEntryStandsAsBuilt()
    {
        QFETCH(int, row);
        const MenuEntry &e = m_menu[row];
        frmMain &w = formUnopened<frmMain>();
        QAction *a = w.menuItem(e.name);
        QVERIFY(a);
        QCOMPARE(a->objectName(), e.name);
        // The text of a separator is not checked; every other action must carry the declared text
        // exactly.
        QCOMPARE(a->isSeparator(), e.separator);
        if (!a->isSeparator())
            QCOMPARE(a->text(), e.text);
        // An empty declared shortcut gives an empty QKeySequence, so an entry declared without one
        // must have none.
        QCOMPARE(a->shortcut(), QKeySequence(e.shortcut));
        QVERIFY(a->isVisible());
        QVERIFY(a->isEnabled());
        QVERIFY(!a->isChecked());

        // An entry with no parent is a menu title: its action owns a QMenu and sits directly on
        // the menu bar, and no handler is checked for it.
        if (e.menu.isEmpty()) {
            QVERIFY(a->menu());
            QVERIFY(w.menuBar()->actions().contains(a));
            return;
        }
        // The parent menu is looked up by object name among all descendants of the menu bar.
        auto *menu = w.menuBar()->findChild<QMenu *>(e.menu);
        QVERIFY(menu);
        QVERIFY(menu->actions().contains(a));

        // The handler name is '_' + name + "_Action", e.g. EditCut gives "_EditCut_Action". A
        // handler must exist exactly when the entry is not a separator.
        const QString handler = QLatin1Char('_') + e.name + QStringLiteral("_Action");
        const bool bound = !e.separator;
        QCOMPARE(w.hasHandler(handler), bound);
        // A bound item is wired to the window, which runs the handler by name.
        QCOMPARE(QObject::disconnect(a, &QAction::triggered, &w, nullptr), bound);
    }

    void menusHoldTheirEntriesInOrder()
    {
        frmMain &w = formUnopened<frmMain>();
        QStringList titles;
        QMap<QString, QStringList> entries;
        // Titles are the entries without a parent. Every other entry is appended to its parent's
        // list in declaration order, so the expected order is the order of the declarations.
        for (const MenuEntry &e : std::as_const(m_menu)) {
            if (e.menu.isEmpty())
                titles << e.name;
            else
                entries[e.menu] << e.name;
        }
        QStringList barTitles;
        for (QAction *a : w.menuBar()->actions())
            barTitles << a->objectName();
        // The bar's actions, read left to right, must be exactly the titles in declared order.
        QCOMPARE(barTitles, titles);
        for (const QString &title : std::as_const(titles)) {
            QStringList names;
            for (QAction *a : w.menuItem(title)->menu()->actions())
                names << a->objectName();
            // Separators count too: each menu's actions, compared by object name, must equal its
            // declared entries in order.
            QCOMPARE(names, entries.value(title));
        }
    }

    void handlerWithoutItemIsRegistered()
    {
        frmMain &w = formUnopened<frmMain>();
        // "_Untitled1_Action" is registered although no Untitled1 action exists, so a handler can
        // exist without a menu item.
        QVERIFY(w.hasHandler(QStringLiteral("_Untitled1_Action")));
        QVERIFY(!w.menuItem(u"Untitled1"));
    }

    // Ctrl+A runs "Select All" on a focused text field, and anywhere else in the
    // window the whole-bank random test.
    void ctrlASelectsInFieldsAndElsewhereRunsRandomTest_data()
    {
        // panel names a panel to show first, or is empty for a control outside any panel. selects
        // is true when Ctrl+A must run Select All and false when it must run RandomAll; a
        // read-only line edit still selects.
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
        frmMain &w = formUnopened<frmMain>();
        if (!panel.isEmpty())
            w.setControlVisible(panel, true);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QWidget *target = w.control(focus);
        QVERIFY(target);
        // Text is set before focusing, so there is something to select; the check below then
        // requires all of it to be selected.
        w.setText(focus, QStringLiteral("some text"));
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);

        // Spies on both actions show which one the single key press reached: exactly one of the
        // two counts is 1.
        QSignalSpy randomAll(w.menuItem(u"RandomAll"), &QAction::triggered);
        QSignalSpy selectAll(w.menuItem(u"EditSelectAll"), &QAction::triggered);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);

        QCOMPARE(randomAll.size(), selects ? 0 : 1);
        QCOMPARE(selectAll.size(), selects ? 1 : 0);
        if (!selects)
            return;
        QString selected;
        // Each kind of field exposes its selection differently: a combo box through its line edit,
        // a QTextEdit through its text cursor.
        if (auto *combo = qobject_cast<QComboBox *>(target))
            selected = combo->lineEdit()->selectedText();
        else if (auto *line = qobject_cast<QLineEdit *>(target))
            selected = line->selectedText();
        else if (auto *text = qobject_cast<QTextEdit *>(target))
            selected = text->textCursor().selectedText();
        QCOMPARE(selected, QStringLiteral("some text"));
        // Selecting all must leave the field's text unchanged.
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
        // clipboardBefore is put on the clipboard just before the item runs. Delete removes the
        // selection and leaves the clipboard alone. On the read-only field, Cut and Paste change
        // neither the text nor the clipboard, while Copy still copies "beta".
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
        frmMain &w = formUnopened<frmMain>();
        w.setControlVisible(u"CanRecall", true);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *edit = w.ctl<QLineEdit>(field);
        edit->setText(QStringLiteral("alpha beta"));
        // Start 6 and length 4 select "beta" in "alpha beta".
        edit->setSelection(6, 4);
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // The clipboard is set last, after focus, so it holds clipboardBefore when the item runs.
        QApplication::clipboard()->setText(clipboardBefore);

        // The action is triggered directly, not by a key, so only its handler acting on the
        // focused field is checked.
        w.menuItem(item)->trigger();

        QCOMPARE(edit->text(), textAfter);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    }

    void selectAllAndUndoFromTheMenu()
    {
        frmMain &w = formUnopened<frmMain>();
        w.setControlVisible(u"CanRecall", true);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *edit = w.ctl<QLineEdit>(u"txtChapter2");
        edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // The text is typed as key events, not set with setText, which clears a QLineEdit's undo
        // history, so Undo has typing to revert.
        QTest::keyClicks(edit, QStringLiteral("abc"));

        w.menuItem(u"EditSelectAll")->trigger();
        QCOMPARE(edit->selectedText(), QStringLiteral("abc"));
        w.menuItem(u"EditUndo")->trigger();
        // Select All is not recorded as an undo step, so one Undo removes the typed "abc" and
        // leaves the field empty.
        QCOMPARE(edit->text(), QString());
    }

    void quitEndsTheProgram()
    {
        QList<int> quits;
        // A recorder replaces the quit action, so Quit records its exit code instead of ending the
        // test program.
        app::setQuitAction([&quits](int code) { quits.append(code); });
        formUnopened<frmMain>().menuItem(u"FileQuit")->trigger();
        // The action is reset before the comparison, so a failing QCOMPARE, which returns early,
        // cannot leave the recorder installed.
        app::setQuitAction({});
        QCOMPARE(quits, QList<int>{0});
    }

private:
    // Filled once in initTestCase and read by the data functions and the menu checks of every
    // case.
    QList<MenuEntry> m_menu;
    // The cache behind the picture source, one pixmap per requested name.
    QHash<QString, Picture> m_pictures;
};

STUDIARY_TEST_MAIN(TestStudyWindowMenu)
#include "test_study_window_menu.moc"
