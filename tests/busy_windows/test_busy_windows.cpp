// The writes of the terminology library, the vocabulary test builder, the
// "Type" panel and the skin box, each met by a bank another program holds
// busy: one notice says what was not stored, the bank stays as it was, what
// was typed or chosen stays on screen, and the same action stores it once the
// bank is free again.

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/busy_bank.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"
#include "terminology/frm_vocab.h"

using namespace platform;
using testing::listRows;

namespace {

// The tail of every busy notice. kBusy puts " was" before it for subjects without a verb, while
// typePanel's subjects already end in "was" or "were" and take this tail directly. Example: "The
// skin choice" + kBusy reads "The skin choice was not stored: database is locked.  Another program
// ...".
const QString kNotStoredBusy =
    QStringLiteral(" not stored: database is locked.  Another program is using the "
                   "question bank; please try again in a moment.");
const QString kBusy = QStringLiteral(" was") + kNotStoredBusy;

// The sample bank with two terms in ID order, Voltage then Ampere, and a vocabulary test holding
// only Ampere. The library therefore offers Voltage to add, and the test offers Ampere to remove.
bankgen::Bank terminologyBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.terms = {
        {QStringLiteral("Voltage"), QStringLiteral("Electric pressure."), QString()},
        {QStringLiteral("Ampere"), QStringLiteral("Unit of current."), QString()},
    };
    bank.vocab = {{QStringLiteral("Ampere"), QStringLiteral("Unit of current."), QString()}};
    return bank;
}

} // namespace

// Each test takes the bank's write lock through m_busy and acts once. It checks that exactly one
// notice names what was not stored, while the bank, the lists and the typed fields stay as they
// were. It then releases the lock, repeats the same action, and checks that the change is stored
// without a further notice.
class TestBusyWindows : public testing::WindowTest
{
    Q_OBJECT

public:
    TestBusyWindows() : WindowTest(testing::ProgramFixture::OtherPictures::OnePerName) {}

private:
    testing::BusyBank m_busy; // another program, holding the write lock longer than a window waits

