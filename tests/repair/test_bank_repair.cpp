#include "app/bank_repair.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/program_fixture.h"
#include "support/test_main.h"
#include "support/window_test.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString CR(QChar(13));

QString cannotOpen(const QString &reason)
{
    return QStringLiteral("Cannot open the database.  Aborting.") + CR + reason;
}

// Another program holding the bank: with "EXCLUSIVE" nobody can even read it,
// with "IMMEDIATE" it can be read but not written.
class LockedBank
{
public:
    bool hold(const QString &file, const QString &kind)
    {
        return m_holder.open(file) && m_holder.execute(QStringLiteral("BEGIN ") + kind);
    }
    void release() { m_holder.rollback(); }
    ~LockedBank() { release(); }

private:
    data::Database m_holder;
};

// An ordinary user for the span of a scope, so file permissions count also
// when the tests run as root (who may write any file).
class AsOrdinaryUser
{
public:
    explicit AsOrdinaryUser(bool really = true) : m_root(really && geteuid() == 0)
    {
        if (m_root && seteuid(65534) != 0)
            qFatal("cannot act as an ordinary user");
    }
    ~AsOrdinaryUser()
    {
        if (m_root && seteuid(0) != 0)
            qFatal("cannot act as root again");
    }

private:
    bool m_root;
};

} // namespace

// A damaged or grown bank is mended at start, and the student is told once.
class TestBankRepair : public testing::WindowTest
{
    Q_OBJECT

    QString cell(const QString &sql) const { return m_program.cell(sql); }

private slots:
    void cleanup()
    {
        frmSplash::bankWaitMs = 30000;
        WindowTest::cleanup();
    }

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
        // Tables that hold no student work are made again, each named in the notice.
        const QString markTable = "The table Mark (the position marks) was missing and has been made again.";
        const QString settingsTable =
            "The table Settings1 (the settings) was missing and has been made again.";
        QTest::newRow("Mark dropped")
            << "drop table Mark" << 200
            << QStringList{markTable,
                           "The position marks were 9 short of the 9 questions and have been added."}
            << 9;
        QTest::newRow("Settings1 dropped")
            << "drop table Settings1" << 200 << QStringList{settingsTable, settings} << 200;
        QTest::newRow("Settings1 and Mark dropped")
            << "drop table Mark; drop table Settings1" << 200
            << QStringList{settingsTable, markTable, settings,
                           "The position marks were 9 short of the 9 questions and have been added."}
            << 9;
        QTest::newRow("Chapters dropped")
            << "drop table Chapters" << 200
            << QStringList{"The table Chapters (the chapter list) was missing and "
                           "has been made again from the chapters of the questions."}
            << 200;
        QTest::newRow("Clone dropped")
            << "drop table Clone" << 200
            << QStringList{"The table Clone (the saved sessions) was missing and has been made again, empty."}
            << 200;
        QTest::newRow("Terms dropped") << "drop table Terms" << 200
                                       << QStringList{"The table Terms (the terminology library) was missing "
                                                      "and has been made again, empty."}
                                       << 200;
        QTest::newRow("Vocab dropped") << "drop table Vocab" << 200
                                       << QStringList{"The table Vocab (the vocabulary test) was missing and "
                                                      "has been made again, empty."}
                                       << 200;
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

