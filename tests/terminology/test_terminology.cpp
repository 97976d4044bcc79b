/*
 * Tests the terminology library window and the vocabulary test builder it opens. Each case writes
 * a program folder from a bank with five terms in a chosen table order, opens a window, and drives
 * it either through its handlers or through real mouse and key events. It then checks the window's
 * fields and lists against the Terms and Vocab tables. Dialog and speech doubles record what was
 * asked and said. Some cases swap in the real message box and answer it from the keyboard. Other
 * cases let another program or a second copy write to the bank, then settle the event loop so the
 * windows can meet the change.
 */
#include "bank/bank.h"
#include "contents/other_windows.h"
#include "platform/controls.h"
#include "platform/handler_gate.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/key_answerer.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

using namespace platform;
using testing::listRows;

namespace {

// Table order differs from sorted order; two rows share a term in different
// case; one term holds an apostrophe and one has blanks around it.
bankgen::Bank fixtureBank()
{
    // The cases rely on these terms getting IDs 1 to 5 in this order: Voltage 1, ampere 2, Ohm's
    // Law 3, AMPERE 4 and " Fuse " 5. Checks such as "ID = 3" and "ID > 5" depend on it.
    bankgen::Bank bank = testing::fixtureBank();
    bank.terms = {
        {QStringLiteral("Voltage"), QStringLiteral("Electric pressure."), QString()},
        {QStringLiteral("ampere"), QStringLiteral("Unit of current."), QString()},
        {QStringLiteral("Ohm's Law"), QStringLiteral("V = I R"), QString()},
        {QStringLiteral("AMPERE"), QStringLiteral("Second ampere row."), QString()},
        {QStringLiteral(" Fuse "), QStringLiteral("Protects a circuit."), QString()},
    };
    // Empties the vocabulary test, so the builder starts with no words unless a case's change adds
    // some.
    bank.vocab.clear();
    return bank;
}

} // namespace

class TestTerminology : public testing::WindowTest
{
    Q_OBJECT

public:
    // The picture source also gives a picture for every other name, and the canvas backdrop checks
    // of the open case rely on this.
    TestTerminology() : WindowTest(testing::ProgramFixture::OtherPictures::OnePerName) {}

private:
    // Applies the case's change, if one is given, to this file's bank. It makes that bank the
    // program folder, then returns the terms window that form<frmTerms>() gives.
    frmTerms &openTerms(const testing::BankChange &adjust = {})
    {
        m_program.makeProgramFolder(fixtureBank(), adjust);
        return form<frmTerms>();
    }
    QString cell(const QString &sql) { return m_program.cell(sql); }
    // Shows the library, picks "Ohm's Law" and types into its definition; what the field then holds.
    QString typeIntoOhmsLaw(frmTerms &w)
    {
        w.show();
        clickRow(w, "Ohm's Law");
        // The definition field must have focus before the keys are sent. The whole field is
        // returned because the position where the typing lands depends on the cursor.
        w.ctl<QTextEdit>(u"txtDef")->setFocus();
        QTest::keyClicks(w.control(u"txtDef"), "Changed: ");
        return w.text(u"txtDef");
    }
    // Chooses the row by setting the list index, with no mouse event. A missing entry fails the
    // case with the entry's text as the message.
    static void pick(Form &w, const QString &list, const QString &entry)
    {
        auto *l = w.ctl<ListBox>(list);
        const int row = listRows(w, list).indexOf(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        l->setListIndex(row);
    }
    // A real click on the list row showing entry.
    static void clickRow(Form &w, const QString &entry)
    {
        auto *l = w.ctl<ListBox>(u"List1");
        const int row = listRows(w, u"List1").indexOf(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        // Scrolls first so the row's rectangle lies inside the viewport. A click at a point
        // outside the viewport would hit no row.
        l->scrollToItem(l->topLevelItem(row));
        const QRect item = l->visualItemRect(l->topLevelItem(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, item.center());
    }
    // A real double click on the row showing entry.
    static void doubleClickRow(Form &w, QStringView list, const QString &entry)
    {
        auto *l = w.ctl<ListBox>(list);
        const int row = listRows(w, list).indexOf(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        l->scrollToItem(l->topLevelItem(row));
        const QPoint at = l->visualItemRect(l->topLevelItem(row)).center();
        // A single click comes first so the row is current before the double click arrives, as
        // when a user double-clicks.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    static QString buttons(const Form &w)
    {
        // One character per button, in the order New, Update (cmdSave), Delete. For example, "010"
        // means only Update is enabled.
        QString s;
        for (auto name : {u"cmdNew", u"cmdSave", u"cmdDelete"})
            s += w.isControlEnabled(name) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

private slots:
    void opensFromBothButtons()
    {
        openTerms();
        // Opens the window first, because the helper expects an existing terms window.
        ProgramFixture_closeAndReopen();
    }

    void openShowsSortedListAndFirstTableRow()
    {
        frmTerms &w = openTerms();
        QCOMPARE(w.windowTitle(), QStringLiteral("Terminology Library"));
        // The list is sorted by code point, not in table order. The leading blank sorts before
        // capitals, and capitals sort before small letters, so " Fuse " comes first and "ampere"
        // comes last. No row is picked, yet the fields show the table's first row, Voltage.
        QCOMPARE(listRows(w, u"List1"), (QStringList{" Fuse ", "AMPERE", "Ohm's Law", "Voltage", "ampere"}));
        QCOMPARE(w.ctl<ListBox>(u"List1")->listIndex(), -1);
        QCOMPARE(w.text(u"txtTerm"), QStringLiteral("Voltage"));
        QCOMPARE(w.text(u"lblDef"), QStringLiteral("Electric pressure."));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("5"));
        QVERIFY(!w.ctl<QLineEdit>(u"txtTerm")->isReadOnly());
        QVERIFY(!w.ctl<QTextEdit>(u"txtDef")->isReadOnly());
        // At open all three buttons are disabled while both fields stay editable. lockToggles
        // shows that only Lock makes the fields read-only.
        QCOMPARE(buttons(w), QStringLiteral("000"));
        QVERIFY(w.ctl<Canvas>(u"Canvas2")->backdrop());
        QVERIFY(w.ctl<Canvas>(u"Canvas1")->backdrop());
    }

    void emptyLibraryOpensEmpty()
    {
        frmTerms &w = openTerms([](bankgen::Bank &b) { b.terms.clear(); });
        QVERIFY(listRows(w, u"List1").isEmpty());
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("0"));
        QCOMPARE(w.text(u"txtTerm"), QString());
        QCOMPARE(w.text(u"lblTerm"), QString());
        // Update with no row shown must not write anything.
        w.press(u"cmdSave");
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("0"));
    }

    void pickIgnoresCaseAndEscapes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("def");
        // Picking either "ampere" or "AMPERE" shows the first stored row, ID 2, because the lookup
        // ignores case. The apostrophe row shows the quote survives the lookup. The blanks row
        // shows leading and trailing blanks are matched as stored.
        QTest::newRow("small letters show the first stored row") << "ampere"
                                                                 << "ampere"
                                                                 << "Unit of current.";
        QTest::newRow("capitals too") << "AMPERE"
                                      << "ampere"
                                      << "Unit of current.";
        QTest::newRow("apostrophe") << "Ohm's Law"
                                    << "Ohm's Law"
                                    << "V = I R";
        QTest::newRow("blanks kept as stored") << " Fuse "
                                               << " Fuse "
                                               << "Protects a circuit.";
    }
    void pickIgnoresCaseAndEscapes()
    {
        QFETCH(QString, entry);
        QFETCH(QString, term);
        QFETCH(QString, def);
        frmTerms &w = openTerms();
        // Sets "New" first so the case can check that a pick clears the New state.
        w.setText(u"txtLook", "New");
        pick(w, "List1", entry);
        QCOMPARE(w.text(u"txtK"), entry);
        QCOMPARE(w.text(u"txtLook"), QString());
        QCOMPARE(w.text(u"txtTerm"), term);
        QCOMPARE(w.text(u"lblTerm"), term);
        QCOMPARE(w.text(u"txtDef"), def);
        QVERIFY(w.isControlEnabled(u"cmdDelete"));
    }

    void newThenUpdateInsertsTrimmedRows()
    {
        frmTerms &w = openTerms();
        w.press(u"cmdNew");
        // New counts the coming row before anything is stored, so the count goes from 5 to 6 at
        // once.
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("6"));
        QCOMPARE(w.text(u"txtLook"), QStringLiteral("New"));
        QCOMPARE(buttons(w), QStringLiteral("010"));
        w.setText(u"txtTerm", "  Diode ");
        w.setText(u"txtDef", " One-way valve. \n");
        // setText sends no key event, so the key-up handler is called by hand. That is what makes
        // the label follow the definition.
        w.txtDef_KeyUp("a");
        QCOMPARE(w.text(u"lblDef"), QStringLiteral(" One-way valve. \n"));
        w.press(u"cmdSave");
        QCOMPARE(buttons(w), QStringLiteral("101"));
        // Stores both term and definition trimmed, but the list appends the text as typed, at its
        // end and unsorted, with nothing picked.
        QCOMPARE(cell("select def from Terms where terms='Diode'"), QStringLiteral("One-way valve."));
        QCOMPARE(listRows(w, u"List1").last(), QStringLiteral("  Diode "));
        QCOMPARE(w.ctl<ListBox>(u"List1")->listIndex(), -1);
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("6"));
    }

