// A bank file replaced under the program (a sync tool writes a new file beside it
// and renames it over the old): the change check finds another file at the path,
// every connection of the run reads and writes the new one, and it is told once.

#include "bank/bank.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/transaction.h"
#include "support/core_test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace data;

namespace {

QString cell(Database &db, const QString &sql)
{
    return db.select(sql).field(0);
}

// The sample bank with one question more in Ohm's Law: 10 questions, ID 10 the new one.
bankgen::Bank grownBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.addQuestions(QStringLiteral("Ohm's Law"), 1);
    bank.questions.last().question = QStringLiteral("Written by the sync tool");
    return bank;
}

} // namespace

class TestReplacedFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    int m_files = 0;

    // What a sync tool does: the whole new file written beside, then renamed over the bank.
    bool replaceBank(const bankgen::Bank &bank)
    {
        const QString beside = m_dir.filePath(QStringLiteral("incoming%1.rsd").arg(++m_files));
        QString error;
        if (!bankgen::createBank(beside, bank, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(m_path).constData()) == 0;
    }
    bool replaceBank(const QByteArray &bytes)
    {
        const QString beside = m_dir.filePath(QStringLiteral("incoming%1.rsd").arg(++m_files));
        QFile file(beside);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
               std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(m_path).constData()) == 0;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("QVR1D%1.rsd").arg(++m_files));
        QVERIFY(bankgen::createBank(m_path, bankgen::sampleBank()));
        QVERIFY(!Database::takeReplacedNotice());
    }

    // Each window's connection follows the first look that finds the new file: sets
    // read before never pass for current, reads and writes reach the new file.
    void everyConnectionFollowsTheNewFile()
    {
        Database study;
        Database contents;
        QVERIFY(study.open(m_path));
        QVERIFY(contents.open(m_path));
        const RecordSet shown =
            study.select(QStringLiteral("SELECT * FROM Questions WHERE Chapter = 'Ohm''s Law'"));
        QCOMPARE(shown.recordCount(), 3);
        const qint64 shownAt = shown.readAtVersion();
        QCOMPARE(study.dataVersion(), shownAt);
        QCOMPARE(contents.count(QStringLiteral("SELECT * FROM Questions")).recordCount(), 9);

        QVERIFY(replaceBank(grownBank()));
        // Before any look a write meets the old file, and says so in plain words.
        QVERIFY(!contents.executeWithoutPremise(QStringLiteral("UPDATE Settings1 SET skin = 'Bluff'")));
        QCOMPARE(contents.lastError(), QString::fromLatin1(kReplacedBankWrite));
        QVERIFY(!Database::takeReplacedNotice());

        // One look, by any connection, follows it for all of them, and is told once.
        QVERIFY(study.dataVersion() != shownAt);
        QVERIFY(study.dataVersion() >= 0);
        QVERIFY(Database::takeReplacedNotice());
        QVERIFY(!Database::takeReplacedNotice());
        QCOMPARE(study.select(QStringLiteral("SELECT * FROM Questions WHERE Chapter = 'Ohm''s Law'"))
                     .recordCount(),
                 4);
        QCOMPARE(contents.count(QStringLiteral("SELECT * FROM Questions")).recordCount(), 10);
        QVERIFY2(contents.executeWithoutPremise(QStringLiteral("UPDATE Settings1 SET skin = 'Bluff'")),
                 qPrintable(contents.lastError()));
        // The set read before reads its rows on from the new file, by ID.
        RecordSet walk = shown;
        QCOMPARE(walk.moveToStored(0), RecordSet::Stored::Read);
        QVERIFY(study.executeWithoutPremise(QStringLiteral("UPDATE Questions SET Snoop = 'B' WHERE ID = 5")));

        Database reader;
        QVERIFY(reader.open(m_path));
        QCOMPARE(cell(reader, QStringLiteral(
                                  "SELECT skin || Snoop FROM Settings1, Questions WHERE Questions.ID = 5")),
                 QStringLiteral("BluffB"));
        QCOMPARE(cell(reader, QStringLiteral("SELECT Question FROM Questions WHERE ID = 10")),
                 QStringLiteral("Written by the sync tool"));
        // The new file at the path now is the one read: no further look follows anything.
        const qint64 now = study.dataVersion();
        QCOMPARE(study.dataVersion(), now);
        QVERIFY(!Database::takeReplacedNotice());
    }

    // A change under way ends on the file it began on; its connection follows at its
    // own next look, without a second notice for the same file.
    void aChangeUnderWayFollowsAfterIt()
    {
        Database study;
        Database chapters;
        QVERIFY(study.open(m_path));
        QVERIFY(chapters.open(m_path));
        {
            Transaction change(chapters, Premise::notNeeded());
            QVERIFY(change.begun());
            QVERIFY(replaceBank(grownBank()));
            study.dataVersion();
            QVERIFY(Database::takeReplacedNotice());
            QVERIFY(chapters.inTransaction());
            QCOMPARE(chapters.count(QStringLiteral("SELECT * FROM Questions")).recordCount(), 9);
        }
        QVERIFY(!chapters.inTransaction());
        chapters.dataVersion();
        QVERIFY(!Database::takeReplacedNotice());
        QCOMPARE(chapters.count(QStringLiteral("SELECT * FROM Questions")).recordCount(), 10);
        QVERIFY(chapters.executeWithoutPremise(
            QStringLiteral("INSERT INTO Chapters (Chapter) VALUES ('Magnetism')")));
        QCOMPARE(cell(study, QStringLiteral("SELECT count(*) FROM Chapters WHERE Chapter = 'Magnetism'")),
                 QStringLiteral("1"));
    }

    // A file that is no bank is not taken: the connections keep the file they read
    // and write nothing more (it is what stands at the bank's path); a bank put there
    // later is followed, and can be written.
    void whatIsNoBankIsNotTaken()
    {
        Database study;
        QVERIFY(study.open(m_path));
        const qint64 before = study.dataVersion();
        QVERIFY(replaceBank(QByteArray("Not a question bank at all.\n").repeated(200)));

        QCOMPARE(study.dataVersion(), before);
        QVERIFY(!Database::takeReplacedNotice());
        QCOMPARE(study.count(QStringLiteral("SELECT * FROM Questions")).recordCount(), 9);
        QVERIFY(study.damaged());
        QVERIFY(
            !study.executeWithoutPremise(QStringLiteral("UPDATE Questions SET Snoop = 'B' WHERE ID = 5")));
        QCOMPARE(study.lastError(), QString::fromLatin1(kDamagedBank));

        QVERIFY(replaceBank(grownBank()));
        QVERIFY(study.dataVersion() != before);
        QVERIFY(Database::takeReplacedNotice());
        QVERIFY(!study.damaged());
        QCOMPARE(study.count(QStringLiteral("SELECT * FROM Questions")).recordCount(), 10);
        QVERIFY2(study.executeWithoutPremise(QStringLiteral("UPDATE Questions SET Snoop = 'B' WHERE ID = 5")),
                 qPrintable(study.lastError()));
    }
};

STUDIARY_CORE_TEST_MAIN(TestReplacedFile)
#include "test_replaced_file.moc"