    // The repaired bank serves a test that is stored at Exit, and the list tables can be read again.
    void repairedBankServesAStudy_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("Mark dropped") << "drop table Mark";
        QTest::newRow("Settings1 dropped") << "drop table Settings1";
        QTest::newRow("Chapters dropped") << "drop table Chapters";
    }
    void repairedBankServesAStudy()
    {
        QFETCH(QString, damage);
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.execute(damage));
        }
        form<frmSplash>().press(u"cmdLaunch");
        QCOMPARE(m_doubles.dialogs->notices.size(), 1); // the repair notice
        frmMain *study = testing::studyChapter(form<frmContents>(), QStringLiteral("Ohm's Law"));
        QVERIFY(study);
        QCOMPARE(study->text(u"txtChapter"), QStringLiteral("Ohm's Law"));
        study->press(u"cmdExit");
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{});
        QCOMPARE(m_doubles.dialogs->notices.size(), 1);
        QCOMPARE(cell("select Chapter from Settings1"), QStringLiteral("Ohm's Law"));
        for (const char *table : {"Terms", "Vocab", "Clone", "Chapters"})
            QVERIFY2(cell(QStringLiteral("select count(*) >= 0 from %1").arg(table)) == "1", table);
    }

    // A bank that cannot serve says why, on a line below the fixed text, and the program ends.
    void bankThatCannotServeSaysWhy_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "The question bank QVR1D.rsd is missing from the program's folder.";
        QTest::newRow("a folder") << "folder"
                                  << "The question bank QVR1D.rsd is not a file.";
        QTest::newRow("empty file") << "empty"
                                    << "The file QVR1D.rsd is empty: it holds no question bank.";
        QTest::newRow("garbage")
            << "garbage"
            << "The file QVR1D.rsd is not an SQLite database: it is damaged or not a question bank.";
        QTest::newRow("no Questions")
            << "drop table Questions"
            << "The question bank QVR1D.rsd has no table Questions: it holds no questions.";
        QTest::newRow("read-only file")
            << "read-only file"
            << "The question bank QVR1D.rsd cannot be written: it or its folder is read-only.";
        QTest::newRow("read-only folder")
            << "read-only folder"
            << "The question bank QVR1D.rsd cannot be written: it or its folder is read-only.";
        QTest::newRow("held by another program")
            << "held"
            << "Another program is using the question bank QVR1D.rsd.  Close it and start again.";
    }
    void bankThatCannotServeSaysWhy()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        const QString folder = m_program.folder();
        LockedBank other;
        if (damage == "missing") {
            QVERIFY(QFile::remove(file));
        } else if (damage == "folder") {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
        } else if (damage == "empty" || damage == "garbage") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == "garbage")
                QVERIFY(f.write(QByteArray("Not a question bank at all.\n").repeated(200)) > 0);
        } else if (damage.startsWith("read-only")) {
            // An ordinary user must reach the folder; the file or the folder refuses writes.
            QVERIFY(chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0755) == 0);
            QVERIFY(chmod(QFile::encodeName(folder).constData(),
                          damage == "read-only folder" ? 0555 : 0755) == 0);
            QVERIFY(chmod(QFile::encodeName(file).constData(), damage == "read-only file" ? 0444 : 0666) ==
                    0);
        } else if (damage == "held") {
            frmSplash::bankWaitMs = 300;
            QVERIFY(other.hold(file, "EXCLUSIVE"));
        } else {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.execute(damage));
        }
        {
            const AsOrdinaryUser user(damage.startsWith("read-only"));
            QTest::mouseClick(form<frmSplash>().control(u"cmdLaunch"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!m_program.quits().isEmpty(), 20000);
        }
        QCOMPARE(m_doubles.dialogs->notices, QStringList{cannotOpen(reason)});
        QCOMPARE(m_program.quits(), QList<int>{1});
        chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // A bank another program holds for a moment is waited for with the start
    // window shown; a launch by hand waits too, and the start is not aborted.
    void busyBankAtStartIsWaitedFor_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QStringList>("said");
        const QStringList markRepaired{
            app::repairNotice({"The table Mark (the position marks) was missing and has been made again.",
                               "The position marks were 9 short of the 9 questions and have been added."})};
        QTest::newRow("sound bank, nobody may read") << ""
                                                     << "EXCLUSIVE" << QStringList{};
        QTest::newRow("Mark dropped, nobody may read") << "drop table Mark"
                                                       << "EXCLUSIVE" << markRepaired;
        QTest::newRow("Mark dropped, nobody may write") << "drop table Mark"
                                                        << "IMMEDIATE" << markRepaired;
    }
    void busyBankAtStartIsWaitedFor()
    {
        QFETCH(QString, damage);
        QFETCH(QString, lock);
        QFETCH(QStringList, said);
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        if (!damage.isEmpty()) {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.execute(damage));
        }
        LockedBank other;
        QVERIFY(other.hold(file, lock));

        frmSplash &splash = form<frmSplash>();
        QVERIFY(splash.isVisible());
        QTest::mouseClick(splash.control(u"cmdLaunch"), Qt::LeftButton);
        QVERIFY(!existing<frmContents>());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{});
        QCOMPARE(m_program.quits(), QList<int>{});
        QVERIFY(m_doubles.cursor->waiting);

        other.release();
        QTRY_VERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(m_doubles.dialogs->notices, said);
        QCOMPARE(m_program.quits(), QList<int>{});
        QVERIFY(!m_doubles.cursor->waiting);
        QCOMPARE(testing::listRows(form<frmContents>(), u"List1"),
                 (QStringList{"Safety Rules", "Ohm's Law", "Road Signs"}));
        QCOMPARE(cell("select count(*) from Mark"), damage.isEmpty() ? QString("200") : QString("9"));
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
