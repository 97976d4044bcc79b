// What the bank's change log tells a reader that knows where it stood: every question
// changed since, each once and in ID order, and whether one was added or deleted (the
// bank's count may differ then). The log is read as one row however many entries it
// holds, its IDs in one list.

#include "bank/bank.h"
#include "data/change_log.h"
#include "data/database.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vector>

class TestChangesSince : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

private slots:
    void namesEveryQuestionChangedSince_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<std::vector<qint64>>("ids");
        QTest::addColumn<bool>("addedOrDeleted");
        QTest::newRow("one answered")
            << "UPDATE Questions SET Remember = 'X' WHERE ID = 2" << std::vector<qint64>{2} << false;
        QTest::newRow("one changed twice") << "UPDATE Questions SET Remember = 'X' WHERE ID = 2; UPDATE "
                                              "Questions SET Question = 'b' WHERE ID = 2"
                                           << std::vector<qint64>{2} << false;
        QTest::newRow("several, written in another order")
            << "UPDATE Questions SET Remember = 'X' WHERE ID = 9; UPDATE Questions SET Remember = 'X' WHERE "
               "ID "
               "IN (7, 3)"
            << std::vector<qint64>{3, 7, 9} << false;
        QTest::newRow("deleted") << "DELETE FROM Questions WHERE ID IN (4, 5)" << std::vector<qint64>{4, 5}
                                 << true;
        QTest::newRow("added, IDs of eleven digits and below zero")
            << "INSERT INTO Questions (ID, Question) VALUES (12345678901, 'a'), (-7, 'b')"
            << std::vector<qint64>{-7, 12345678901} << true;
        QTest::newRow("an ID changed")
            << "UPDATE Questions SET ID = 900 WHERE ID = 4" << std::vector<qint64>{4, 900} << true;
        QTest::newRow("another table")
            << "UPDATE Settings1 SET skin = 'Tessarine11'" << std::vector<qint64>{} << false;
    }
    void namesEveryQuestionChangedSince()
    {
        QFETCH(QString, sql);
        QFETCH(std::vector<qint64>, ids);
        QFETCH(bool, addedOrDeleted);
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        QVERIFY2(bankgen::createBank(path, bankgen::sampleBank(), &error), qPrintable(error));
        data::Database db;
        QVERIFY(db.open(path));
        const data::ChangeMark mark = data::readChangeMark(db);
        QVERIFY(mark.known());

        testing::verifyOtherWrites(QStringLiteral("foreign"), path, sql);
        const data::ChangesSince changes = data::readChangesSince(db, mark);
        QCOMPARE(changes.answer, data::ChangesSince::Answer::Answered);
        QCOMPARE(changes.ids, ids);
        QCOMPARE(changes.addedOrDeleted, addedOrDeleted);
        // From the end now nothing changed since.
        const data::ChangesSince after = data::readChangesSince(db, changes.now);
        QCOMPARE(after.answer, data::ChangesSince::Answer::Answered);
        QVERIFY(after.ids.empty());
        QVERIFY(!after.addedOrDeleted);
    }
};

STUDIARY_CORE_TEST_MAIN(TestChangesSince)
#include "test_changes_since.moc"
