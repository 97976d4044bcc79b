#include "app/bank_repair.h"
#include "app/bank_schema.h"
#include "app/frm_splash.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "data/database.h"
#include "data/statements.h"
#include "platform/registry.h"
#include "platform/write_notice.h"
#include "study/frm_main.h"
#include "support/bank_damage.h"
#include "support/busy_bank.h"
#include "support/other_writer.h"
#include "support/program_fixture.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_test.h"
#include "terminology/frm_terms.h"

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

const QString kDamaged =
    QStringLiteral("The question bank QVR1D.rsd is damaged: part of it cannot be read.  Put "
                   "a backup copy of QVR1D.rsd in its place and start again.");

const QString kRebuilt =
    QStringLiteral("The tables Questions, Chapters, Clone and Terms were made anew, so that the ID of a "
                   "deleted row is never given again; every row was kept.");

// Table Questions made again without the columns named in gone, its rows kept.
QString withoutColumns(const QStringList &gone)
{
    QStringList kept;
    for (const QString &column : app::bankColumns(QStringLiteral("Questions")))
        if (!gone.contains(column))
            kept << QLatin1Char('"') + column + QLatin1Char('"');
    return QStringLiteral("CREATE TABLE Kept AS SELECT %1 FROM Questions; DROP TABLE Questions; "
                          "ALTER TABLE Kept RENAME TO Questions")
        .arg(kept.join(QStringLiteral(", ")));
}

