// The whole bank's count ("Total Count") is kept by the bank itself: its triggers
// follow every insert and delete of a question, whoever writes, so a count needs no
// pass over the rows. A bank without it (made before, or a part dropped by another
// program) is counted row by row and gets it again; a file put in place of the bank
// is counted as that file keeps it.

#include "app/bank_repair.h"
#include "bank/bank.h"
#include "data/database.h"
#include "data/question_count.h"
#include "data/statements.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace data;

namespace {

int rowsOfQuestions(Database &db)
{
    return db.select(QStringLiteral("SELECT count(*) FROM Questions NOT INDEXED")).value(0).toInt();
}

// What the bank keeps: its one count row, or -1 when there is no such one row.
int keptRows(Database &db)
{
    const RecordSet kept = db.select(QStringLiteral("SELECT Rows FROM QuestionCount"));
    return db.lastError().isEmpty() && kept.recordCount() == 1 ? kept.value(0).toInt() : -1;
}

int wholeBank(Database &db)
{
    return db.count(statements::wholeBank()).recordCount();
}

} // namespace

class TestQuestionCount : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

    QString makeBank(bool idsGivenOnce = true, int more = 0)
    {
        bankgen::Bank bank = bankgen::sampleBank();
        bank.idsGivenOnce = idsGivenOnce;
        if (more > 0)
            bank.addQuestions(QStringLiteral("Ohm's Law"), more);
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        if (!bankgen::createBank(path, bank, &error))
            qWarning("%s", qPrintable(error));
        return path;
    }

private slots:
    void theCountFollowsEveryWriter_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("runs");
        const QString foreign = QStringLiteral("foreign"), copy = QStringLiteral("copy");
        QTest::newRow("insert") << foreign
                                << "INSERT INTO Questions (Question, Chapter) VALUES ('new', 'Ohm''s Law')"
                                << true;
        QTest::newRow("insert by this program's layer")
            << copy << "INSERT INTO Questions (Question, Chapter) VALUES ('new', 'Ohm''s Law')" << true;
        QTest::newRow("insert with a new ID")
            << foreign << "INSERT INTO Questions (ID, Question) VALUES (500, 'n')" << true;
        QTest::newRow("many inserted by a select")
            << foreign << "INSERT INTO Questions (Question, Chapter) SELECT Question, Chapter FROM Questions"
            << true;
        QTest::newRow("a row replaced")
            << foreign << "INSERT OR REPLACE INTO Questions (ID, Question) VALUES (1, 'r')" << true;
        QTest::newRow("a row passed over")
            << foreign << "INSERT OR IGNORE INTO Questions (ID, Question) VALUES (2, 'i')" << true;
        QTest::newRow("an insert refused")
            << foreign << "INSERT INTO Questions (ID, Question) VALUES (2, 'x')" << false;
        QTest::newRow("delete") << foreign << "DELETE FROM Questions WHERE ID = 3" << true;
        QTest::newRow("delete by this program's layer")
            << copy << "DELETE FROM Questions WHERE ID = 3" << true;
        QTest::newRow("every row deleted") << foreign << "DELETE FROM Questions" << true;
        QTest::newRow("an ID changed") << foreign << "UPDATE Questions SET ID = 900 WHERE ID = 4" << true;
        QTest::newRow("rolled back") << foreign << "BEGIN; DELETE FROM Questions; ROLLBACK" << true;
        QTest::newRow("in one transaction")
            << foreign
            << "BEGIN; DELETE FROM Questions WHERE ID < 4; INSERT INTO Questions (Question) VALUES ('a'); "
               "COMMIT"
            << true;
    }

    void theCountFollowsEveryWriter()
    {
        QFETCH(QString, writer);
        QFETCH(QString, sql);
        QFETCH(bool, runs);
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const int before = rowsOfQuestions(db);
        QCOMPARE(wholeBank(db), before);
        QCOMPARE(keptRows(db), before);
        QCOMPARE(testing::otherWrites(writer, path, sql).isEmpty(), runs);
        const int now = rowsOfQuestions(db);
        QCOMPARE(keptRows(db), now);
        QCOMPARE(wholeBank(db), now);
    }

    // The count is read from the bank, not counted: a value put in its row is what it gives.
    void theCountIsReadNotCounted()
    {
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        testing::verifyOtherWrites(QStringLiteral("foreign"), path,
                                   QStringLiteral("UPDATE QuestionCount SET Rows = 12345"));
        QCOMPARE(wholeBank(db), 12345);
    }

    void aBankWithoutItsCountIsCountedAndMended_data()
    {
        QTest::addColumn<bool>("madeBefore");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<bool>("mendedAtOnce");
        QTest::newRow("a bank made before the count") << true << QString() << false;
        QTest::newRow("a trigger dropped") << false << "DROP TRIGGER QuestionCountAdded" << false;
        QTest::newRow("the table dropped, the triggers left") << false << "DROP TABLE QuestionCount" << true;
        QTest::newRow("its row deleted") << false << "DELETE FROM QuestionCount" << true;
        QTest::newRow("a row more") << false << "INSERT INTO QuestionCount VALUES (3)" << true;
    }

    void aBankWithoutItsCountIsCountedAndMended()
    {
        QFETCH(bool, madeBefore);
        QFETCH(QString, lost);
        QFETCH(bool, mendedAtOnce);
        const QString path = makeBank(!madeBefore);
        if (!lost.isEmpty())
            testing::verifyOtherWrites(QStringLiteral("foreign"), path, lost);
        {
            Database db;
            QVERIFY(db.open(path));
            QCOMPARE(wholeBank(db), rowsOfQuestions(db));
            // Writes of questions go on, and the count stays right through them.
            testing::verifyOtherWrites(
                QStringLiteral("foreign"), path,
                QStringLiteral(
                    "INSERT INTO Questions (Question) VALUES ('a'); DELETE FROM Questions WHERE ID = 1"));
            QCOMPARE(wholeBank(db), rowsOfQuestions(db));
            if (mendedAtOnce)
                QCOMPARE(keptRows(db), rowsOfQuestions(db));
        }
        // The start makes what is missing, with the count as it is now.
        Database db;
        QStringList repairs;
        QCOMPARE(app::openAndRepair(db, path, Database::BusyTimeoutMs, &repairs), app::StartBank::Ready);
        QCOMPARE(keptRows(db), rowsOfQuestions(db));
        testing::verifyOtherWrites(QStringLiteral("foreign"), path,
                                   QStringLiteral("DELETE FROM Questions WHERE ID IN (2, 3)"));
        QCOMPARE(keptRows(db), rowsOfQuestions(db));
        QCOMPARE(wholeBank(db), rowsOfQuestions(db));
    }

    // A sync tool writes a new bank and renames it over the old: the count is the new file's.
    void aReplacedFileIsCountedAsItKeepsIt()
    {
        const QString path = makeBank();
        Database db;
        QVERIFY(db.open(path));
        const int before = wholeBank(db);
        const QString beside = makeBank(true, 5);
        QVERIFY(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()) == 0);
        QVERIFY(db.dataVersion() >= 0); // the look that follows the new file
        QVERIFY(Database::takeReplacedNotice());
        QCOMPARE(wholeBank(db), before + 5);
        QCOMPARE(wholeBank(db), rowsOfQuestions(db));
    }
};

STUDIARY_CORE_TEST_MAIN(TestQuestionCount)
#include "test_question_count.moc"
