#include "fixture.h"

#include "bank/bank.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/diruz_ereziru_interface_wnd.h"
#include "speller/ui/spell_check_owner.h"
#include "study/frm_main.h"
#include "support/other_writer.h"
#include "support/settle.h"
#include "support/speller_window_test.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>

// Every way a question field's text can change, in each lock state: in an
// unlocked question (and a new one) it is typing that waits to be stored; in a
// locked one it is refused.

using namespace platform;

namespace {

const QString kShown = QStringLiteral("the cta sat"); // "cta" is the one misspelled word
const QString kNotStored =
    QStringLiteral("The question on screen is not stored yet.  Leave without storing it?");

// The dictionary of the speller's tests, enough to offer "cat" for "cta".
const QStringList kWords{"the", "cat", "sat", "on", "mat", "a", "dog"};

// A right click on the field at character pos, as the window system delivers it,
// and a click on the menu item choice.
void chooseFromContextMenu(DiruzEreziruEF *field, int pos, const QString &choice)
{
    QTextCursor c(field->document());
    c.setPosition(pos);
    const QPoint at = field->cursorRect(c).center() + QPoint(1, 0);
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions()) {
            if (a->property("choice").toString() == choice) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        }
        menu->close();
    });
    QTest::mousePress(field->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->viewport()->mapToGlobal(at));
    QApplication::sendEvent(field->viewport(), &event);
    QTest::mouseRelease(field->viewport(), Qt::RightButton, {}, at);
}

void commitInputMethod(QWidget *field, const QString &text)
{
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

} // namespace

class TestFieldEdits : public testing::SpellerWindowTest
{
    Q_OBJECT

    // The study window on Ohm's Law in state ("Locked", "Unlocked" or "New"), its
    // dictionary open, the question field showing kShown as the window shows a text.
    frmMain &open(const QString &state)
    {
        m_program.makeProgramFolder(bankgen::sampleBank());
        const QString dictionary = speller_fixture::baseDictPath(m_program.folder());
        speller_fixture::writeDictionary(dictionary, kWords);
        DiruzEreziru::DiruzEreziru_initialize(dictionary, m_program.folder());
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
        if (state != QLatin1String("Locked"))
            w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        if (state == QLatin1String("New"))
            QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        w.setText(u"txtQuestion", kShown);
        return w;
    }

    static void click(frmMain &w, const char16_t *button)
    {
        QTest::mouseClick(w.control(button), Qt::LeftButton);
    }
    static bool pressable(const frmMain &w, const char16_t *button)
    {
        const QWidget *b = w.control(button);
        return b && b->isVisibleTo(&w) && b->isEnabled();
    }
    static bool canMoveOrLeave(const frmMain &w)
    {
        for (auto b : {u"cmdFirst", u"cmdPrevious", u"cmdNext", u"cmdLast", u"cmdExit"})
            if (pressable(w, b))
                return true;
        return false;
    }

    // Changes the text of the field by way.
    void change(frmMain &w, const QString &way, const QString &fieldName)
    {
        QWidget *field = w.control(fieldName);
        auto *marked = qobject_cast<DiruzEreziruEF *>(field);
        if (way == QLatin1String("key")) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QStringLiteral("x"));
        } else if (way == QLatin1String("dialog Replace")) {
            w.menuItem(u"SpellCheck")->trigger();
            auto *dialog = existing<DiruzEreziruInterfaceWnd>();
            QVERIFY(dialog);
            QCOMPARE(dialog->text(u"theWordEF"), QStringLiteral("cta"));
            QTest::keyClicks(dialog->control(u"replacementEF"), QStringLiteral("cat"));
            QTest::mouseClick(dialog->control(u"replaceBtn"), Qt::LeftButton);
            QTest::mouseClick(dialog->control(u"cancelBtn"), Qt::LeftButton);
            QVERIFY(testing::settle());
            QVERIFY(!existing<DiruzEreziruInterfaceWnd>());
        } else if (way == QLatin1String("menu suggestion")) {
            chooseFromContextMenu(marked, 5, QStringLiteral("cat"));
        } else if (way == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral(" pasted"));
            marked->moveCursor(QTextCursor::End);
            marked->paste();
        } else if (way == QLatin1String("drop")) {
            // Dragged over the start of the text and let go there.
            QMimeData dragged;
            dragged.setText(QStringLiteral("dropped "));
            const QPoint at = marked->cursorRect(QTextCursor(marked->document())).center();
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(marked->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(marked->viewport(), &move);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(marked->viewport(), &drop);
        } else if (way == QLatin1String("undo")) {
            marked->undo();
        } else if (way == QLatin1String("input method")) {
            // Over the whole text, as a composition that replaces a selection.
            if (auto *line = qobject_cast<QLineEdit *>(field))
                line->selectAll();
            else
                marked->moveCursor(QTextCursor::End);
            commitInputMethod(field, QStringLiteral("a"));
        }
    }