// Another program holding the bank: with "EXCLUSIVE" nobody can even read it,
// with "IMMEDIATE" it can be read but not written.
class LockedBank
{
public:
    bool hold(const QString &file, const QString &kind)
    {
        return m_holder.open(file) && m_holder.executeWithoutPremise(QStringLiteral("BEGIN ") + kind);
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
    QString definition(const QString &table) const
    {
        return cell("select sql from sqlite_master where name = '" + table + "'");
    }
    // Every question with every column, NULLs told apart, in ID order.
    QStringList everyQuestion() const
    {
        return m_program.rows("select * from Questions order by ID", "<null>");
    }
    static bankgen::Bank bankMadeBefore()
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.idsGivenOnce = false;
        return bank;
    }
    static bool execute(const QString &file, const QString &sql)
    {
        data::Database db;
        return db.open(file) && db.executeWithoutPremise(sql);
    }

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
            QVERIFY(db.executeWithoutPremise(damage));
        }

        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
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
        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{});
    }

    // A question row with nothing in it (another program's half-made row) is told at
    // start and removed, so no set shows it, no answer judges it and no figure counts
    // it; a row that holds anything at all is kept.
    void emptyQuestionRowsAreToldAndRemoved_data()
    {
        QTest::addColumn<QString>("rows");  // written behind the program's back
        QTest::addColumn<QString>("said");  // the repair's line; empty: none
        QTest::addColumn<int>("questions"); // in the bank afterwards
        QTest::newRow("every column NULL")
            << "insert into Questions (ID) values (40)"
            << "A question row held nothing at all (ID 40) and has been removed." << 9;
        QTest::newRow("NULL and empty text, two rows")
            << "insert into Questions (ID) values (40); "
               "insert into Questions (ID, Question, Chapter, Remember) values (41, '', '', '')"
            << "2 question rows held nothing at all (ID 40, 41) and have been removed." << 9;
        QTest::newRow("a question without a chapter is kept")
            << "insert into Questions (ID, Question) values (40, 'Loose')"
            << "" << 10;
    }
    void emptyQuestionRowsAreToldAndRemoved()
    {
        QFETCH(QString, rows);
        QFETCH(QString, said);
        QFETCH(int, questions);
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.executeWithoutPremise(rows));
        }
        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
        QCOMPARE(m_doubles.dialogs->notices,
                 said.isEmpty() ? QStringList{} : QStringList{app::repairNotice({said})});
        QCOMPARE(cell("select count(*) from Questions"), QString::number(questions));

        // The whole bank counts and shows the questions kept, and nothing else.
        form<frmSplash>().press(u"cmdLaunch");
        frmContents &contents = form<frmContents>();
        contents.show();
        QTest::mouseClick(contents.control(u"Reset"), Qt::LeftButton);
        QVERIFY2(
            contents.text(u"staCount").startsWith(QStringLiteral("All has %1 questions.").arg(questions)),
            qPrintable(contents.text(u"staCount")));
        QTest::mouseClick(contents.control(u"cmdLoadAll"), Qt::LeftButton);
        QVERIFY(testing::settle());
        frmMain *study = existing<frmMain>();
        QVERIFY(study);
        QCOMPARE(study->rs.recordCount(), questions);

        // Said once: the next start finds nothing to mend.
        testing::ProgramFixture::closeWindows();
        m_doubles.dialogs->notices.clear();
        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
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
            QVERIFY(db.executeWithoutPremise(damage));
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
        QTest::newRow("empty file")
            << "empty"
            << "The file QVR1D.rsd is empty: it holds no question bank.  Put a backup "
               "copy of your question bank in its place, or delete the file and build "
               "the program again to get a new bank.";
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
            QVERIFY(db.executeWithoutPremise(damage));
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

    // A bank without what the program reads, or with damaged pages, ends the
    // start with the reason, and not one byte of the file is written: no repair
    // is made in it, although one would be due.
    void damagedBankIsLeftUntouched_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        for (const QString &column : app::bankColumns(QStringLiteral("Questions")))
            QTest::newRow(qPrintable("no column " + column))
                << column
                << "The table Questions of the question bank QVR1D.rsd has no column " + column +
                       ": it is damaged or not a question bank of this program.";
        QTest::newRow("no columns Chapter and QNUM")
            << "Chapter,QNUM"
            << "The table Questions of the question bank QVR1D.rsd has no columns QNUM, Chapter: it is "
               "damaged or not a question bank of this program.";
        QTest::newRow("pages of Questions damaged") << "pages of Questions" << kDamaged;
        QTest::newRow("pages of Mark damaged") << "pages of Mark" << kDamaged;
    }
    void damagedBankIsLeftUntouched()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        if (damage.startsWith("pages of ")) {
            if (damage != "pages of Mark") {
                data::Database db;
                QVERIFY(db.open(file));
                QVERIFY(db.executeWithoutPremise(
                    QStringLiteral("drop table Settings1; delete from Mark where ID > 3")));
            }
            QVERIFY(testing::damageTablePages(file, damage.mid(9)));
        } else {
            data::Database db;
            QVERIFY(db.open(file));
            QVERIFY(db.executeWithoutPremise(withoutColumns(damage.split(',')) +
                                             "; drop table Settings1; drop table Mark"));
        }
        const QByteArray before = testing::fileHash(file);
        QVERIFY(!before.isEmpty());

        QTest::mouseClick(form<frmSplash>().control(u"cmdLaunch"), Qt::LeftButton);
        QTRY_VERIFY(!m_program.quits().isEmpty());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{cannotOpen(reason)});
        QCOMPARE(m_program.quits(), QList<int>{1});
        testing::ProgramFixture::closeWindows();
        QCOMPARE(testing::fileHash(file), before);
    }

    // Damage that a read meets after the start is told as damage, never as an
    // empty chapter or library, and from then on nothing is written into the
    // bank: not by a window open before (the terminology library's Update), and
    // no window opens after.
    void damageMetAfterTheStartIsTold()
    {
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        QTest::mouseClick(contents.control(u"cmdTerms"), Qt::LeftButton);
        frmTerms *terms = existing<frmTerms>();
        QVERIFY(terms);
        const QString shown = contents.text(u"staCount");
        const QStringList wrong = testing::listRows(contents, u"List2");
        QVERIFY(testing::damageTablePages(file, "Questions"));
        const QByteArray before = testing::fileHash(file);
        const QString damaged = QString::fromLatin1(platform::kDamagedAdvice);

        testing::chooseChapter(contents, QStringLiteral("Ohm's Law"));
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The statistics of Ohm's Law could not be read: " + damaged});
        QCOMPARE(contents.text(u"staCount"), shown);
        QCOMPARE(testing::listRows(contents, u"List2"), wrong);

        // The library, open since before, keeps its definition typed and writes nothing.
        m_doubles.dialogs->notices.clear();
        QTest::mouseClick(terms->control(u"cmdUnlock"), Qt::LeftButton);
        QTest::mouseClick(terms->control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(terms->control(u"txtTerm"), QStringLiteral("Watt"));
        QTest::keyClicks(terms->control(u"txtDef"), QStringLiteral("Unit of power."));
        QTest::mouseClick(terms->control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"The new definition was not stored: " + damaged});
        QCOMPARE(terms->text(u"txtTerm"), QStringLiteral("Watt"));

        // A chapter's Save and the whole bank's study open nothing, and say why.
        const QString said =
            QStringLiteral("The question bank QVR1D.rsd is damaged: part of it cannot be read.  "
                           "Put a backup copy of QVR1D.rsd in its place and start again.");
        m_doubles.dialogs->notices.clear();
        QTest::mouseClick(contents.control(u"cmdNew"), Qt::LeftButton);
        QTest::keyClicks(contents.control(u"txtNewChapter"), QStringLiteral("Magnetism"));
        QTest::mouseClick(contents.control(u"cmdSave"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices,
                 QStringList{"The new chapter Magnetism was not stored: " + said});
        QCOMPARE(contents.text(u"txtNewChapter"), QStringLiteral("Magnetism"));

        m_doubles.dialogs->notices.clear();
        QTest::mouseClick(contents.control(u"cmdLoadAll"), Qt::LeftButton);
        // Load All counts the bank again before it opens anything, and meets the damage there.
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"The questions could not be read: " + damaged});
        QCOMPARE(m_doubles.dialogs->confirms, QStringList{});
        QVERIFY(!existing<frmMain>());
        QVERIFY(contents.isVisible());
        QCOMPARE(m_program.quits(), QList<int>{});
        testing::ProgramFixture::closeWindows();
        QCOMPARE(testing::fileHash(file), before);
    }

    // A terminology library whose pages are damaged is told so, never opened empty.
    void damagedLibraryIsNotShownEmpty()
    {
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        frmContents &contents = form<frmContents>();
        contents.show();
        QVERIFY(testing::damageTablePages(file, "Terms"));
        QTest::mouseClick(contents.control(u"cmdTerms"), Qt::LeftButton);
        QCOMPARE(m_doubles.dialogs->notices, QStringList{"The terminology library could not be read: " +
                                                         QString::fromLatin1(platform::kDamagedAdvice)});
        QVERIFY(!existing<frmTerms>());
        QVERIFY(contents.isVisible());
        QCOMPARE(m_program.quits(), QList<int>{});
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
            QVERIFY(db.executeWithoutPremise(damage));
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

    // A bank made before its tables gave each ID once is brought to it by the start,
    // unnoticed: every row and column as it was, and an ID never given twice since.
    void aBankMadeBeforeIsBroughtToIdsGivenOnce_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("sound") << "" << QStringList{app::repairNotice({kRebuilt})};
        QTest::newRow("with a repair due")
            << "drop table Settings1"
            << QStringList{app::repairNotice(
                   {"The table Settings1 (the settings) was missing and has been made again.",
                    "The settings were missing and have been set to their defaults.", kRebuilt})};
    }
    void aBankMadeBeforeIsBroughtToIdsGivenOnce()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, said);
        const QString file = m_program.makeProgramFolder(bankMadeBefore());
        if (!damage.isEmpty())
            QVERIFY(execute(file, damage));
        const QStringList before = everyQuestion();
        // The rebuild takes a while in a large bank: the start window is on screen,
        // the wait cursor over it, before it begins, and the cursor is back after.
        QList<bool> shownWhileWaiting;
        m_doubles.cursor->onSetWait = [&](bool on) {
            if (on)
                shownWhileWaiting << (existing<frmSplash>() && existing<frmSplash>()->isVisible());
        };
        const auto forget = qScopeGuard([this] { m_doubles.cursor->onSetWait = {}; });

        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
        QCOMPARE(m_doubles.dialogs->notices, said);
        QCOMPARE(shownWhileWaiting, QList<bool>{true});
        QVERIFY(!m_doubles.cursor->waiting);
        // The old tables' pages are given back: the file is no larger than its rows need.
        QCOMPARE(cell("pragma freelist_count"), QStringLiteral("0"));
        for (const QString &table : app::tablesGivingIdsOnce())
            QVERIFY2(definition(table).contains("AUTOINCREMENT"), qPrintable(table));
        QCOMPARE(everyQuestion(), before);
        QCOMPARE(cell("select seq from sqlite_sequence where name = 'Questions'"), QStringLiteral("9"));

        // Another program deletes the last question and inserts one: a new ID.
        testing::verifyOtherWrites("foreign", file,
                                   "delete from Questions where ID = 9; insert into Questions (Question, "
                                   "Chapter, Call) values ('Intruder', 'Road Signs', '9')");
        QCOMPARE(cell("select ID from Questions where Question = 'Intruder'"), QStringLiteral("10"));
        form<frmSplash>().press(u"cmdLaunch");
        QCOMPARE(testing::listRows(form<frmContents>(), u"List1"),
                 (QStringList{"Safety Rules", "Ohm's Law", "Road Signs"}));
    }

    // A bank made before its indexes (the chapter lookup, the counted marks) gets them at
    // the start, untold (the rebuild of a bank made before IDs were given once is told as
    // above), and the statements they serve use them; the next start finds them there
    // and writes nothing.
    void aBankMadeBeforeGetsTheChapterIndex_data()
    {
        QTest::addColumn<bool>("idsGivenOnce");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("made before the index") << true << QStringList{};
        QTest::newRow("made before IDs were given once")
            << false << QStringList{app::repairNotice({kRebuilt})};
    }
    void aBankMadeBeforeGetsTheChapterIndex()
    {
        QFETCH(bool, idsGivenOnce);
        QFETCH(QStringList, said);
        bankgen::Bank bank = bankgen::sampleBank();
        bank.idsGivenOnce = idsGivenOnce;
        const QString file = m_program.makeProgramFolder(bank);
        for (const QString &index : app::indexNames())
            QVERIFY(execute(file, "DROP INDEX IF EXISTS " + index));
        const QStringList before = everyQuestion();
        // Each statement with the index that serves it.
        const QList<QPair<data::Query, QString>> served = {
            {data::statements::chapterSet(QStringLiteral("Ohm's Law")), app::indexNames()[0]},
            {data::statements::anyCountedMark(), app::indexNames()[1]},
            {data::statements::clearMarks(), app::indexNames()[1]}};
        const auto plan = [&](const data::Query &query) {
            data::Database db;
            if (!db.open(file))
                return QString();
            return db.select({"EXPLAIN QUERY PLAN " + query.text, query.values})
                .field(QStringLiteral("detail"));
        };
        for (const auto &[query, index] : served)
            QVERIFY2(!plan(query).contains(index), qPrintable(query.text));

        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
        QCOMPARE(m_doubles.dialogs->notices, said);
        for (const auto &[query, index] : served)
            QVERIFY2(plan(query).contains("USING INDEX " + index),
                     qPrintable(query.text + ": " + plan(query)));
        QCOMPARE(everyQuestion(), before);

        testing::ProgramFixture::closeWindows();
        m_doubles.dialogs->notices.clear();
        const QByteArray indexed = testing::fileHash(file);
        QTRY_VERIFY(!form<frmSplash>().isOpening());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{});
        testing::ProgramFixture::closeWindows();
        QCOMPARE(testing::fileHash(file), indexed);
    }

    // Held by another program through the whole start, the bank keeps its tables as
    // they were and the start says the change waits for the next start, which makes it.
    void aHeldBankIsBroughtToIdsGivenOnceAtTheNextStart()
    {
        const QString file = m_program.makeProgramFolder(bankMadeBefore());
        const QStringList before = everyQuestion();
        frmSplash::bankWaitMs = 300;
        data::Database unused;
        testing::BusyBank other;
        QVERIFY(other.hold(file, unused));

        QTest::mouseClick(form<frmSplash>().control(u"cmdLaunch"), Qt::LeftButton);
        QTRY_VERIFY(existing<frmContents>() && existing<frmContents>()->isVisible());
        QCOMPARE(
            m_doubles.dialogs->notices,
            QStringList{app::repairNotice({"A repair could not be stored (database is locked); it will be "
                                           "tried again at the next start."})});
        QCOMPARE(m_program.quits(), QList<int>{});
        QVERIFY(!definition("Questions").contains("AUTOINCREMENT"));
        QCOMPARE(everyQuestion(), before);

        other.release();
        testing::ProgramFixture::closeWindows();
        m_doubles.dialogs->notices.clear();
        // The bank is looked at once the start window is on the screen.
        QTRY_VERIFY(!form<frmSplash>().isOpening());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{app::repairNotice({kRebuilt})});
        QVERIFY(definition("Questions").contains("AUTOINCREMENT"));
        QCOMPARE(everyQuestion(), before);
    }

    // Damage met while the tables are rebuilt is told as the start tells damage, and
    // the bank keeps every byte: the tables rebuilt before it are as they were.
    void damageMetBringingIdsIsTold()
    {
        const QString file = m_program.makeProgramFolder(bankMadeBefore());
        QVERIFY(testing::damageTablePages(file, "Clone"));
        const QByteArray before = testing::fileHash(file);

        QTest::mouseClick(form<frmSplash>().control(u"cmdLaunch"), Qt::LeftButton);
        QTRY_VERIFY(!m_program.quits().isEmpty());
        QCOMPARE(m_doubles.dialogs->notices, QStringList{cannotOpen(kDamaged)});
        QCOMPARE(m_program.quits(), QList<int>{1});
        testing::ProgramFixture::closeWindows();
        QCOMPARE(testing::fileHash(file), before);
    }

    void repairedSettingsRowHoldsTheDefaults()
    {
        const QString file = m_program.makeProgramFolder(bankgen::sampleBank());
        data::Database db;
        QVERIFY(db.open(file));
        const QString sound =
            cell("select skin || '|' || state || '|' || User || '|' || First || '|' || Score "
                 "from Settings1");
        QVERIFY(db.executeWithoutPremise(QStringLiteral("delete from Settings1")));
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
