#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "terminology/frm_terms.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTextEdit>

// A key that a window's menu shows runs its item whatever control of the window
// has the focus: the edit fields' own bindings (on X11 Ctrl+U deletes the line,
// Ctrl+E goes to its end, Ctrl+K cuts the rest, Ctrl+A selects, Ctrl+Z undoes)
// never take it. Every key of every window's menu, pressed with real key events
// in every control of that window that takes the focus, each one shown, enabled
// and editable for the press. The items' handlers are let go for this test: the
// keys reach the items, which is what the table shows; what each item does is
// tested with its window.

using namespace platform;

namespace {

const QString kFieldText = QStringLiteral("alpha beta");

// Every item of the window's menu bar that carries a key, menus within menus too.
QList<QAction *> keyedItems(const Form &w)
{
    QList<QAction *> items;
    const auto *bar = qobject_cast<const QMenuBar *>(w.menuWidget());
    if (!bar)
        return items;
    QList<QAction *> walk = bar->actions();
    while (!walk.isEmpty()) {
        QAction *a = walk.takeFirst();
        if (a->menu())
            walk += a->menu()->actions();
        else if (!a->isSeparator() && !a->shortcut().isEmpty())
            items.append(a);
    }
    return items;
}

// The controls of the window's tables that can take the focus.
QStringList focusableControls(const Form &w)
{
    QStringList names;
    for (const QString &name : w.controlNames()) {
        QWidget *control = w.control(name);
        if (control && control->focusPolicy() != Qt::NoFocus)
            names.append(name);
    }
    return names;
}

// Puts the control where a student can give it the focus and type into it (shown,
// enabled, editable, holding text with the caret inside it), and back as it was.
class Reachable
{
public:
    Reachable(Form &w, QWidget *control) : m_control(control)
    {
        for (QWidget *widget = control; widget && widget != w.content(); widget = widget->parentWidget()) {
            m_chain.append({widget, widget->isVisibleTo(widget->parentWidget()), widget->isEnabled()});
            widget->setEnabled(true);
            widget->setVisible(true);
        }
        m_readOnly = control->property("readOnly");
        if (m_readOnly.isValid())
            control->setProperty("readOnly", false);
        const QSignalBlocker quiet(control); // the window's own filling, as UpdateDisplay fills
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->isEditable()) {
            m_line = combo->lineEdit();
        } else {
            m_line = qobject_cast<QLineEdit *>(control);
            m_edit = qobject_cast<QTextEdit *>(control);
        }
        // What the field shows (a level the field's own check keeps), or some words.
        const QString shown = text();
        const QString words = shown.isEmpty() ? kFieldText : shown;
        if (m_line) {
            const QSignalBlocker quietLine(m_line);
            m_line->setText(words);
            m_line->setCursorPosition(words.size() / 2);
        } else if (m_edit) {
            m_edit->setPlainText(words);
            QTextCursor caret = m_edit->textCursor();
            caret.setPosition(words.size() / 2);
            m_edit->setTextCursor(caret);
        }
    }
    ~Reachable()
    {
        if (m_readOnly.isValid())
            m_control->setProperty("readOnly", m_readOnly);
        for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it) {
            it->widget->setVisible(it->visible);
            it->widget->setEnabled(it->enabled);
        }
    }
    bool holdsText() const { return m_line || m_edit; }
    QString text() const { return m_line ? m_line->text() : m_edit ? m_edit->toPlainText() : QString(); }

private:
    struct State
    {
        QWidget *widget;
        bool visible, enabled;
    };
    QWidget *m_control;
    QList<State> m_chain;
    QVariant m_readOnly;
    QLineEdit *m_line = nullptr;
    QTextEdit *m_edit = nullptr;
};

// A field whose own bindings take every key it is offered, as the edit fields
// take some on each platform (Ctrl+U, Ctrl+E, Ctrl+K on X11).
class TakesEveryKey : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        event->accept();
        return true;
    }
};

} // namespace

class TestMenuKeys : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;
    testing::Doubles m_doubles{};
    QList<Form *> m_windows;

    Form *window(const QString &name) const
    {
        for (Form *w : m_windows)
            if (w->objectName() == name)
                return w;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        testing::ProgramFixture::installPictures();
        m_doubles = m_program.begin();
        m_program.makeProgramFolder(testing::fixtureBank());
        m_windows = {&form<frmContents>(), &testing::openStudyWindow(QStringLiteral("Safety Rules")),
                     &form<frmTerms>()};
        QVERIFY(testing::settle());
        QVERIFY(existing<frmMain>() && existing<frmContents>() && existing<frmTerms>());
        // The keys reach the items; the items' handlers stay out of the table.
        for (Form *w : std::as_const(m_windows))
            for (QAction *item : keyedItems(*w))
                QObject::disconnect(item, &QAction::triggered, w, nullptr);
    }
    void cleanupTestCase() { m_program.end(); }

    void menuKeyRunsItsItemInEveryControl_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("takesEveryKey"); // else the field's own bindings, as built
        int rows = 0;
        for (const Form *w : std::as_const(m_windows)) {
            QStringList keys;
            for (const QAction *item : keyedItems(*w))
                if (!keys.contains(item->shortcut().toString()))
                    keys.append(item->shortcut().toString());
            for (const QString &key : std::as_const(keys))
                for (const QString &control : focusableControls(*w))
                    for (const bool every : {false, true}) {
                        QTest::addRow("%s, %s, %s%s", qPrintable(w->objectName()), qPrintable(key),
                                      qPrintable(control), every ? ", taking every key" : "")
                            << w->objectName() << key << control << every;
                        ++rows;
                    }
        }
        QVERIFY(rows > 0);
    }
    void menuKeyRunsItsItemInEveryControl()
    {
        QFETCH(QString, window);
        QFETCH(QString, key);
        QFETCH(QString, control);
        QFETCH(bool, takesEveryKey);
        Form *w = this->window(window);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The items that show the key, shown and enabled for the press.
        QList<QAction *> items;
        QList<std::pair<bool, bool>> states;
        for (QAction *item : keyedItems(*w))
            if (item->shortcut().toString() == key) {
                items.append(item);
                states.append({item->isVisible(), item->isEnabled()});
                item->setVisible(true);
                item->setEnabled(true);
            }
        const auto restore = qScopeGuard([&] {
            for (int i = 0; i < items.size(); ++i) {
                items[i]->setVisible(states[i].first);
                items[i]->setEnabled(states[i].second);
            }
        });
        QWidget *field = w->control(control);
        QVERIFY(field);
        Reachable reachable(*w, field);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        const QString before = reachable.text();
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (QAction *item : std::as_const(items))
            spies.append(std::make_shared<QSignalSpy>(item, &QAction::triggered));

        TakesEveryKey greedy;
        if (takesEveryKey)
            QApplication::focusWidget()->installEventFilter(&greedy);

        const QKeySequence sequence(key);
        QTest::keyClick(QApplication::focusWidget(), sequence[0].key(), sequence[0].keyboardModifiers());

        // One of the items that show the key ran (Ctrl+A: "Select All" in a text
        // field, the random test elsewhere), once.
        int ran = 0;
        for (const auto &spy : std::as_const(spies))
            ran += spy->size();
        QCOMPARE(ran, 1);
        if (reachable.holdsText())
            QCOMPARE(reachable.text(), before);
    }
};

STUDIARY_TEST_MAIN(TestMenuKeys)
#include "test_menu_keys.moc"
