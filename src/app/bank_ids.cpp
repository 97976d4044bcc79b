#include "app/bank_ids.h"

#include "app/bank_schema.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/transaction.h"

#include <QList>
#include <QRegularExpression>

namespace app {

namespace {

// A name in double quotes, its own double quotes doubled.
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Where the column list of a CREATE TABLE statement is, and each of its columns and
// table constraints, found outside quotes, brackets and comments.
struct ColumnList
{
    qsizetype open = -1;                      // its "("
    qsizetype close = -1;                     // its ")"
    QList<QPair<qsizetype, qsizetype>> items; // [begin, end) of each
};

// The end of the quoted name or text that begins at from (its closing quote), or -1.
qsizetype quoteEnd(const QString &sql, qsizetype from)
{
    const QChar begin = sql[from];
    const QChar end = begin == QLatin1Char('[') ? QLatin1Char(']') : begin;
    for (qsizetype i = from + 1; i < sql.size(); ++i) {
        if (sql[i] != end)
            continue;
        // A quote is doubled inside its own quotes; brackets have no escape.
        if (end != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == end) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

bool findColumnList(const QString &sql, ColumnList *list)
{
    int depth = 0;
    qsizetype itemBegin = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            i = quoteEnd(sql, i);
            if (i < 0)
                return false;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            i = sql.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                return false;
            ++i;
        } else if (c == QLatin1Char('(')) {
            if (depth == 0 && list->open < 0) {
                list->open = i;
                itemBegin = i + 1;
            }
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (--depth < 0)
                return false;
            if (depth == 0 && list->close < 0) {
                list->items.append({itemBegin, i});
                list->close = i;
            }
        } else if (c == QLatin1Char(',') && depth == 1 && list->close < 0) {
            list->items.append({itemBegin, i});
            itemBegin = i + 1;
        }
    }
    return depth == 0 && list->close > list->open && list->open >= 0;
}

// The name a column definition begins with, unquoted, and where its name ends.
QString columnName(const QString &item, qsizetype *end)
{
    qsizetype i = 0;
    for (;;) {
        while (i < item.size() && item[i].isSpace())
            ++i;
        if (item.mid(i, 2) == QLatin1String("--"))
            i = item.indexOf(QLatin1Char('\n'), i);
        else if (item.mid(i, 2) == QLatin1String("/*"))
            i = item.indexOf(QLatin1String("*/"), i) + 1;
        else
            break;
        if (i <= 0)
            return {};
        ++i;
    }
    if (i >= item.size())
        return {};
    const QChar first = item[i];
    if (first == QLatin1Char('"') || first == QLatin1Char('`') || first == QLatin1Char('[')) {
        const qsizetype close = quoteEnd(item, i);
        if (close < 0)
            return {};
        *end = close + 1;
        QString name = item.mid(i + 1, close - i - 1);
        if (first != QLatin1Char('['))
            name.replace(QString(2, first), QString(first));
        return name;
    }
    qsizetype j = i;
    while (j < item.size() && (item[j].isLetterOrNumber() || item[j] == QLatin1Char('_')))
        ++j;
    *end = j;
    return item.mid(i, j - i);
}

} // namespace

QString withIdsGivenOnce(const QString &createStatement, const QString &name)
{
    ColumnList list;
    if (!findColumnList(createStatement, &list))
        return {};
    static const QRegularExpression withoutRowid(QStringLiteral("\\bWITHOUT\\s+ROWID\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (withoutRowid.match(createStatement, list.close).hasMatch())
        return {};
    // Only "INTEGER PRIMARY KEY" in the column's own definition makes ID the rowid, and
    // only there does SQLite take AUTOINCREMENT (DESC makes no rowid of it).
    static const QRegularExpression integer(QStringLiteral("^\\s+INTEGER\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression primaryKey(
        QStringLiteral("\\bPRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+ON\\s+CONFLICT\\s+(ROLLBACK|ABORT|FAIL|IGNORE|"
                       "REPLACE))?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoincrement(QStringLiteral("\\bAUTOINCREMENT\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const auto &[begin, end] : std::as_const(list.items)) {
        const QString item = createStatement.mid(begin, end - begin);
        qsizetype nameEnd = 0;
        if (columnName(item, &nameEnd).compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            continue;
        const QString definition = item.mid(nameEnd);
        const QRegularExpressionMatch key = primaryKey.match(definition);
        if (!integer.match(definition).hasMatch() || !key.hasMatch() ||
            key.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ||
            autoincrement.match(definition).hasMatch())
            return {};
        const qsizetype at = begin + nameEnd + key.capturedEnd();
        return QLatin1String("CREATE TABLE ") + quotedName(name) + QLatin1Char(' ') +
               createStatement.mid(list.open, at - list.open) + QLatin1String(" AUTOINCREMENT") +
               createStatement.mid(at);
    }
    return {};
}

bool giveIdsOnce(data::Database &db, QString *unstored, QStringList *rebuilt,
                 const std::function<void()> &beforeRebuild)
{
    const auto refused = [&] {
        *unstored = db.lastError();
        return false;
    };
    QStringList statements;
    QStringList remade;
    for (const QString &wanted : tablesGivingIdsOnce()) {
        const data::RecordSet table =
            db.select(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                     "upper(name) = upper(?)"),
                      {wanted});
        if (!db.lastError().isEmpty())
            return refused();
        if (table.atEnd())
            continue; // a missing table is made again by the repair, as it is now
        const QString name = table.field(QStringLiteral("name"));
        // The new table's name while the old one still stands: one no entry of the bank has.
        QString building = name + QStringLiteral("_ids");
        for (int n = 2;; ++n) {
            const data::RecordSet taken =
                db.select(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE upper(name) = upper(?)"),
                          {building});
            if (!db.lastError().isEmpty())
                return refused();
            if (taken.value(0).toInt() == 0)
                break;
            building = name + QStringLiteral("_ids%1").arg(n);
        }
        const QString create = withIdsGivenOnce(table.field(QStringLiteral("sql")), building);
        if (create.isEmpty())
            continue;
        // Indexes and triggers go with the old table; another program may rely on them.
        data::RecordSet companions =
            db.select(QStringLiteral(
                          "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
                          "AND sql IS NOT NULL ORDER BY type, rowid"),
                      {name});
        if (!db.lastError().isEmpty())
            return refused();
        const QString old = quotedName(name);
        const QString literal = QLatin1Char('\'') +
                                QString(name).replace(QLatin1Char('\''), QLatin1String("''")) +
                                QLatin1Char('\'');
        statements << create
                   << QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quotedName(building), old)
                   << QStringLiteral("DROP TABLE %1").arg(old)
                   << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(building), old)
                   << QStringLiteral("DELETE FROM sqlite_sequence WHERE name = %1").arg(literal)
                   << QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT %1, max(rowid) FROM %2 "
                                     "HAVING max(rowid) IS NOT NULL")
                          .arg(literal, old);
        for (companions.moveFirst(); !companions.atEnd(); companions.moveNext())
            statements << companions.field(0);
        remade << name;
    }
    if (statements.isEmpty())
        return true;
    if (beforeRebuild)
        beforeRebuild();

    // Views and other tables' triggers name the table, which is gone for a moment:
    // the rename must not check them (they read the new table under the same name).
    if (!db.executeWithoutPremise(QStringLiteral("PRAGMA legacy_alter_table = ON")))
        return refused();
    QString error;
    // The start's own repair: nothing was decided on what another program holds.
    const bool done = data::inOneTransaction(
        db, data::Premise::notNeeded(),
        [&](data::Transaction &change, QString *why) {
            for (const QString &sql : std::as_const(statements)) {
                if (!change.execute(sql)) {
                    *why = db.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    if (!done)
        *unstored = error.isEmpty() ? db.lastError() : error;
    if (!db.executeWithoutPremise(QStringLiteral("PRAGMA legacy_alter_table = OFF")) && done) {
        *unstored = db.lastError();
        return false;
    }
    if (done && rebuilt)
        *rebuilt = remade;
    return done;
}

} // namespace app