    // A definition without a term is not stored, new or changed: the notice says
    // why, the typing stays, and once the term is typed Update stores it.
    void definitionWithoutTermIsNotStored_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("term");
        // Two rows test a new definition whose term is empty or only blanks. The third empties the
        // term of a shown row.
        QTest::newRow("new, nothing typed in the term") << true << "";
        QTest::newRow("new, blanks only") << true << "   ";
        QTest::newRow("the shown term emptied") << false << "";
    }
    void definitionWithoutTermIsNotStored()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, term);
        frmTerms &w = openTerms();
        w.show();
        // Unlocks first so New and Update are enabled for real clicks.
        QTest::mouseClick(w.control(u"cmdUnlock"), Qt::LeftButton);
        if (isNew) {
            QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        } else {
            clickRow(w, "Ohm's Law");
            w.ctl<QLineEdit>(u"txtTerm")->clear();
        }
        QTest::keyClicks(w.control(u"txtTerm"), term);
        w.ctl<QTextEdit>(u"txtDef")->setFocus();
        QTest::keyClicks(w.control(u"txtDef"), " Protects");
        const QString typed = w.text(u"txtDef");
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        const QString what = isNew ? "The new definition" : "The changed definition";
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{what + " was not stored: it has no term.  Type the term above the definition, "
                                    "then press Update."});
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("5"));
        QCOMPARE(cell("select terms from Terms where ID = 3"), QStringLiteral("Ohm's Law"));
        QCOMPARE(listRows(w, u"List1").count(), 5);
        QCOMPARE(w.text(u"txtDef"), typed);
        QCOMPARE(w.text(u"txtTerm"), term);
        QVERIFY(w.isControlEnabled(u"cmdSave"));
        // With its term it is stored.
        QTest::keyClicks(w.control(u"txtTerm"), "Fuse link");
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        // A new row is the one with the highest ID. A changed row keeps ID 3.
        const QString row = isNew ? "(select max(ID) from Terms)" : "3";
        QCOMPARE(m_program.rows("select terms, def from Terms where ID = " + row),
                 QStringList{"Fuse link|" + typed.trimmed()});
        QCOMPARE(cell("select count(*) from Terms"), isNew ? QStringLiteral("6") : QStringLiteral("5"));
    }

    // After New and Update the stored row is the one on screen: correcting it
    // and Update again changes that row, however often, and stores no second one.
    void updateAfterNewChangesTheStoredRow()
    {
        frmTerms &w = openTerms();
        QTest::mouseClick(w.control(u"cmdUnlock"), Qt::LeftButton);
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w.control(u"txtTerm"), "Diode");
        // The misspelling is stored first, so the loop checks that each correction changes that
        // same row.
        QTest::keyClicks(w.control(u"txtDef"), "One-way vlave.");
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(cell("select def from Terms where terms = 'Diode'"), QStringLiteral("One-way vlave."));
        for (const QString &def : QStringList{"One-way valve.", "A one-way valve."}) {
            w.ctl<QTextEdit>(u"txtDef")->clear();
            QTest::keyClicks(w.control(u"txtDef"), def);
            QVERIFY(w.isControlEnabled(u"cmdSave"));
            QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
            QCOMPARE(m_doubles.dialogs->notices, QStringList{});
            // A second stored row would show up here as a second line above ID 5.
            QCOMPARE(m_program.rows("select terms, def from Terms where ID > 5"),
                     QStringList{"Diode|" + def});
            QCOMPARE(listRows(w, u"List1").count("Diode"), 1);
            QCOMPARE(w.text(u"txtCount"), QStringLiteral("6"));
        }
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("6"));
    }

    void updateChangesOnlyThePickedRow()
    {
        frmTerms &w = openTerms();
        // Picking "AMPERE" shows ID 2, the first row that matches ignoring case, so the update
        // must touch ID 2 and leave ID 4 alone.
        pick(w, "List1", "AMPERE");
        w.setText(u"txtTerm", "Ampere ");
        w.setText(u"txtDef", "Changed.");
        w.txtDef_KeyUp("a");
        w.press(u"cmdSave");
        QCOMPARE(cell("select def from Terms where ID=2"), QStringLiteral("Changed."));
        // The trailing blank typed in "Ampere " is trimmed before storing.
        QCOMPARE(cell("select terms from Terms where ID=2"), QStringLiteral("Ampere"));
        QCOMPARE(cell("select def from Terms where ID=4"), QStringLiteral("Second ampere row."));
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("5"));
        QVERIFY(listRows(w, u"List1").contains("ampere")); // the list keeps the old text
    }

    void deleteRemovesOneRowAfterAsking()
    {
        frmTerms &w = openTerms();
        pick(w, "List1", "AMPERE");
        // The No answer is queued before the press because the question is asked inside the Delete
        // handler.
        m_doubles.dialogs->answers.enqueue(false);
        w.press(u"cmdDelete");
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{QStringLiteral("Do you really want to delete definition ampere? ")});
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("5"));
        QCOMPARE(listRows(w, u"List1").size(), 5);

        m_doubles.dialogs->answers.enqueue(true);
        w.press(u"cmdDelete");
        // Only ID 2 goes. The list drops the entry that was picked while "ampere" stays, and
        // Delete is disabled because no row is shown any more.
        QCOMPARE(cell("select count(*) from Terms where upper(terms)='AMPERE'"), QStringLiteral("1"));
        QCOMPARE(cell("select def from Terms where upper(terms)='AMPERE'"),
                 QStringLiteral("Second ampere row."));
        QCOMPARE(listRows(w, u"List1"), (QStringList{" Fuse ", "Ohm's Law", "Voltage", "ampere"}));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("4"));
        QVERIFY(!w.isControlEnabled(u"cmdDelete"));
        QCOMPARE(w.text(u"txtTerm"), QStringLiteral("ampere"));

        // No row is shown after a delete: Update must not change the table's first row.
        w.setText(u"txtDef", "Overwritten?");
        w.txtDef_KeyUp("a");
        w.press(u"cmdSave");
        QCOMPARE(cell("select def from Terms where ID=1"), QStringLiteral("Electric pressure."));
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("4"));
    }

    void readSpeaksFieldsAfterStopping()
    {
        frmTerms &w = openTerms();
        w.setText(u"txtTerm", "Ohm");
        w.setText(u"txtDef", "Unit of resistance");
        w.press(u"cmdRead");
        const auto &u = m_doubles.speech->utterances;
        QCOMPARE(u.size(), 3);
        // The first utterance is a blank that interrupts anything still being spoken. The term
        // follows with " !" and the definition with " .", both queued behind it.
        QCOMPARE(u[0].text, QStringLiteral(" "));
        QVERIFY(u[0].interrupt);
        QCOMPARE(u[1].text, QStringLiteral("Ohm !"));
        QVERIFY(!u[1].interrupt);
        QCOMPARE(u[2].text, QStringLiteral("Unit of resistance ."));
        QVERIFY(!u[2].interrupt);
    }

    void lockToggles()
    {
        frmTerms &w = openTerms();
        // Unlock turns its caption into Lock and enables all three buttons. Pressing it again
        // reverses both and makes both fields read-only.
        w.press(u"cmdUnlock");
        QCOMPARE(w.text(u"cmdUnlock"), QStringLiteral("Lock"));
        QCOMPARE(buttons(w), QStringLiteral("111"));
        QVERIFY(!w.ctl<QLineEdit>(u"txtTerm")->isReadOnly());
        w.press(u"cmdUnlock");
        QCOMPARE(w.text(u"cmdUnlock"), QStringLiteral("Unlock"));
        QCOMPARE(buttons(w), QStringLiteral("000"));
        QVERIFY(w.ctl<QLineEdit>(u"txtTerm")->isReadOnly());
        QVERIFY(w.ctl<QTextEdit>(u"txtDef")->isReadOnly());
    }

    // ---- vocabulary test builder ----

    void builderOpensWithBothLists()
    {
        openTerms([](bankgen::Bank &b) {
            b.vocab = {{"Voltage", "Electric pressure.", ""}, {"Fuse", "x", ""}};
        });
        // The builder opens from the library's Create button, and the library stays open behind
        // it.
        form<frmTerms>().press(u"cmdCreate");
        frmVocab *v = existing<frmVocab>();
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QVERIFY(existing<frmTerms>());
        QCOMPARE(v->windowTitle(), QStringLiteral("Create Vocabulary Test"));
        QCOMPARE(listRows(*v, u"List1").size(), 5);
        QCOMPARE(v->text(u"txtCountWords"), QStringLiteral("5"));
        // The test's words are listed sorted, not in table order.
        QCOMPARE(listRows(*v, u"List2"), (QStringList{"Fuse", "Voltage"}));
        QCOMPARE(v->text(u"txtCount"), QStringLiteral("2"));
    }

    void addingAWordStoresATrimmedCopy()
    {
        openTerms();
        // No button press is needed, because form<frmVocab>() gives the builder directly.
        frmVocab &v = form<frmVocab>();
        pick(v, "List1", " Fuse ");
        // The handler is called after a pick with no mouse event. The word is not yet in the test,
        // so no question is asked.
        v.List1_DoubleClick();
        QVERIFY(m_doubles.dialogs->confirms.isEmpty());
        QCOMPARE(listRows(v, u"List2"), QStringList{" Fuse "});
        QVERIFY(!listRows(v, u"List1").contains(" Fuse "));
        // The stored copy is trimmed while the list keeps " Fuse " as shown. Removing it must
        // still find "Fuse" in the table.
        QCOMPARE(cell("select Terms || '|' || Def from Vocab"), QStringLiteral("Fuse|Protects a circuit."));
        QCOMPARE(v.text(u"txtCount"), QStringLiteral("1"));
        // The entry shows the untrimmed text; removing it must still find the stored copy.
        pick(v, "List2", " Fuse ");
        v.List2_DoubleClick();
        QCOMPARE(cell("select count(*) from Vocab"), QStringLiteral("0"));
        QVERIFY(listRows(v, u"List2").isEmpty());
        // A word taken out of the test goes back to the end of the library list.
        QCOMPARE(listRows(v, u"List1").last(), QStringLiteral(" Fuse "));
        QCOMPARE(v.text(u"txtCount"), QStringLiteral("0"));
    }

    void duplicateAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps everything") << false;
        QTest::newRow("Yes adds a second row") << true;
    }
    void duplicateAsksFirst()
    {
        QFETCH(bool, yes);
        openTerms([](bankgen::Bank &b) { b.vocab = {{"OHM'S LAW", "V = I R", ""}}; });
        frmVocab &v = form<frmVocab>();
        // The answer is queued before the double click because the duplicate question is asked
        // inside the handler.
        m_doubles.dialogs->answers.enqueue(yes);
        pick(v, "List1", "Ohm's Law");
        v.List1_DoubleClick();
        QCOMPARE(
            m_doubles.dialogs->confirms,
            QStringList{QStringLiteral("You already have the word OHM'S LAW in your vocabulary test.  Do you "
                                       "want a duplicate word added?")});
        QCOMPARE(cell("select count(*) from Vocab"), yes ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(v.text(u"txtCount"), yes ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(listRows(v, u"List2").size(), yes ? 2 : 1);
        // On Yes the added term leaves the library list, leaving 4 entries. On No it stays,
        // leaving 5.
        QCOMPARE(listRows(v, u"List1").size(), yes ? 4 : 5);
        if (yes) {
            // Removing one of the two deletes one row only.
            pick(v, "List2", "Ohm's Law");
            v.List2_DoubleClick();
            QCOMPARE(cell("select count(*) from Vocab"), QStringLiteral("1"));
            QCOMPARE(v.text(u"txtCount"), QStringLiteral("1"));
        }
    }

    // With the real message box, Return on the duplicate question adds nothing.
    void returnOnTheDuplicateQuestionAddsNothing()
    {
        openTerms([](bankgen::Bank &b) { b.vocab = {{"OHM'S LAW", "V = I R", ""}}; });
        frmVocab &v = form<frmVocab>();
        v.show();
        auto *library = v.ctl<ListBox>(u"List1");
        const int row = listRows(v, u"List1").indexOf("Ohm's Law");
        QVERIFY(row >= 0);
        const QRect item = library->visualItemRect(library->topLevelItem(row));
        // Replaces the doubles' dialogs with real message boxes for the rest of this case. The
        // next case's begin() gives fresh doubles.
        platform::install(platform::makeMessageBoxDialogs());
        // Presses Return on each box that appears and records its text. Return picks the box's
        // default button, and here that adds nothing.
        testing::KeyAnswerer keyboard(Qt::Key_Return);
        // Clicks before the double click so the row is current, as a user's double click would
        // make it.
        QTest::mouseClick(library->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(library->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(keyboard.texts,
                 QStringList{"You already have the word OHM'S LAW in your vocabulary test.  Do you "
                             "want a duplicate word added?"});
        QCOMPARE(cell("select count(*) from Vocab"), QStringLiteral("1"));
        QCOMPARE(listRows(v, u"List2").size(), 1);
    }

    // Another program, or a second copy, adds a word to the test, deletes a term of the
    // library, adds one and renames one while the builder is open: the builder's next
    // input (a click on a row) meets the bank first. Both lists, "Word Count" and "Count"
    // follow it, each row by its own; a word moved to the test here stays moved.
    void theBuilderFollowsTheBank_data()
    {
        QTest::addColumn<QString>("writer");
        // One writer is another program; the other is a second copy of this one. The builder must
        // treat both alike.
        QTest::newRow("another program") << QStringLiteral("foreign");
        QTest::newRow("a second copy") << QStringLiteral("copy");
    }
    void theBuilderFollowsTheBank()
    {
        QFETCH(QString, writer);
        openTerms([](bankgen::Bank &b) { b.vocab = {{"Voltage", "Electric pressure.", ""}}; });
        frmVocab &v = form<frmVocab>();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Moves Ohm's Law to the test first, so the case can check that a word moved here stays
        // out of the library after the refresh.
        doubleClickRow(v, u"List1", "Ohm's Law");
        QCOMPARE(listRows(v, u"List2"), (QStringList{"Voltage", "Ohm's Law"}));
        testing::verifyOtherWrites(writer, m_program.bankFile(),
                                   "insert into Vocab (Terms, Def) values ('Diode', 'One-way valve.');"
                                   "delete from Terms where terms = 'ampere';"
                                   "insert into Terms (terms, def) values ('Resistor', 'Opposes current.');"
                                   "update Terms set terms = 'Volts' where terms = 'Voltage'");
        // The click is the builder's first input after the other writes. Settling lets the refresh
        // it triggers finish.
        clickRow(v, "AMPERE");
        QVERIFY(testing::settle());

        QCOMPARE(listRows(v, u"List2"), (QStringList{"Voltage", "Ohm's Law", "Diode"}));
        QCOMPARE(v.text(u"txtCount"), cell("select count(*) from Vocab"));
        QCOMPARE(v.text(u"txtCount"), QStringLiteral("3"));
        // SQLite's = is case-sensitive, so only ID 2 "ampere" was deleted and "AMPERE" stays.
        // Voltage became "Volts", and Resistor is appended. The word count is 5: five terms, minus
        // one deleted, plus one inserted.
        QCOMPARE(listRows(v, u"List1"), (QStringList{" Fuse ", "AMPERE", "Volts", "Resistor"}));
        QCOMPARE(v.text(u"txtCountWords"), QStringLiteral("5"));
        // The refresh keeps the row the click picked.
        QCOMPARE(v.ctl<ListBox>(u"List1")->selectedText(), QStringLiteral("AMPERE"));
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        // The word the other writer added is removed as any other.
        doubleClickRow(v, u"List2", "Diode");
        QCOMPARE(cell("select count(*) from Vocab where Terms = 'Diode'"), QStringLiteral("0"));
        QCOMPARE(v.text(u"txtCount"), QStringLiteral("2"));
    }

    // The term double-clicked is deleted by another program while the duplicate
    // question waits: Yes adds nothing, says why, and the list lets the term go.
    void aTermGoneMeanwhileIsNotAdded()
    {
        openTerms([](bankgen::Bank &b) { b.vocab = {{"OHM'S LAW", "V = I R", ""}}; });
        frmVocab &v = form<frmVocab>();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        platform::install(platform::makeMessageBoxDialogs());
        QStringList told;
        // A 20 ms poll finds each modal box while the double click's handler waits inside the
        // box's loop, because the timer still fires there.
        QTimer poll;
        poll.setInterval(20);
        QPointer<QMessageBox> last;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The same box is seen on many ticks, so it is handled only once.
            if (!box || box == last)
                return;
            last = box;
            told.append(box->text());
            // The second box is the notice, and Return closes it.
            if (told.size() > 1) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            // Deletes the term while the duplicate question is still open, then answers Yes. This
            // is the window between the question and the store.
            QVERIFY(testing::otherWrites("foreign", m_program.bankFile(),
                                         "delete from Terms where terms = 'Ohm''s Law'")
                        .isEmpty());
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        poll.start();
        doubleClickRow(v, u"List1", "Ohm's Law");
        QVERIFY(testing::settle());

        QCOMPARE(told,
                 (QStringList{"You already have the word OHM'S LAW in your vocabulary test.  Do you want "
                              "a duplicate word added?",
                              "The term Ohm's Law is no longer in the terminology library, so it was not "
                              "added to the vocabulary test."}));
        QCOMPARE(cell("select count(*) from Vocab"), QStringLiteral("1"));
        QCOMPARE(listRows(v, u"List2"), QStringList{"OHM'S LAW"});
        QCOMPARE(v.text(u"txtCount"), QStringLiteral("1"));
        // The term is gone from the bank, so the library list drops it instead of keeping an entry
        // that no longer exists.
        QVERIFY(!listRows(v, u"List1").contains("Ohm's Law"));
    }

    // A drag may reorder the test's rows on screen and nothing more. The list
    // view puts a row dropped onto a row inside it unless that row refuses
    // drops; every row, read or added, must refuse, while the list takes them.
    void rowsOfTheTestTakeNoRowInside()
    {
        openTerms([](bankgen::Bank &b) { b.vocab = {{"A", "1", ""}, {"B", "2", ""}}; });
        frmVocab &v = form<frmVocab>();
        auto *list = v.ctl<ListBox>(u"List2");
        QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);
        pick(v, "List1", "Voltage");
        // Adds a third row through the builder, so rows added at run time are checked along with
        // rows read at open.
        v.List1_DoubleClick();
        QCOMPARE(list->topLevelItemCount(), 3);
        QAbstractItemModel *model = list->model();
        // The root must accept drops so a row can be moved between rows. No row may accept one, or
        // Qt would nest the dropped row under it.
        QVERIFY(model->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
        for (int row = 0; row < 3; ++row) {
            const QModelIndex index = model->index(row, 0);
            QVERIFY(model->flags(index) & Qt::ItemIsDragEnabled);
            QVERIFY2(!(model->flags(index) & Qt::ItemIsDropEnabled), qPrintable(index.data().toString()));
        }
    }

    // A row of the test dropped on the library list is taken and ignored: the
    // library gains nothing and the test keeps the row (the drop is no move).
    void rowDroppedOnTheLibraryChangesNothing()
    {
        openTerms([](bankgen::Bank &b) { b.vocab = {{"A", "1", ""}}; });
        frmVocab &v = form<frmVocab>();
        auto *test = v.ctl<ListBox>(u"List2");
        auto *library = v.ctl<ListBox>(u"List1");
        const QStringList before = listRows(v, u"List1");
        // Builds the drag data the test list itself would produce for its first row, then sends
        // enter, move and drop by hand instead of a real drag.
        std::unique_ptr<QMimeData> row(test->model()->mimeData({test->model()->index(0, 0)}));
        QWidget *port = library->viewport();
        const QPoint at = library->visualItemRect(library->topLevelItem(1)).center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, row.get(), Qt::LeftButton, {});
        QApplication::sendEvent(port, &enter);
        // If the enter event were not accepted, the drop would never reach the list.
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, row.get(), Qt::LeftButton, {});
        QApplication::sendEvent(port, &move);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, row.get(), Qt::LeftButton, {});
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(port, &drop);
        QVERIFY(drop.isAccepted());
        // The move is answered as a copy, so the source list keeps its row and the library's row 1
        // gains no child.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(listRows(v, u"List1"), before);
        QCOMPARE(library->topLevelItem(1)->childCount(), 0);
        QCOMPARE(listRows(v, u"List2"), QStringList{"A"});
    }

    void clearEmptiesTheTest()
    {
        openTerms([](bankgen::Bank &b) { b.vocab = {{"A", "1", ""}, {"B", "2", ""}, {"C", "3", ""}}; });
        frmVocab &v = form<frmVocab>();
        // The first Clear has no Yes queued for its question, and the three rows stay.
        v.press(u"cmdClear");
        QCOMPARE(cell("select count(*) from Vocab"), QStringLiteral("3"));
        m_doubles.dialogs->answers.enqueue(true);
        v.press(u"cmdClear");
        QCOMPARE(m_doubles.dialogs->confirms.last(),
                 QStringLiteral(
                     "Do you really want to delete this vocabulary test ?  This process cannot be undone."));
        QCOMPARE(cell("select count(*) from Vocab"), QStringLiteral("0"));
        QVERIFY(listRows(v, u"List2").isEmpty());
        QCOMPARE(v.text(u"txtCount"), QStringLiteral("0"));
        // Clearing the test leaves the library list at its five terms.
        QCOMPARE(listRows(v, u"List1").size(), 5);
    }

    void helpSpeaksAndStops()
    {
        openTerms();
        frmVocab &v = form<frmVocab>();
        v.press(u"cmdHelp");
        // While speaking, the button reads Stop. Help is queued as three utterances, none of which
        // interrupts.
        QCOMPARE(v.text(u"cmdHelp"), QStringLiteral("Stop"));
        const auto &u = m_doubles.speech->utterances;
        QCOMPARE(u.size(), 3);
        QVERIFY(u[0].text.startsWith("To create and save a custom vocabulary test"));
        QVERIFY(u[0].text.contains("transfered"));
        QVERIFY(u[2].text.startsWith("To start a new test"));
        for (const auto &x : u)
            QVERIFY(!x.interrupt);
        v.press(u"cmdHelp");
        QCOMPARE(v.text(u"cmdHelp"), QStringLiteral("Help"));
        // Stop speaks an interrupting blank and turns the caption back to Help.
        QCOMPARE(u.last().text, QStringLiteral(" "));
        QVERIFY(u.last().interrupt);
    }

    void printClosesTheBuilderAndKeepsTheTest()
    {
        openTerms([](bankgen::Bank &b) { b.vocab = {{"A", "1", ""}}; });
        // Print closes the builder once settled. A fresh builder opened afterwards reads the
        // stored test, which still holds "A".
        form<frmVocab>().press(u"cmdPirint");
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmVocab>());
        QCOMPARE(listRows(form<frmVocab>(), u"List2"), QStringList{"A"});
    }

    // The close box passes the handler gates as Exit does: a gate that refuses it
    // leaves the window open with the typing, asks nothing and stores nothing.
    void closeBoxPassesTheGates()
    {
        frmTerms &w = openTerms();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString typed = typeIntoOhmsLaw(w);
        QStringList passed;
        // This gate refuses every handler and records the handlers of this window only. It shows
        // which handler the close box goes through.
        const int refuse = addHandlerGate({[&](Form *acting, const QString &handler) {
                                               if (acting == &w)
                                                   passed.append(handler);
                                               return false;
                                           },
                                           {}});
        // Removes the gate even when a check fails early and leaves the case, so no later case
        // meets it.
        const auto gateGone = qScopeGuard([refuse] { removeHandlerGate(refuse); });
        // A Yes is queued in case of a question. The refused gate must stop the close before any
        // question is asked.
        m_doubles.dialogs->choices.enqueue(platform::Dialogs::Answer::Yes);
        w.close();
        QVERIFY(testing::settle());

        QCOMPARE(passed, QStringList{"cmdExit_Action"});
        QCOMPARE(existing<frmTerms>(), &w);
        QCOMPARE(w.text(u"txtDef"), typed);
        QCOMPARE(m_doubles.dialogs->questions, QStringList());
        QCOMPARE(cell("select def from Terms where ID = 3"), QStringLiteral("V = I R"));
    }

    // ---- a typed definition is never dropped without a word ----

    // Typing waits in the library; every road away from it asks, and the answer
    // decides: Yes stores and goes on, No drops and goes on, Cancel stays.
    void typedDefinitionIsAskedAbout_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("answer");
        using A = platform::Dialogs::Answer;
        // Five roads times three answers gives fifteen rows. The answer is carried as an int
        // column and turned back into an Answer in the case.
        for (const char *road : {"pick", "New", "Exit", "close box", "add to the test"}) {
            QTest::newRow(qPrintable(QString("%1, Yes").arg(road))) << road << int(A::Yes);
            QTest::newRow(qPrintable(QString("%1, No").arg(road))) << road << int(A::No);
            QTest::newRow(qPrintable(QString("%1, Cancel").arg(road))) << road << int(A::Cancel);
        }
    }
    void typedDefinitionIsAskedAbout()
    {
        QFETCH(QString, road);
        QFETCH(int, answer);
        using A = platform::Dialogs::Answer;
        const auto said = A(answer);
        frmTerms &w = openTerms();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickRow(w, "Ohm's Law");
        QCOMPARE(w.text(u"txtTerm"), QStringLiteral("Ohm's Law"));
        // Typing in the definition takes New away; in the term it leaves New there.
        const bool inTerm = road == QLatin1String("New");
        if (inTerm) {
            QTest::mouseClick(w.control(u"cmdUnlock"), Qt::LeftButton);
            auto *term = w.ctl<QLineEdit>(u"txtTerm");
            term->setFocus();
            // Moves the cursor to the end without selecting, so the keys append and do not
            // replace.
            term->end(false);
            QTest::keyClicks(term, " (rule)");
        } else {
            auto *def = w.ctl<QTextEdit>(u"txtDef");
            def->setFocus();
            def->moveCursor(QTextCursor::End);
            QTest::keyClicks(def, " for a resistor");
        }
        const QString typedTerm = inTerm ? QStringLiteral("Ohm's Law (rule)") : QStringLiteral("Ohm's Law");
        const QString typed = inTerm ? QStringLiteral("V = I R") : QStringLiteral("V = I R for a resistor");
        QCOMPARE(w.text(u"txtTerm"), typedTerm);
        QCOMPARE(w.text(u"txtDef"), typed);
        QVERIFY(w.typedChangeWaits());

        // One answer is queued because each road must ask exactly once.
        m_doubles.dialogs->choices.enqueue(said);
        frmVocab *vocab = nullptr;
        if (road == QLatin1String("pick")) {
            clickRow(w, "Voltage");
        } else if (road == QLatin1String("New")) {
            QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        } else if (road == QLatin1String("Exit")) {
            QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        } else if (road == QLatin1String("close box")) {
            w.close();
        } else {
            vocab = &form<frmVocab>();
            vocab->show();
            QVERIFY(QTest::qWaitForWindowExposed(vocab));
            auto *library = vocab->ctl<ListBox>(u"List1");
            const int row = listRows(*vocab, u"List1").indexOf("Ohm's Law");
            QVERIFY(row >= 0);
            const QRect item = library->visualItemRect(library->topLevelItem(row));
            QTest::mouseClick(library->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(library->viewport(), Qt::LeftButton, {}, item.center());
        }
        QVERIFY(testing::settle());

        QCOMPARE(m_doubles.dialogs->questions,
                 QStringList{QStringLiteral("Store the changes to the definition of \"Ohm's Law\"?")});
        // Only Yes writes row 3. No and Cancel leave its stored term and definition as they were.
        QCOMPARE(cell("select terms || '|' || def from Terms where ID = 3"),
                 said == A::Yes ? typedTerm + '|' + typed : QStringLiteral("Ohm's Law|V = I R"));
        const bool goesOn = said != A::Cancel;
        frmTerms *library = existing<frmTerms>();
        // Exit and the close box close the window unless the answer is Cancel. The other roads
        // keep the library open either way.
        if (road == QLatin1String("Exit") || road == QLatin1String("close box"))
            QCOMPARE(library == nullptr, goesOn);
        else
            QVERIFY(library);
        if (road == QLatin1String("add to the test")) {
            // The test takes what the library holds once the question is answered.
            QCOMPARE(cell("select group_concat(Def) from Vocab"), said == A::Cancel ? QString()
                                                                  : said == A::Yes
                                                                      ? typed
                                                                      : QStringLiteral("V = I R"));
        }
        if (!goesOn) {
            // Everything stays as it was: the typing, its term, its row.
            QCOMPARE(library->text(u"txtDef"), typed);
            QCOMPARE(library->text(u"txtTerm"), typedTerm);
            QCOMPARE(library->ctl<ListBox>(u"List1")->selectedText(), QStringLiteral("Ohm's Law"));
            QVERIFY(library->typedChangeWaits());
            // Cancel must not leave the window half-way into New.
            QVERIFY(library->text(u"txtLook") != QLatin1String("New"));
        } else if (road == QLatin1String("pick")) {
            QCOMPARE(library->text(u"txtTerm"), QStringLiteral("Voltage"));
            QVERIFY(!library->typedChangeWaits());
        } else if (road == QLatin1String("New")) {
            QCOMPARE(library->text(u"txtDef"), QString());
            QCOMPARE(library->text(u"txtLook"), QStringLiteral("New"));
        }
    }

    // Nothing typed, nothing asked: the roads go on as before.
    void untouchedDefinitionAsksNothing()
    {
        frmTerms &w = openTerms();
        w.show();
        // Picks, New and Exit with nothing typed must ask nothing, and Exit then closes the
        // window.
        clickRow(w, "Ohm's Law");
        clickRow(w, "Voltage");
        QTest::mouseClick(w.control(u"cmdUnlock"), Qt::LeftButton);
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmTerms>());
        QVERIFY(m_doubles.dialogs->questions.isEmpty());
    }

    // A new definition is asked about by the name typed for it.
    void newDefinitionIsAskedAboutByItsName()
    {
        frmTerms &w = openTerms();
        w.show();
        QTest::mouseClick(w.control(u"cmdUnlock"), Qt::LeftButton);
        QTest::mouseClick(w.control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(w.control(u"txtTerm"), "Diode");
        QTest::keyClicks(w.control(u"txtDef"), "One-way valve.");
        m_doubles.dialogs->choices.enqueue(platform::Dialogs::Answer::Yes);
        clickRow(w, "Voltage");
        // No row is stored yet, so the question names the term typed for it.
        QCOMPARE(m_doubles.dialogs->questions, QStringList{"Store the new definition of \"Diode\"?"});
        QCOMPARE(m_program.rows("select terms, def from Terms where ID > 5"),
                 QStringList{"Diode|One-way valve."});
        QCOMPARE(w.text(u"txtTerm"), QStringLiteral("Voltage"));
    }

    // A store the bank refuses, held by another program: the notice, the typing
    // stays, the window stays open and asks again at the next road.
    void refusedStoreKeepsTheTyping()
    {
        frmTerms &w = openTerms();
        const QString typed = typeIntoOhmsLaw(w);
        testing::BusyBank busy;
        // Holds the bank from outside, passing the window's QVR1D, so the store the Yes asks for
        // is refused.
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D));
        m_doubles.dialogs->choices.enqueue(platform::Dialogs::Answer::Yes);
        QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        // Releases the bank only after settling, so the refusal happens while the hold lasts.
        busy.release();
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices.first().startsWith("The changed definition was not stored: "),
                 qPrintable(m_doubles.dialogs->notices.first()));
        QCOMPARE(existing<frmTerms>(), &w);
        QCOMPARE(w.text(u"txtDef"), typed);
        QCOMPARE(cell("select def from Terms where ID = 3"), QStringLiteral("V = I R"));
        // Once the bank is free the same road stores it.
        m_doubles.dialogs->choices.enqueue(platform::Dialogs::Answer::Yes);
        QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmTerms>());
        QCOMPARE(cell("select def from Terms where ID = 3"), typed);
    }

    // With the real message box, Return keeps the typing on screen.
    void returnOnTheQuestionKeepsTheTyping()
    {
        frmTerms &w = openTerms();
        const QString typed = typeIntoOhmsLaw(w);
        platform::install(platform::makeMessageBoxDialogs());
        testing::KeyAnswerer keyboard(Qt::Key_Return);
        QTest::mouseClick(w.control(u"cmdExit"), Qt::LeftButton);
        // Return picks the default button, which neither stores nor leaves, so the window and the
        // typing stay.
        QCOMPARE(keyboard.texts, QStringList{"Store the changes to the definition of \"Ohm's Law\"?"});
        QVERIFY(testing::settle());
        QCOMPARE(existing<frmTerms>(), &w);
        QCOMPARE(w.text(u"txtDef"), typed);
    }

    // ---- Another program's change of the library ----

    // Another program changed or deleted the term on screen while the student typed:
    // Update asks before it replaces their change (No keeps the typing on screen), and
    // a term deleted meanwhile is told and its typing stored by the next Update as a new term.
    void updateMeetsAnotherProgramsChange_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change");
        // replace is the answer to the replace question. In the delete rows no question is asked
        // and it goes unused.
        QTest::addColumn<bool>("replace"); // the answer to the question
        const QString changed = QStringLiteral("update Terms set def = 'Theirs' where ID = 3");
        QTest::newRow("changed by another program, replaced") << "foreign" << changed << true;
        QTest::newRow("changed by a second copy, kept") << "copy" << changed << false;
        QTest::newRow("changed by a second copy, replaced") << "copy" << changed << true;
        QTest::newRow("deleted by another program") << "foreign"
                                                    << "delete from Terms where ID = 3" << false;
        QTest::newRow("deleted by a second copy") << "copy"
                                                  << "delete from Terms where ID = 3" << false;
    }
    void updateMeetsAnotherProgramsChange()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(bool, replace);
        frmTerms &w = openTerms();
        const QString typed = typeIntoOhmsLaw(w);
        // The other write happens after the typing and before Update, so Update is what meets it.
        testing::verifyOtherWrites(writer, m_program.bankFile(), change);
        const bool deleted = change.startsWith(QLatin1String("delete"));

        // The answer is queued ahead of the Update click that asks the question.
        answer({replace});
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(w.text(u"txtDef"), typed);
        QCOMPARE(w.text(u"txtTerm"), QStringLiteral("Ohm's Law"));
        if (deleted) {
            QCOMPARE(m_doubles.dialogs->confirms, QStringList());
            QCOMPARE(m_doubles.dialogs->notices,
                     QStringList{"The changed definition was not stored: Another program deleted this term.  "
                                 "Press Update to store what is on screen as a new term."});
            QCOMPARE(cell("select count(*) from Terms where terms = 'Ohm''s Law'"), QStringLiteral("0"));
            QVERIFY(w.typedChangeWaits());
            // The next Update stores the typing as a new term, once.
            QVERIFY(w.isControlEnabled(u"cmdSave"));
            QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
            QVERIFY(testing::settle());
            QCOMPARE(m_doubles.dialogs->notices.size(), 1);
            QCOMPARE(m_program.rows("select terms, def from Terms where ID > 5"),
                     QStringList{"Ohm's Law|" + typed.trimmed()});
            QVERIFY(!w.typedChangeWaits());
            return;
        }
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
        QCOMPARE(m_doubles.dialogs->confirms,
                 QStringList{"Another program changed this term since it was shown.  Replace the stored term "
                             "with what is on screen?"});
        // No is the default of the replace question, so a careless Return keeps the other
        // program's change.
        QCOMPARE(m_doubles.dialogs->confirmDefaults, QList<Dialogs::Default>{Dialogs::Default::No});
        QCOMPARE(cell("select def from Terms where ID = 3"),
                 replace ? typed.trimmed() : QStringLiteral("Theirs"));
        QCOMPARE(cell("select count(*) from Terms"), QStringLiteral("5"));
        // After No the typing still waits and Update stays enabled, so the student can still store
        // it.
        QCOMPARE(w.typedChangeWaits(), !replace);
        QCOMPARE(w.isControlEnabled(u"cmdSave"), !replace);
    }

    // Nothing typed: the library in front again shows the bank's terms, the term on
    // screen as stored, and the count; typing that waits is never read over.
    void theLibraryFollowsWhenInFront()
    {
        frmTerms &w = openTerms();
        w.show();
        clickRow(w, "Ohm's Law");
        // A second window takes the focus, so the library is not in front while the others write.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        testing::verifyOtherWrites("copy", m_program.bankFile(),
                                   "update Terms set def = 'Theirs' where ID = 3");
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "insert into Terms (terms, def) values ('Diode', 'One-way valve.')");

        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The refresh follows the activation events, so the check retries until it has happened.
        QTRY_COMPARE(w.text(u"txtDef"), QStringLiteral("Theirs"));
        QCOMPARE(w.text(u"lblDef"), QStringLiteral("Theirs"));
        QCOMPARE(w.text(u"txtCount"), QStringLiteral("6"));
        QVERIFY(listRows(w, u"List1").contains("Diode"));
        // The refresh keeps the picked row and waiting typing is empty, so the stored definition
        // may be shown.
        QCOMPARE(w.ctl<ListBox>(u"List1")->selectedText(), QStringLiteral("Ohm's Law"));
        QVERIFY(!w.typedChangeWaits());

        // Typing waits: another change is met by Update, not shown over the typing.
        w.ctl<QTextEdit>(u"txtDef")->setFocus();
        // From here typing waits, so coming back in front must leave the field as typed and tell
        // nothing.
        QTest::keyClicks(w.control(u"txtDef"), "Mine: ");
        const QString typed = w.text(u"txtDef");
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "update Terms set def = 'Again' where ID = 3");
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(testing::settle());
        QCOMPARE(w.text(u"txtDef"), typed);
        QCOMPARE(m_doubles.dialogs->notices, QStringList());
    }

    // Another program changed the term and holds the bank at Update: told once, the
    // typing stays; once the bank is free Update asks as ever.
    void updateOnAHeldBankAfterAnotherChange()
    {
        frmTerms &w = openTerms();
        const QString typed = typeIntoOhmsLaw(w);
        testing::verifyOtherWrites("foreign", m_program.bankFile(),
                                   "update Terms set def = 'Theirs' where ID = 3");
        testing::BusyBank busy;
        // An exclusive hold makes even reading the bank fail, so Update can neither compare nor
        // store.
        QVERIFY(busy.hold(m_program.bankFile(), w.QVR1D, testing::BusyBank::Lock::Exclusive));
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QVERIFY2(m_doubles.dialogs->notices[0].startsWith(
                     "The changed definition was not stored: database is locked"),
                 qPrintable(m_doubles.dialogs->notices[0]));
        // The bank could not be read, so the other program's change is not yet met and no question
        // is asked.
        QCOMPARE(m_doubles.dialogs->confirms, QStringList());
        QCOMPARE(w.text(u"txtDef"), typed);
        busy.release();

        answer({true});
        QTest::mouseClick(w.control(u"cmdSave"), Qt::LeftButton);
        QVERIFY(testing::settle());
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        // Once the bank is free, the earlier notice is not repeated, and the replace question is
        // asked once and answered Yes.
        QCOMPARE(m_doubles.dialogs->confirms.size(), 1);
        QCOMPARE(cell("select def from Terms where ID = 3"), typed.trimmed());
    }

