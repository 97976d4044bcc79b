// A bank made before its tables gave each ID once is brought to it: every row,
// column and companion of the bank stays as it was, and from then on no ID is
// given twice, also not by another program's plain INSERT.

#include "app/bank_ids.h"
#include "app/bank_schema.h"
#include "bank/bank.h"
#include "data/database.h"
#include "support/bank_damage.h"
#include "support/core_test_main.h"
#include "support/other_writer.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

// What a table is, as SQLite reads its definition: each column's place, name,
// declared type, NOT NULL, default and key.
QStringList tableInfo(data::Database &db, const QString &table)
{
    QStringList columns;
    data::RecordSet info =
        db.select(QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM "
                                 "pragma_table_info(?)"),
                  {table});
    for (; !info.atEnd(); info.moveNext()) {
        QStringList cells;
        for (int c = 0; c < info.columnCount(); ++c)
            cells << info.field(c);
        columns << cells.join(QLatin1Char('|'));
    }
    return columns;
}

// Every row of a table with every column, NULL told from the empty text, in rowid order.
QStringList tableRows(data::Database &db, const QString &table)
{
    QStringList rows;
    data::RecordSet all =
        db.select(QStringLiteral("SELECT rowid AS rowid_, * FROM \"%1\" ORDER BY rowid").arg(table));
    for (; !all.atEnd(); all.moveNext()) {
        QStringList cells;
        for (int c = 0; c < all.columnCount(); ++c)
            cells << (all.value(c).isNull() ? QStringLiteral("<null>") : all.field(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The whole bank: each entry's definition, each table's columns and rows, and the
// sequences of the tables that give each ID once.
struct Snapshot
{
    QStringList definitions; // "type name: sql", but the tables made anew
    QHash<QString, QStringList> columns;
    QHash<QString, QStringList> rows;
};

Snapshot snapshot(data::Database &db)
{
    Snapshot s;
    data::RecordSet entries = db.select(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE name <> 'sqlite_sequence' ORDER BY type, name"));
    for (; !entries.atEnd(); entries.moveNext()) {
        const QString name = entries.field(QStringLiteral("name"));
        if (entries.field(QStringLiteral("type")) == QLatin1String("table")) {
            s.columns.insert(name, tableInfo(db, name));
            s.rows.insert(name, tableRows(db, name));
            if (app::tablesGivingIdsOnce().contains(name))
                continue;
        }
        s.definitions << entries.field(QStringLiteral("type")) + QLatin1Char(' ') + name +
                             QStringLiteral(": ") + entries.field(QStringLiteral("sql"));
    }
    return s;
}

QString cell(data::Database &db, const QString &sql)
{
    return db.select(sql).field(0);
}

// The sample bank as banks were made before, with rows in every table that gives
// IDs once and a gap where a question was deleted.
bankgen::Bank oldBank()
{
    bankgen::Bank bank = bankgen::sampleBank();
    bank.idsGivenOnce = false;
    bank.questions[2].teach = QString(); // a NULL stays NULL
    bank.terms = {{QStringLiteral("Ohm"), QStringLiteral("Unit of resistance."), QStringLiteral("Ohm's Law")},
                  {QStringLiteral("Volt"), QStringLiteral("Unit of tension."), QStringLiteral("Ohm's Law")}};
    bankgen::CloneRow saved;
    saved.question = QStringLiteral("Question 1 of Road Signs");
    saved.chapter = QStringLiteral("Road Signs");
    saved.call = QStringLiteral("8");
    saved.bookmark = QStringLiteral("1");
    bank.clones = {saved, saved};
    return bank;
}

} // namespace

class TestBankIds : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_banks = 0;

    QString newBank(const bankgen::Bank &bank)
    {
        const QString path = m_dir.filePath(QStringLiteral("bank%1.rsd").arg(++m_banks));
        QString error;
        if (!bankgen::createBank(path, bank, &error))
            qFatal("fixture: %s", qPrintable(error));
        return path;
    }

private slots:
    // The statement of the new table: the ID column alone gains AUTOINCREMENT, and
    // only where SQLite takes it; every other byte of the definition is kept.
    void definitionGainsAutoincrement_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("made"); // empty: the table is left as it is
        QTest::newRow("as the program made it")
            << R"(CREATE TABLE "Chapters" ("ID" INTEGER PRIMARY KEY, "Chapter" TEXT, "Line" TEXT))"
            << R"(CREATE TABLE "New" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, "Chapter" TEXT, "Line" TEXT))";
        QTest::newRow("bare names in lower case")
            << "create table Terms (id integer primary key, terms text, def text)"
            << R"(CREATE TABLE "New" (id integer primary key AUTOINCREMENT, terms text, def text))";
        QTest::newRow("ID in third place")
            << "CREATE TABLE Clone (Date TEXT, Time TEXT, [ID] INTEGER PRIMARY KEY, Question TEXT)"
            << R"(CREATE TABLE "New" (Date TEXT, Time TEXT, [ID] INTEGER PRIMARY KEY AUTOINCREMENT, Question TEXT))";
        QTest::newRow("order and conflict clause")
            << "CREATE TABLE T (`ID` INTEGER PRIMARY KEY ASC ON CONFLICT REPLACE, A TEXT)"
            << R"(CREATE TABLE "New" (`ID` INTEGER PRIMARY KEY ASC ON CONFLICT REPLACE AUTOINCREMENT, A TEXT))";
        QTest::newRow("constraints, collations and defaults kept")
            << "CREATE TABLE T (ID INTEGER PRIMARY KEY NOT NULL, Chapter TEXT COLLATE NOCASE DEFAULT 'a, "
               "(b)', "
               "CHECK (Chapter <> ''))"
            << R"(CREATE TABLE "New" (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Chapter TEXT COLLATE NOCASE DEFAULT 'a, (b)', CHECK (Chapter <> '')))";
        QTest::newRow("its words in another column's default")
            << R"(CREATE TABLE T ("I""D" TEXT DEFAULT 'ID INTEGER PRIMARY KEY', -- ID INTEGER PRIMARY KEY
ID INTEGER PRIMARY KEY))"
            << R"(CREATE TABLE "New" ("I""D" TEXT DEFAULT 'ID INTEGER PRIMARY KEY', -- ID INTEGER PRIMARY KEY
ID INTEGER PRIMARY KEY AUTOINCREMENT))";
        QTest::newRow("already given once") << "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, A TEXT)"
                                            << "";
        QTest::newRow("ID is no rowid: INT") << "CREATE TABLE T (ID INT PRIMARY KEY, A TEXT)"
                                             << "";
        QTest::newRow("ID is no rowid: DESC") << "CREATE TABLE T (ID INTEGER PRIMARY KEY DESC, A TEXT)"
                                              << "";
        QTest::newRow("ID is no key") << "CREATE TABLE T (ID INTEGER, A TEXT)"
                                      << "";
        QTest::newRow("key as a table constraint") << "CREATE TABLE T (ID INTEGER, A TEXT, PRIMARY KEY (ID))"
                                                   << "";
        QTest::newRow("no rowid") << "CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT) WITHOUT ROWID"
                                  << "";
        QTest::newRow("no ID column") << "CREATE TABLE T (IDs INTEGER PRIMARY KEY, A TEXT)"
                                      << "";
        QTest::newRow("cut off") << "CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT"
                                 << "";
        QTest::newRow("quote never closed") << "CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT DEFAULT 'x)"
                                            << "";
    }
    void definitionGainsAutoincrement()
    {
        QFETCH(QString, stored);
        QFETCH(QString, made);
        const QString statement = app::withIdsGivenOnce(stored, QStringLiteral("New"));
        QCOMPARE(statement, made);
        if (made.isEmpty())
            return;
        // SQLite takes it, and reads the same columns from both.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        const auto run = [db](const QString &sql) {
            char *message = nullptr;
            const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
            const QString error = QString::fromUtf8(message ? message : "");
            sqlite3_free(message);
            return rc == SQLITE_OK ? QString() : error;
        };
        const auto columns = [db](const char *table) {
            QStringList all;
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)",
                               -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < 5; ++c)
                    all << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
            sqlite3_finalize(stmt);
            return all;
        };
        QCOMPARE(run(stored), QString());
        QCOMPARE(run(statement), QString());
        const char *old = stored.contains(QLatin1String("Clone"))      ? "Clone"
                          : stored.contains(QLatin1String("Chapters")) ? "Chapters"
                          : stored.contains(QLatin1String("Terms"))    ? "Terms"
                                                                       : "T";
        QCOMPARE(columns("New"), columns(old));
        sqlite3_close(db);
    }

    // Every row keeps its ID and every value, every column its place and type;
    // the other tables, indexes, triggers and views of the bank are as they were.
    void anOldBankIsBroughtToIdsGivenOnce()
    {
        const QString path = newBank(oldBank());
        data::Database db;
        QVERIFY(db.open(path));
        // What another program may have added, and a question deleted from the middle.
        QVERIFY(db.executeWithoutPremise(
            QStringLiteral("CREATE INDEX ByChapter ON Questions (Chapter); "
                           "CREATE TABLE Log (What TEXT); "
                           "CREATE TRIGGER Logged AFTER UPDATE ON Questions BEGIN INSERT INTO Log VALUES "
                           "(new.Question); END; "
                           "CREATE TRIGGER Tidy AFTER DELETE ON Chapters BEGIN DELETE FROM Questions WHERE "
                           "Chapter = old.Chapter; "
                           "END; "
                           "CREATE VIEW Answered AS SELECT ID, Question FROM Questions WHERE Remember = 'X'; "
                           "DELETE FROM Questions WHERE ID = 4")));
        for (const QString &table : app::tablesGivingIdsOnce())
            QVERIFY2(!cell(db, "SELECT sql FROM sqlite_master WHERE name = '" + table + "'")
                          .contains("AUTOINCREMENT"),
                     qPrintable(table));
        const Snapshot before = snapshot(db);

        QString unstored;
        QVERIFY(app::giveIdsOnce(db, &unstored));
        QCOMPARE(unstored, QString());

        const Snapshot after = snapshot(db);
        QCOMPARE(after.definitions, before.definitions);
        QCOMPARE(after.columns, before.columns);
        QCOMPARE(after.rows, before.rows);
        for (const QString &table : app::tablesGivingIdsOnce()) {
            QVERIFY2(cell(db, "SELECT sql FROM sqlite_master WHERE name = '" + table + "'")
                         .contains("AUTOINCREMENT"),
                     qPrintable(table));
            QCOMPARE(
                cell(db, "SELECT coalesce(seq, 'none') FROM sqlite_sequence WHERE name = '" + table + "'"),
                cell(db, "SELECT coalesce(max(ID), 'none') FROM " + table));
        }
        QCOMPARE(cell(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_ids%' ESCAPE '\\'"), "0");
        QCOMPARE(cell(db, "PRAGMA integrity_check"), "ok");
        // The companions work on the new table.
        QVERIFY(db.executeWithoutPremise(QStringLiteral("UPDATE Questions SET Remember = 'X' WHERE ID = 5")));
        QCOMPARE(cell(db, "SELECT group_concat(What) FROM Log"), "Question 1 of Ohm's Law");
        QCOMPARE(cell(db, "SELECT Question FROM Answered"), "Question 1 of Ohm's Law");
        QCOMPARE(cell(db, "SELECT count(*) FROM Questions INDEXED BY ByChapter WHERE Chapter = 'Road Signs'"),
                 "2");

        // Another program deletes the last question and inserts one as SQLite allows:
        // the ID of the deleted one is never given again.
        testing::verifyOtherWrites(
            "foreign", path,
            "DELETE FROM Questions WHERE ID = 9; INSERT INTO Questions (Question, Chapter, Call) VALUES "
            "('Intruder', 'Safety Rules', '9'); INSERT INTO Chapters (Chapter) VALUES ('Magnetism'); "
            "INSERT INTO Terms (terms) VALUES ('Ampere')");
        QCOMPARE(cell(db, "SELECT ID FROM Questions WHERE Question = 'Intruder'"), "10");
        QCOMPARE(cell(db, "SELECT count(*) FROM Questions WHERE ID = 9"), "0");
        QCOMPARE(cell(db, "SELECT ID FROM Chapters WHERE Chapter = 'Magnetism'"), "4");

        // Done once: the next start finds nothing to do and writes nothing.
        db.close();
        const QByteArray done = testing::fileHash(path);
        QVERIFY(db.open(path));
        QVERIFY(app::giveIdsOnce(db, &unstored));
        db.close();
        QCOMPARE(testing::fileHash(path), done);
    }

    // A bank made now gives IDs once from the start.
    void aNewBankGivesIdsOnce()
    {
        const QString path = newBank(bankgen::sampleBank());
        const QByteArray made = testing::fileHash(path);
        data::Database db;
        QVERIFY(db.open(path));
        QString unstored;
        QVERIFY(app::giveIdsOnce(db, &unstored));
        db.close();
        QCOMPARE(testing::fileHash(path), made);
        testing::verifyOtherWrites(
            "foreign", path,
            "DELETE FROM Questions WHERE ID = 9; INSERT INTO Questions (Question) VALUES ('x')");
        QVERIFY(db.open(path));
        QCOMPARE(cell(db, "SELECT max(ID) FROM Questions"), "10");
        QCOMPARE(cell(db, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_sequence ORDER BY name)"),
                 "Chapters,Questions");
    }

    // A bank that refuses a step keeps every byte: a change another program holds,
    // or damage met after the questions were already copied, undo the whole change.
    void aRefusedChangeLeavesTheBankAsItWas_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("held by another program") << "held";
        QTest::newRow("saved sessions damaged") << "Clone damaged";
        QTest::newRow("terminology damaged") << "Terms damaged";
    }
    void aRefusedChangeLeavesTheBankAsItWas()
    {
        QFETCH(QString, obstacle);
        const QString path = newBank(oldBank());
        data::Database holder;
        if (obstacle == "held") {
            QVERIFY(holder.open(path));
            QVERIFY(holder.executeWithoutPremise(QStringLiteral("BEGIN IMMEDIATE")));
        } else {
            QVERIFY(testing::damageTablePages(path, obstacle.section(' ', 0, 0)));
        }
        const QByteArray before = testing::fileHash(path);

        data::Database db;
        QVERIFY(db.open(path));
        db.setBusyTimeout(50);
        QString unstored;
        QVERIFY(!app::giveIdsOnce(db, &unstored));
        QVERIFY(!unstored.isEmpty());
        QCOMPARE(db.damaged(), obstacle != "held");
        QVERIFY(!db.inTransaction());
        holder.rollback();
        holder.close();
        db.close();
        QCOMPARE(testing::fileHash(path), before);

        if (obstacle == "held") {
            // Let go, the next try makes the whole change.
            QVERIFY(db.open(path));
            QVERIFY(app::giveIdsOnce(db, &unstored));
            QVERIFY(
                cell(db, "SELECT sql FROM sqlite_master WHERE name = 'Questions'").contains("AUTOINCREMENT"));
            QCOMPARE(cell(db, "SELECT count(*) FROM Questions"), "9");
        }
    }
};

STUDIARY_CORE_TEST_MAIN(TestBankIds)
#include "test_bank_ids.moc"
