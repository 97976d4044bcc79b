/*
 * Checks that the speller explains why it is off, both at start and when Spell Check is pressed.
 * Each row either writes a junk dictionary file into one folder or writes none. The test then
 * initializes the speller from the dictionary folder, which leaves no database, opens the study
 * window and presses Spell. init resets the speller before the program begins, and cleanup ends
 * the program before resetting again, so no dictionary state carries between rows.
 */
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "speller/diruz_ereziru.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>

using namespace platform;

// The start and the Spell Check give the same reason when the spell checker is
// off: "opened" for a dictionary file that is there but unreadable, "found" for none.
class TestSpellerMessages : public QObject
{
    Q_OBJECT

    testing::ProgramFixture m_program;
    testing::Doubles m_doubles{};

private slots:
    void initTestCase() { testing::ProgramFixture::installPictures(); }
    void init()
    {
        DiruzEreziru::reset();
        // begin() hands back fresh doubles; the notices checked below are read from these, so they
        // must be taken anew for each test.
        m_doubles = m_program.begin();
    }
    void cleanup()
    {
        m_program.end();
        DiruzEreziru::reset();
    }

    void spellCheckSaysWhy_data()
    {
        QTest::addColumn<QString>("where"); // the folder of the damaged file, or none
        QTest::addColumn<QString>("said");
        QTest::newRow("damaged in its folder") << DiruzEreziru::kBaseDictFolder << DiruzEreziru::kCannotOpen;
        // "." puts the damaged file in the program folder itself, next to the empty dictionary
        // folder.
        QTest::newRow("damaged in the program folder") << "." << DiruzEreziru::kCannotOpen;
        QTest::newRow("no dictionary") << "" << DiruzEreziru::kNotFound;
    }
    void spellCheckSaysWhy()
    {
        QFETCH(QString, where);
        QFETCH(QString, said);
        m_program.makeProgramFolder(bankgen::sampleBank());
        const QDir program(m_program.folder());
        // The dictionary folder is made in every row, so the "no dictionary" row differs only by
        // having no file.
        QVERIFY(program.mkpath(DiruzEreziru::kBaseDictFolder));
        if (!where.isEmpty()) {
            QFile damaged(QDir(program.filePath(where)).filePath(DiruzEreziru::kBaseDictName));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("not a dictionary at all, only some junk bytes");
        }
        DiruzEreziru::DiruzEreziru_initialize(
            QDir(program.filePath(DiruzEreziru::kBaseDictFolder)).filePath(DiruzEreziru::kBaseDictName),
            program.path());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{DiruzEreziru::kCannotOpen}); // at start
        QVERIFY(!DiruzEreziru::DiruzEreziruDB);

        frmMain &w = form<frmMain>();
        w.run("txtQuestion_GotFocus");
        w.press(u"cmdSpell");
        // Two notices: the first from the start, the second from Spell Check, which must carry the
        // row's reason.
        QCOMPARE(m_doubles.dialogs->notices.size(), 2);
        QCOMPARE(m_doubles.dialogs->notices.last(), said);
    }
};

STUDIARY_TEST_MAIN(TestSpellerMessages)
#include "test_speller_messages.moc"