private slots:
    // Each way a field changes, in each lock state, then a click on the state
    // label, a move and Exit.
    void everyChangeIsAnEdit_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("changed"); // the field's text after the change
        const QList<QStringList> ways = {
            {"key", "txtQuestion", "the cta satx"},
            {"dialog Replace", "txtQuestion", "the cat sat"},
            {"menu suggestion", "txtQuestion", "the cat sat"},
            {"paste", "txtQuestion", "the cta sat pasted"},
            {"drop", "txtQuestion", "dropped the cta sat"},
            {"input method", "txtQuestion", "the cta sata"},
            {"input method", "txtAnswer", "a"},
        };
        for (const QString state : {"Unlocked", "New", "Locked"})
            for (const QStringList &w : ways)
                QTest::addRow("%s into %s, %s", qPrintable(w[0]), qPrintable(w[1]), qPrintable(state))
                    << w[0] << w[1] << state << w[2];
    }
    void everyChangeIsAnEdit()
    {
        QFETCH(QString, way);
        QFETCH(QString, field);
        QFETCH(QString, state);
        QFETCH(QString, changed);
        frmMain &w = open(state);
        const QString before = w.text(field);
        change(w, way, field);
        if (QTest::currentTestFailed())
            return;

        if (state == QLatin1String("Locked")) {
            // Nothing changes a field the student cannot store; the speller and a
            // paste or a drop say so.
            QVERIFY(testing::settle());
            QCOMPARE(w.text(field), before);
            const bool speller =
                way.startsWith(QLatin1String("dialog")) || way.startsWith(QLatin1String("menu"));
            const bool pasted = way == QLatin1String("paste") || way == QLatin1String("drop");
            QCOMPARE(m_doubles.dialogs->notices,
                     speller  ? QStringList{DiruzEreziruCheck::kLockedText}
                     : pasted ? QStringList{"The text was not pasted: the question is locked.  Unlock the "
                                            "questions to change it."}
                              : QStringList());
            QVERIFY(!w.setMayNotMove());
            QVERIFY(!pressable(w, u"cmdSave2"));
            click(w, u"cmdNext");
            QCOMPARE(w.text(u"txtSet"), QStringLiteral("2"));
            click(w, u"cmdExit");
            QVERIFY(m_doubles.dialogs->confirms.isEmpty());
            QVERIFY(testing::settle());
            QVERIFY(!existing<frmMain>());
            return;
        }

        QCOMPARE(w.text(field), changed);
        QVERIFY(w.setMayNotMove());
        const bool isNew = state == QLatin1String("New");
        QCOMPARE(w.storedEditPending(), !isNew);
        // The button that stores it is offered, and nothing else moves on.
        QVERIFY(pressable(w, isNew ? u"cmdSave" : u"cmdSave2"));
        QVERIFY(!pressable(w, isNew ? u"cmdSave2" : u"cmdSave"));
        QVERIFY(!canMoveOrLeave(w));
        QVERIFY(!w.isControlEnabled(u"cmdNew") && !w.isControlEnabled(u"cmdDelete"));

        // A click on the state label locks an unlocked question (New ignores it): the
        // change stays on screen, still waiting, still held.
        click(w, u"lblState");
        QCOMPARE(w.text(u"lblState"), isNew ? QStringLiteral("New") : QStringLiteral("Locked"));
        QCOMPARE(w.text(field), changed);
        QVERIFY(w.setMayNotMove());
        QVERIFY(pressable(w, isNew ? u"cmdSave" : u"cmdSave2"));
        click(w, u"cmdLast");
        click(w, u"cmdExit");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QCOMPARE(existing<frmMain>(), &w);

        // Exit pressed all the same asks first; No stays.
        w.press(u"cmdExit");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{kNotStored});
        QCOMPARE(existing<frmMain>(), &w);
        QCOMPARE(w.text(field), changed);

        if (!isNew) {
            click(w, u"cmdSave2");
            const QString column =
                field == QLatin1String("txtAnswer") ? QStringLiteral("Answer") : QStringLiteral("Question");
            QCOMPARE(m_program.cell(QStringLiteral("select %1 from Questions where ID = 5").arg(column)),
                     changed.trimmed());
            QVERIFY(!w.setMayNotMove());
            QVERIFY(canMoveOrLeave(w));
        }
    }

    // Undo takes back a change already stored: that is a change again. Locked
    // fields take no undo from the student (no key, no menu reaches it), yet one
    // made by code is kept for Update rather than lost by the next move.
    void undoOfAStoredChangeIsAnEdit_data()
    {
        QTest::addColumn<bool>("lockFirst");
        QTest::newRow("unlocked") << false;
        QTest::newRow("locked after the store") << true;
    }
    void undoOfAStoredChangeIsAnEdit()
    {
        QFETCH(bool, lockFirst);
        frmMain &w = open(QStringLiteral("Unlocked"));
        change(w, QStringLiteral("key"), QStringLiteral("txtQuestion"));
        click(w, u"cmdSave2");
        QCOMPARE(m_program.cell("select Question from Questions where ID = 5"),
                 QStringLiteral("the cta satx"));
        QVERIFY(!w.setMayNotMove());
        if (lockFirst)
            w.menuItem(u"QuestionsLockQuestions")->trigger();

        change(w, QStringLiteral("undo"), QStringLiteral("txtQuestion"));
        QCOMPARE(w.text(u"txtQuestion"), kShown);
        QVERIFY(w.storedEditPending());
        QVERIFY(pressable(w, u"cmdSave2"));
        QVERIFY(!canMoveOrLeave(w));
        click(w, u"cmdSave2");
        QCOMPARE(m_program.cell("select Question from Questions where ID = 5"), kShown);
    }

    // What the window itself puts into the fields is no edit: showing a question,
    // New's empty fields, the level put back to "1".
    void theWindowsOwnTextIsNoEdit()
    {
        frmMain &w = open(QStringLiteral("Unlocked"));
        click(w, u"cmdNext");
        click(w, u"cmdPrevious");
        QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        QVERIFY(!w.setMayNotMove());
        // Colours alone change no text: the focus marks the misspelled words.
        w.setText(u"txtA", kShown);
        w.control(u"txtA")->setFocus();
        QTRY_VERIFY(w.control(u"txtA")->hasFocus());
        QVERIFY(!w.setMayNotMove());
        QVERIFY(canMoveOrLeave(w));
    }

    // Keys and shortcuts that change no text make no edit, whatever the lock
    // state: nothing waits, Update stays away, the moves and Exit stay open.
    void keysThatChangeNoTextMakeNoEdit_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const QList<std::tuple<const char *, int, int>> keys = {
            {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
            {"Ctrl+L", Qt::Key_L, Qt::ControlModifier},
            {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
            {"Ctrl+Z with nothing to undo", Qt::Key_Z, Qt::ControlModifier},
            {"Left", Qt::Key_Left, Qt::NoModifier},
            {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
            {"Page Down", Qt::Key_PageDown, Qt::NoModifier},
            {"Shift alone", Qt::Key_Shift, Qt::NoModifier},
        };
        // "Unlocked, no Lock item": the Lock item hidden, as it is over all chapters.
        for (const char *state : {"Unlocked", "Unlocked, no Lock item", "New", "Locked"})
            for (const char *field : {"txtQuestion", "txtLevel"})
                for (const auto &[name, key, modifiers] : keys)
                    QTest::addRow("%s in %s, %s", name, field, state) << state << field << key << modifiers;
    }
    void keysThatChangeNoTextMakeNoEdit()
    {
        QFETCH(QString, state);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        frmMain &w = open(state.section(QLatin1Char(','), 0, 0));
        if (state.contains(QLatin1String("no Lock item")))
            w.menuItem(u"QuestionsLockQuestions")->setVisible(false);
        QWidget *control = w.control(field);
        const QString before = w.text(field);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(testing::settle());
        QCOMPARE(w.text(field), before);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());
        QVERIFY(!w.setMayNotMove());
        QVERIFY(!w.storedEditPending());
        QVERIFY(!pressable(w, u"cmdSave2"));
        QVERIFY(canMoveOrLeave(w));
        QVERIFY(pressable(w, u"cmdExit"));
        QVERIFY(pressable(w, u"cmdNext"));
    }

    // A change undone back to the text shown leaves nothing waiting: the moves
    // open again and Update goes; changed again, it waits again.
    void undoBackToTheShownTextLeavesNothingWaiting_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("field");
        for (const char *state : {"Unlocked", "New"})
            for (const char *field : {"txtQuestion", "txtNotes", "txtAnswer", "txtLevel"})
                QTest::addRow("%s, %s", field, state) << state << field;
    }
    void undoBackToTheShownTextLeavesNothingWaiting()
    {
        QFETCH(QString, state);
        QFETCH(QString, field);
        frmMain &w = open(state);
        const bool isNew = state == QLatin1String("New");
        w.press(u"cmdNotes");
        QWidget *control = w.control(field);
        const QString shown = w.text(field);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        // The whole text typed over with another, as the level and the answer take it.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        const QString other = field == QLatin1String("txtLevel") ? (shown == QLatin1String("2") ? "1" : "2")
                                                                 : (shown == QLatin1String("B") ? "C" : "B");
        QTest::keyClicks(control, other);
        QVERIFY(w.text(field) != shown);
        QVERIFY(w.setMayNotMove());
        QVERIFY(!canMoveOrLeave(w));
        QVERIFY(pressable(w, isNew ? u"cmdSave" : u"cmdSave2"));

        for (int i = 0; i < 4 && w.text(field) != shown; ++i)
            QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.text(field), shown);
        QVERIFY(!w.setMayNotMove());
        QVERIFY(canMoveOrLeave(w));
        QVERIFY(pressable(w, u"cmdExit"));
        QVERIFY(!pressable(w, u"cmdSave2"));
        // A new question keeps its Save, which stores what is on screen.
        QCOMPARE(pressable(w, u"cmdSave"), isNew);
        QVERIFY(m_doubles.dialogs->notices.isEmpty());

        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, other);
        QVERIFY(w.setMayNotMove());
        QVERIFY(!canMoveOrLeave(w));
        if (!isNew) {
            click(w, u"cmdNext");
            QCOMPARE(w.text(u"txtSet"), QStringLiteral("1"));
        }
    }

    // "New" with nothing typed holds nothing: Exit leaves without asking and stores
    // the visit; the first key makes it typing that waits.
    void newWithNothingTypedIsNoTyping()
    {
        frmMain &w = open(QStringLiteral("New"));
        QVERIFY(w.newQuestionPending());
        QVERIFY(!w.setMayNotMove());
        QVERIFY(pressable(w, u"cmdSave"));
        QVERIFY(canMoveOrLeave(w));
        click(w, u"cmdExit");
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmMain>());
        QCOMPARE(m_program.cell("select Chapter from Settings1"), QStringLiteral("Ohm's Law"));
    }
    // The Spell Check dialog over an unlocked question that another program rewrites
    // or deletes while the dialog is open: the next click on the dialog meets the
    // window's look, which shows the bank's text; no correction lands in that text,
    // and the check starts again on it (rewritten) or ends (another question shown).
    void spellCheckFollowsTheTextUnderIt_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("firstWord"); // shown once the check starts again; "" when it ended
        for (const char *writer : {"foreign", "copy"}) {
            QTest::addRow("rewritten by %s", writer)
                << writer << "update Questions set Question = 'a dog sat on the mta' where ID = 5"
                << "mta";
            QTest::addRow("deleted by %s", writer) << writer << "delete from Questions where ID = 5"
                                                   << "";
        }
    }
    void spellCheckFollowsTheTextUnderIt()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(QString, firstWord);
        m_program.makeProgramFolder(bankgen::sampleBank());
        testing::verifyOtherWrites(QStringLiteral("foreign"), m_program.bankFile(),
                                   QStringLiteral("update Questions set Question = 'what is the purpse of "
                                                  "a cat', A = 'a cat', B = 'a dog', C = 'the mat', D = "
                                                  "'the dog', Memo = '' where ID = 5"));
        const QString dictionary = speller_fixture::baseDictPath(m_program.folder());
        speller_fixture::writeDictionary(dictionary, kWords + QStringList{"what", "is", "of", "purpose"});
        DiruzEreziru::DiruzEreziru_initialize(dictionary, m_program.folder());
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
        frmMain &w = testing::openActiveStudyWindow(QStringLiteral("Ohm's Law"));
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("what is the purpse of a cat"));
        w.menuItem(u"QuestionsUnlockQuestions")->trigger();
        click(w, u"cmdSpell");
        auto *dialog = existing<DiruzEreziruInterfaceWnd>();
        QVERIFY(dialog);
        QCOMPARE(dialog->text(u"theWordEF"), QStringLiteral("purpse"));

        testing::verifyOtherWrites(writer, m_program.bankFile(), change);
        // A click on the suggestion, then Replace, as fast as the student can.
        auto *list = dialog->ctl<ListBox>(u"suggestionsLst");
        const QList<QTreeWidgetItem *> rows = list->findItems(QStringLiteral("purpose"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.first()).center());
        // The window shows the question as stored now: the same one rewritten, or the one after it.
        QCOMPARE(w.shownId() == QLatin1String("5"), !firstWord.isEmpty());
        const QString follows = m_program.cell("select Question from Questions where ID = " + w.shownId());
        QCOMPARE(w.text(u"txtQuestion"), follows);
        if (existing<DiruzEreziruInterfaceWnd>() == dialog && dialog->isControlEnabled(u"replaceBtn"))
            QTest::mouseClick(dialog->control(u"replaceBtn"), Qt::LeftButton);
        QVERIFY(testing::settle());

        // The text the window shows is the bank's, untouched, and nothing waits to be stored.
        QCOMPARE(w.text(u"txtQuestion"), follows);
        QVERIFY(!w.storedEditPending());
        QVERIFY(!w.setMayNotMove());
        const QString notice =
            firstWord.isEmpty() ? DiruzEreziruCheck::kTextReplaced : DiruzEreziruCheck::kTextChanged;
        QVERIFY2(m_doubles.dialogs->notices.contains(notice),
                 qPrintable(m_doubles.dialogs->notices.join('/')));
        if (firstWord.isEmpty()) {
            QCOMPARE(dialog->text(u"theWordEF"), DiruzEreziruCheck::kSpellingEnded);
            QTest::mouseClick(dialog->control(u"cancelBtn"), Qt::LeftButton);
            QVERIFY(!existing<DiruzEreziruInterfaceWnd>());
            QCOMPARE(w.text(u"txtQuestion"), follows);
            return;
        }
        // Started again on the new text: its correction lands where the word stands.
        QCOMPARE(existing<DiruzEreziruInterfaceWnd>(), dialog);
        QCOMPARE(dialog->text(u"theWordEF"), firstWord);
        QTest::keyClicks(dialog->control(u"replacementEF"), QStringLiteral("mat"));
        QTest::mouseClick(dialog->control(u"replaceBtn"), Qt::LeftButton);
        QCOMPARE(w.text(u"txtQuestion"), QStringLiteral("a dog sat on the mat"));
        QCOMPARE(dialog->text(u"theWordEF"), QStringLiteral("spell check complete"));
        QVERIFY(w.storedEditPending());
    }
};

STUDIARY_TEST_MAIN(TestFieldEdits)
#include "test_field_edits.moc"
