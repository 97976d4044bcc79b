/*
 * Names, makes and fills the table that holds the bank's question count. keptQuestionCount reads
 * it back in one select that also counts the two triggers on Questions and the table's rows. A
 * count is returned only when both triggers exist and the table holds exactly one non-NULL row;
 * any other case gives -1. When a trigger remains but the table is gone, or holds other than one
 * row, mendCount makes it again and refills it, outside any open transaction.
 */
#include "data/question_count.h"

#include "data/connection.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/transaction.h"

namespace data {

QStringList questionCountNames()
{
    // Order matters: index 0 is the table, indexes 1 and 2 are the triggers, and callers pick them
    // by position.
    return {QStringLiteral("QuestionCount"), QStringLiteral("QuestionCountAdded"),
            QStringLiteral("QuestionCountRemoved")};
}

QString questionCountTableStatement()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Rows\" INTEGER NOT NULL)")
        .arg(quoted(questionCountNames()[0]));
}

QStringList questionCountFillStatements()
{
    const QString table = quoted(questionCountNames()[0]);
    // Delete, then insert: whatever rows were there, exactly one is left, holding count(*) of
    // Questions.
    return {QStringLiteral("DELETE FROM %1").arg(table),
            QStringLiteral("INSERT INTO %1 (\"Rows\") SELECT count(*) FROM \"Questions\"").arg(table)};
}

namespace {

// The count made again when the table went or lost its one row while the triggers
// stayed. Not inside another change, which may yet roll back; a refusal waits for
// the next count.
void mendCount(Database &db, bool tableMissing)
{
    if (db.inTransaction())
        return;
    QStringList statements;
    if (tableMissing)
        statements << questionCountTableStatement();
    statements += questionCountFillStatements();
    QString error;
    inOneTransaction(
        db, Premise::notNeeded(), // the count is the bank's own bookkeeping
        [&](Transaction &change, QString *) {
            for (const QString &sql : statements) {
                if (!change.execute(sql))
                    return false;
            }
            return true;
        },
        &error);
}

} // namespace

int keptQuestionCount(Database &db)
{
    const QStringList names = questionCountNames();
    const RecordSet read = db.select(Query(
        QStringLiteral(
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = "
            "'Questions' AND name IN (?, ?)), (SELECT count(*) FROM %1), (SELECT max(\"Rows\") FROM %1)")
            .arg(quoted(names[0])),
        {names[1], names[2]}));
    // A failed read means a busy bank or, most likely, a count table that no longer exists.
    if (!db.lastError().isEmpty()) {
        const bool busy = isBusyError(db.lastError());
        if (busy)
            return -1;
        // Counts the triggers by name on any table. The table is made again only when at least one
        // such trigger still exists.
        const RecordSet triggers = db.select(Query(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (?, ?)"),
            {names[1], names[2]}));
        if (db.lastError().isEmpty() && triggers.value(0).toInt() > 0)
            mendCount(db, true);
        return -1;
    }
    const int triggers = read.value(0).toInt();
    const int rows = read.value(1).toInt();
    // With three names, both triggers must be found, for example 2 triggers, 1 row and a non-NULL
    // value.
    if (triggers == names.size() - 1 && rows == 1 && !read.value(2).isNull())
        return read.value(2).toInt();
    // With no triggers nothing is mended. One trigger with one row returns -1 untouched.
    if (triggers > 0 && rows != 1)
        mendCount(db, false);
    return -1;
}

} // namespace data