    // Every row of sql, columns joined by "|", read through a connection of its own.
    QStringList rows(const QString &sql) const { return m_program.rows(sql); }
    // Selects the row of list whose text equals entry. A missing entry fails with its text in the
    // message; QVERIFY2 returns only from this helper, so the caller goes on with the failure
    // recorded.
    static void pick(Form &w, const QString &list, const QString &entry)
    {
        const int row = listRows(w, list).indexOf(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        w.ctl<ListBox>(list)->setListIndex(row);
    }
    // The notices the dialog double has recorded, in order. Comparing the whole list catches a
    // second notice as well as a wrong text.
    QStringList notices() const { return m_doubles.dialogs->notices; }

private slots:
    // Releasing first means a test that fails between hold and its own release still leaves the
    // bank free for the fixture's teardown and the next test.
    void cleanup()
    {
        m_busy.release();
        WindowTest::cleanup();
    }

    // ---- Terminology library: a new definition, a changed one, a deletion ----

    void terminologyLibrary_data()
    {
        // road picks the action, what is the start of the notice, stored is the Terms rows after
        // the retry, and listed is the rows of List1 after it.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        // The term is typed as "  Watt ". The bank stores it trimmed at the end of the table,
        // while the list is expected to show it as typed, after the two sorted entries.
        QTest::newRow("new definition")
            << "new"
            << "The new definition"
            << QStringList{"Voltage|Electric pressure.", "Ampere|Unit of current.", "Watt|Unit of power."}
            << QStringList{"Ampere", "Voltage", "  Watt "};
        // Voltage's row is replaced by Watt in place, so Watt comes first in ID order. The list is
        // expected to read Ampere, Voltage after the retry.
        QTest::newRow("changed definition")
            << "change"
            << "The changed definition" << QStringList{"Watt|Unit of power.", "Ampere|Unit of current."}
            << QStringList{"Ampere", "Voltage"};
        // Deleting Voltage leaves Ampere alone in the table and in the list.
        QTest::newRow("deletion") << "delete"
                                  << "The deletion of Voltage" << QStringList{"Ampere|Unit of current."}
                                  << QStringList{"Ampere"};
    }
    void terminologyLibrary()
    {
        QFETCH(QString, road);
        QFETCH(QString, what);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        // The bank is made before form<frmTerms>(), so the window opens on these two terms.
        m_program.makeProgramFolder(terminologyBank());
        frmTerms &w = form<frmTerms>();
        const QString table = QStringLiteral("select terms, def from Terms order by ID");
        // Snapshots taken before the lock is held, to prove that the busy press changes nothing.
        const QStringList before = rows(table);
        const QStringList listBefore = listRows(w, u"List1");
        // A new definition starts from cmdNew after unlocking. A change or a deletion needs
        // Voltage picked before unlocking, since the pick opens its own connection.
        if (road == "new") {
            w.press(u"cmdUnlock");
            w.press(u"cmdNew");
        } else {
            pick(w, "List1", "Voltage"); // a pick opens a fresh connection
            w.press(u"cmdUnlock");
        }
        if (road != "delete") {
            w.setText(u"txtTerm", "  Watt ");
            w.setText(u"txtDef", "Unit of power.");
        }
        // Read after typing, so the checks after the refused write compare with exactly what was
        // on screen.
        const QString term = w.text(u"txtTerm");
        const QString def = w.text(u"txtDef");
        const QString count = w.text(u"txtCount");
        const char16_t *button = road == "delete" ? u"cmdDelete" : u"cmdSave";

        // The lock is taken with the bank file and the window's QVR1D. If it cannot be held, the
        // test fails here rather than running the busy path against a free bank.
        QVERIFY(m_busy.hold(m_program.bankFile(), w.QVR1D));
        // A yes is queued for a confirmation the button may ask. Another is queued before the
        // retry, because the button is pressed again.
        m_doubles.dialogs->answers.enqueue(true);
        w.press(button);
        // Exactly one notice: the subject followed by kBusy.
        QCOMPARE(notices(), QStringList{what + kBusy});
        QCOMPARE(rows(table), before);
        QCOMPARE(listRows(w, u"List1"), listBefore);
        QCOMPARE(w.text(u"txtTerm"), term);
        QCOMPARE(w.text(u"txtDef"), def);
        QCOMPARE(w.text(u"txtCount"), count);
        QVERIFY(w.isControlEnabled(button)); // the same button tries again

        // With the lock gone, the same button must store the change. The size check below shows
        // that the retry raised no notice of its own.
        m_busy.release();
        m_doubles.dialogs->answers.enqueue(true);
        w.press(button);
        QCOMPARE(notices().size(), 1);
        QCOMPARE(rows(table), stored);
        QCOMPARE(listRows(w, u"List1"), listed);
    }

    // ---- Vocabulary test builder: adding a word, removing one, clearing the test ----

    void vocabularyTest_data()
    {
        // library and test are the rows of List1 and List2 after the retry; count is txtCount
        // then.
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("library");
        QTest::addColumn<QStringList>("test");
        QTest::addColumn<QString>("count");
        // Voltage moves from the library list into the test list, and the Vocab table then holds
        // Ampere and Voltage.
        QTest::newRow("adding a word")
            << "add"
            << "The word Voltage in the vocabulary test" << QStringList{"Ampere", "Voltage"}
            << QStringList{"Ampere"} << QStringList{"Ampere", "Voltage"} << "2";
        // Ampere leaves the test and is expected again at the end of the library list, after
        // Ampere and Voltage.
        QTest::newRow("removing a word")
            << "remove"
            << "The removal of Ampere from the vocabulary test" << QStringList{}
            << QStringList{"Ampere", "Voltage", "Ampere"} << QStringList{} << "0";
        // Clearing empties Vocab and the test list; the library list is expected as Ampere,
        // Voltage.
        QTest::newRow("clearing the test") << "clear"
                                           << "The deletion of the vocabulary test" << QStringList{}
                                           << QStringList{"Ampere", "Voltage"} << QStringList{} << "0";
    }
    void vocabularyTest()
    {
        QFETCH(QString, road);
        QFETCH(QString, what);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, library);
        QFETCH(QStringList, test);
        QFETCH(QString, count);
        m_program.makeProgramFolder(terminologyBank());
        frmVocab &v = form<frmVocab>();
        const QString table = QStringLiteral("select Terms from Vocab order by ID");
        const QStringList before = rows(table);
        const QStringList libraryBefore = listRows(v, u"List1");
        const QStringList testBefore = listRows(v, u"List2");
        const QString countBefore = v.text(u"txtCount");
        // The same action runs on the busy bank and then on the free one. The clear path queues
        // its yes inside, so each run answers its own confirmation.
        const auto act = [&] {
            if (road == "add") {
                // After the pick, the double-click handler is called directly and acts on the row
                // that pick set.
                pick(v, "List1", "Voltage");
                v.List1_DoubleClick();
            } else if (road == "remove") {
                pick(v, "List2", "Ampere");
                v.List2_DoubleClick();
            } else {
                m_doubles.dialogs->answers.enqueue(true);
                v.press(u"cmdClear");
            }
        };

        QVERIFY(m_busy.hold(m_program.bankFile(), v.QVR1D));
        act();
        // One notice naming the action, with the table, both lists and the count as before.
        QCOMPARE(notices(), QStringList{what + kBusy});
        QCOMPARE(rows(table), before);
        QCOMPARE(listRows(v, u"List1"), libraryBefore);
        QCOMPARE(listRows(v, u"List2"), testBefore);
        QCOMPARE(v.text(u"txtCount"), countBefore);

        m_busy.release();
        act();
        // Still one notice: the retry stored without raising another.
        QCOMPARE(notices().size(), 1);
        QCOMPARE(rows(table), stored);
        QCOMPARE(listRows(v, u"List1"), library);
        QCOMPARE(listRows(v, u"List2"), test);
        QCOMPARE(v.text(u"txtCount"), count);
    }

