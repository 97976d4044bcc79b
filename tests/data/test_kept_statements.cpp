// Statements that only read are kept prepared per connection and taken again by
// their text: a read run again is not prepared again, holds no lock between runs,
// and reads what the bank is now, also after another program changed the schema
// or put another file in place of the bank.

#include "bank/bank.h"
#include "data/connection.h"
#include "data/database.h"
#include "data/statements.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace data;

namespace {

// The statements prepared on the connection's handle now (the kept ones and its own).
int preparedStatements(const Database &db)
{
    int n = 0;
    for (sqlite3_stmt *s = sqlite3_next_stmt(db.connection()->db, nullptr); s;
         s = sqlite3_next_stmt(db.connection()->db, s))
        ++n;
    return n;
}

} // namespace

class TestKeptStatements : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

    QString makeBank()
    {
        const bankgen::Bank bank = bankgen::sampleBank();
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        if (!bankgen::createBank(path, bank, &error))
            qWarning("%s", qPrintable(error));
        return path;
    }

private slots:
    void aReadRunAgainIsNotPreparedAgainAndHoldsNoLock()
    {
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const Query chapter(QStringLiteral("SELECT * FROM Questions WHERE UPPER(Chapter) = ?"),
                            {QStringLiteral("OHM'S LAW")});
        const int rows = db.select(chapter).recordCount();
        QVERIFY(rows > 0);
        const int prepared = preparedStatements(db);
        for (int i = 0; i < 3; ++i) {
            // A plain connection without a busy timeout: any lock left behind refuses it.
            testing::verifyOtherWrites(
                QStringLiteral("foreign"), path,
                QStringLiteral("BEGIN EXCLUSIVE; UPDATE Questions SET Memo = '%1' WHERE ID = 1; COMMIT")
                    .arg(i));
            QCOMPARE(db.select(chapter).recordCount(), rows);
            QCOMPARE(db.select(QStringLiteral("SELECT Memo FROM Questions WHERE ID = 1")).field(0),
                     QString::number(i));
        }
        // The row by ID prepared once, the chapter's select not again.
        QCOMPARE(preparedStatements(db), prepared + 1);
    }

    // Another program adds a column: the statement kept reads it.
    void aKeptReadFollowsTheSchema()
    {
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const QString all = QStringLiteral("SELECT * FROM Chapters");
        const RecordSet before = db.select(all);
        QVERIFY(db.lastError().isEmpty());
        testing::verifyOtherWrites(QStringLiteral("foreign"), path,
                                   QStringLiteral("ALTER TABLE Chapters ADD COLUMN Extra TEXT DEFAULT 'e'"));
        const RecordSet after = db.select(all);
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        QCOMPARE(after.columnCount(), before.columnCount() + 1);
        QCOMPARE(after.field(QStringLiteral("Extra")), QStringLiteral("e"));
        // A table the read needs is gone: it is refused, and read again once it is back.
        testing::verifyOtherWrites(QStringLiteral("foreign"), path,
                                   QStringLiteral("ALTER TABLE Chapters RENAME TO Kept"));
        db.select(all);
        QVERIFY(!db.lastError().isEmpty());
        testing::verifyOtherWrites(QStringLiteral("foreign"), path,
                                   QStringLiteral("ALTER TABLE Kept RENAME TO Chapters"));
        QCOMPARE(db.select(all).recordCount(), before.recordCount());
    }

    // A sync tool's new file renamed over the bank: the same read reads the new file.
    void aKeptReadReadsAReplacedFile()
    {
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const int before = db.select(statements::chapters()).recordCount();
        QVERIFY(before > 0);
        const QString beside = makeBank();
        testing::verifyOtherWrites(QStringLiteral("foreign"), beside,
                                   QStringLiteral("INSERT INTO Chapters (Chapter) VALUES ('A chapter of the "
                                                  "new file')"));
        QVERIFY(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0);
        QVERIFY(db.dataVersion() >= 0);
        QVERIFY(Database::takeReplacedNotice());
        QCOMPARE(db.select(statements::chapters()).recordCount(), before + 1);
        // What another program writes into the new file is read too.
        testing::verifyOtherWrites(QStringLiteral("foreign"), path, QStringLiteral("DELETE FROM Chapters"));
        QCOMPARE(db.select(statements::chapters()).recordCount(), 0);
    }
};

STUDIARY_CORE_TEST_MAIN(TestKeptStatements)
#include "test_kept_statements.moc"