private:
    void ProgramFixture_closeAndReopen()
    {
        // Relies on the window opened just before.
        frmTerms *first = existing<frmTerms>();
        // The changed count shows whether a second open reloads the window. It must not, and must
        // give the same window.
        first->setText(u"txtCount", "99");
        contents::showTermsWindow();
        QCOMPARE(existing<frmTerms>(), first);
        QCOMPARE(first->text(u"txtCount"), QStringLiteral("99"));
        first->press(u"cmdExit");
        QVERIFY(testing::settle());
        QVERIFY(!existing<frmTerms>());
        contents::showTermsWindow();
        QVERIFY(existing<frmTerms>());
        QVERIFY(existing<frmTerms>()->isVisible());
        // After Exit a new window is made, and it reads its count from the bank again.
        QCOMPARE(existing<frmTerms>()->text(u"txtCount"), QStringLiteral("5"));
        existing<frmTerms>()->press(u"cmdExit");
        QVERIFY(testing::settle());
        // The study window's Terms button is the second way in, and it must open the library and
        // show it.
        form<frmMain>().cmdTerms_Action();
        QVERIFY(existing<frmTerms>() && existing<frmTerms>()->isVisible());
    }
};

// Runs offscreen without a display. A run in which a reference write was refused fails even if
// every case passed.
STUDIARY_TEST_MAIN(TestTerminology)
#include "test_terminology.moc"
