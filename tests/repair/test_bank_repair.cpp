#include "app/bank_repair.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/registry.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

using namespace platform;

// A damaged or grown bank is mended at start, and the student is told once.
class TestBankRepair : public testing::WindowTest
{
    Q_OBJECT

    QString cell(const QString &sql) const { return m_program.cell(sql); }

private slots:
    void startRepairs_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("markRows");     // as the bank was made
        QTest::addColumn<QStringList>("said"); // the lines of the one notice
        QTest::addColumn<int>("marksAfter");
        const QString settings = "The settings were missing and have been set to their defaults.";
        QTest::newRow("sound") << "" << 200 << QStringList{} << 200;
        QTest::newRow("settings row missing")
            << "delete from Settings1" << 200 << QStringList{settings} << 200;
        QTest::newRow("Mark emptied") << "delete from Mark" << 200
                                      << QStringList{"The position marks were 9 short of the 9 questions and "
                                                     "have been added."}
                                      << 9;
        QTest::newRow("Mark shorter than the bank")
            << "delete from Mark where ID > 4" << 9
            << QStringList{"The position marks were 5 short of the 9 questions and have been added."} << 9;
        QTest::newRow("Mark with a hole") << "delete from Mark where ID = 3" << 200
                                          << QStringList{"The position marks were 1 short of the 9 questions "
                                                         "and have been added."}
                                          << 200;
        QTest::newRow("both") << "delete from Settings1; delete from Mark where ID > 7" << 9
                              << QStringList{settings,
                                             "The position marks were 2 short of the 9 questions and "
                                             "have been added."}
                              << 9;
    }
    void startRepairs()
    {
        QFETCH(QString, damage);
        QFETCH(int, markRows);
        QFETCH(QStringList, said);
        QFETCH(int, marksAfter);
        bankgen::Bank bank = bankgen::sampleBank();
        bank.markRows = markRows;
        const QString file = m_program.makeProgramFolder(bank);
        if (!damage.isEmpty()) {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.execute(damage));
        }

        form<frmSplash>();
        QCOMPARE(m_doubles.dialogs->notices,
                 said.isEmpty() ? QStringList{} : QStringList{app::repairNotice(said)});
        QCOMPARE(cell("select count(*) from Settings1"), QStringLiteral("1"));
        QCOMPARE(cell("select count(*) from Mark"), QString::number(marksAfter));
        QCOMPARE(cell("select count(*) from Mark where ID between 1 and 9"), QStringLiteral("9"));
        QCOMPARE(cell("select count(*) from Mark where Key = '' and XX = ''"), QString::number(marksAfter));

        // The table of contents now lists the chapters and can show the last test.
        form<frmSplash>().press(u"cmdLaunch");
        QCOMPARE(testing::listRows(form<frmContents>(), u"List1"),
                 (QStringList{"Safety Rules", "Ohm's Law", "Road Signs"}));

        // Said once: the next start finds nothing to mend.
        testing::ProgramFixture::closeWindows();
        m_doubles.dialogs->notices.clear();
        form<frmSplash>();
        QCOMPARE(m_doubles.dialogs->notices, QStringList{});
    }

    void repairedSettingsRowHoldsTheDefaults()
    {
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        data::Database db;
        QVERIFY(db.open(file));
        const QString sound =
            cell("select skin || '|' || state || '|' || User || '|' || First || '|' || Score "
                 "from Settings1");
        QVERIFY(db.execute("delete from Settings1"));
        QCOMPARE(app::repairBank(db).size(), 1);
        QCOMPARE(
            cell("select skin || '|' || state || '|' || User || '|' || First || '|' || Score from Settings1"),
            sound);
        QCOMPARE(cell("select Chapter from Settings1"), QStringLiteral("All"));
        QVERIFY(app::repairBank(db).isEmpty());
    }
};

STUDIARY_TEST_MAIN(TestBankRepair)
#include "test_bank_repair.moc"