    // ---- The "Type" panel: typeface, colour, "Ok", "Defaults" ----

    void typePanel_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("stored"); // fontmain|fontbold|fontItal|backcolor once stored
        QTest::addColumn<bool>("panelOpenAfter");
        // Choosing Serif in cmb2 stores it in fontmain alone; fontbold and fontItal keep 14 and
        // 10.
        QTest::newRow("typeface") << "typeface"
                                  << "The typeface was"
                                  << "Serif|14|10|0" << true;
        // The colour dialog double returns red, which is expected in backcolor as 16711680.
        QTest::newRow("colour") << "colour"
                                << "The text colour was"
                                << "Sans|14|10|16711680" << true;
        // Ok stores the size typed before the lock, 20, and closes the panel.
        QTest::newRow("Ok") << "ok"
                            << "The typeface, size and colour were"
                            << "Sans|20|10|0" << false;
        // Defaults stores System, 0, 10, 0 and closes the panel.
        QTest::newRow("Defaults") << "defaults"
                                  << "The default typeface, size and colour were"
                                  << "System|0|10|0" << false;
    }
    void typePanel()
    {
        QFETCH(QString, road);
        QFETCH(QString, what);
        QFETCH(QString, stored);
        QFETCH(bool, panelOpenAfter);
        // Known values Sans, 14 and 10, so each row's stored string shows which columns the action
        // changed.
        bankgen::Bank bank = bankgen::sampleBank();
        bank.settings.fontmain = QStringLiteral("Sans");
        bank.settings.fontbold = QStringLiteral("14");
        bank.settings.fontItal = QStringLiteral("10");
        m_program.makeProgramFolder(bank);
        frmMain &w = testing::openStudyWindow(QStringLiteral("Safety Rules"));
        // Clicking lblFont opens the canFont panel that the actions use.
        QTest::mouseClick(w.control(u"lblFont"), Qt::LeftButton);
        QVERIFY(w.ownVisible(u"canFont"));
        const QString settings =
            QStringLiteral("select fontmain, fontbold, fontItal, backcolor from Settings1");
        const QStringList before = rows(settings);
        // The size is typed before face and size are read, so the busy check expects 20 still
        // shown.
        if (road == "ok")
            w.setText(u"txtFontSize", "20");
        const QString face = w.text(u"txtFont");
        const QString size = w.text(u"txtFontSize");
        const auto act = [&] {
            if (road == "typeface") {
                w.setText(u"cmb2", "Serif");
            } else if (road == "colour") {
                // The double hands back this colour when cmdColor asks for one.
                m_doubles.dialogs->colors.enqueue(QColor(Qt::red));
                w.press(u"cmdColor");
            } else {
                w.press(road == "ok" ? u"cmdOk" : u"cmdDefaults");
            }
        };
        auto *swatch = w.ctl<ColorRect>(u"recTextColor");

        QVERIFY(m_busy.hold(m_program.bankFile(), w.QVR1D));
        act();
        // what already ends in "was" or "were", so it takes kNotStoredBusy without kBusy's " was".
        QCOMPARE(notices(), QStringList{what + kNotStoredBusy});
        QCOMPARE(rows(settings), before);
        // What was chosen stays on the panel, which stays open to try again.
        QVERIFY(w.ownVisible(u"canFont"));
        QCOMPARE(w.text(u"txtFont"), road == "typeface" ? QStringLiteral("Serif") : face);
        QCOMPARE(w.text(u"txtFontSize"), size);
        // The swatch shows the refused red on the colour row and black on the others.
        QCOMPARE(swatch->fillColor(), road == "colour" ? QColor(Qt::red) : QColor(Qt::black));

        m_busy.release();
        // Before the retry, the chosen face or colour is moved off the panel. This way act() makes
        // a change again instead of repeating the value already shown.
        if (road == "typeface")
            w.setText(u"cmb2", "Select A New Type Face"); // choosing another face first, then it again
        else if (road == "colour")
            swatch->setFillColor(QColor(Qt::black));
        // Cleared so the retry can be checked for no notice at all.
        m_doubles.dialogs->notices.clear();
        act();
        QVERIFY2(notices().isEmpty(), qPrintable(notices().join('\n')));
        QCOMPARE(rows(settings), QStringList{stored});
        // The typeface and colour rows leave the panel open; Ok and Defaults close it once stored.
        QCOMPARE(w.ownVisible(u"canFont"), panelOpenAfter);
    }

    // ---- The skin box of the table of contents: a skin picked or a name typed ----

    void skinChoice_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("stored");
        // A skin from the list, selected by its index through findText.
        QTest::newRow("picked from the list") << "Dune" << false << "Dune";
        // A name typed into the combo's edit field; the bank is expected to store it trimmed.
        QTest::newRow("typed with blanks") << "  My Own " << true << "My Own";
    }
    void skinChoice()
    {
        QFETCH(QString, choice);
        QFETCH(bool, typed);
        QFETCH(QString, stored);
        bankgen::Bank bank = bankgen::sampleBank();
        // Sunset is the stored skin that the busy attempt must leave in place.
        bank.settings.skin = QStringLiteral("Sunset");
        m_program.makeProgramFolder(bank);
        frmContents &w = form<frmContents>();
        auto *skins = w.ctl<ComboBox>(u"cmbSkin");
        // Picks by index or types the edit text, as the row's typed flag says.
        const auto choose = [&](const QString &name) {
            if (typed)
                skins->setEditText(name);
            else
                skins->setCurrentIndex(skins->findText(name));
        };

        QVERIFY(m_busy.hold(m_program.bankFile(), w.QVR1D));
        choose(choice);
        QCOMPARE(notices(), QStringList{"The skin choice" + kBusy});
        QCOMPARE(m_program.cell(QStringLiteral("select skin from Settings1")), QStringLiteral("Sunset"));
        // Both the combo and txtSkin keep the refused choice as given, blanks included.
        QCOMPARE(w.text(u"cmbSkin"), choice);
        QCOMPARE(w.text(u"txtSkin"), choice);

        m_busy.release();
        // White is chosen first, so choosing the row's skin again is a change. The bank then ends
        // on the row's skin, with the notice count still 1.
        choose(QStringLiteral("White"));
        choose(choice);
        QCOMPARE(notices().size(), 1);
        QCOMPARE(m_program.cell(QStringLiteral("select skin from Settings1")), stored);
    }
};

STUDIARY_TEST_MAIN(TestBusyWindows)
#include "test_busy_windows.moc"
