/*
 * Keeps a premise as a list of parts, each a query, the rows it gave when the decision was made
 * and the words that tell a change. read, expect and expectRow add parts, and holds reads every
 * part again inside the write's transaction, stopping at the first part that differs or cannot be
 * read. readRows turns a select into rows of text, so both sides compare the same way. One hook
 * for the whole program, set by tests, runs through runBeforeChangeHook on the connection it is
 * given.
 */
#include "data/premise.h"

#include "data/database.h"

namespace data {

namespace {

std::function<void(Database &)> &beforeChange()
{
    // A function-local static: one hook for every connection, empty until a test sets it.
    static std::function<void(Database &)> hook;
    return hook;
}

} // namespace

void setBeforeChangeHook(std::function<void(Database &)> hook)
{
    beforeChange() = std::move(hook);
}

void runBeforeChangeHook(Database &db)
{
    // Taken out while it runs: the hook's own writes begin no change of this connection.
    if (auto hook = beforeChange()) {
        beforeChange() = nullptr;
        hook(db);
        // When the hook set another hook while it ran, that one stays instead of the old.
        if (!beforeChange())
            beforeChange() = std::move(hook);
    }
}

bool readRows(Database &db, const Query &query, Premise::Rows *rows, QString *error)
{
    RecordSet set = db.select(query);
    // The refusal is taken from the connection's lastError, not from the set.
    if (!db.lastError().isEmpty()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    // Cleared only after a read the bank accepted, so a refusal leaves the caller's rows as they
    // were.
    rows->clear();
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        QStringList row;
        for (int c = 0; c < set.columnCount(); ++c)
            row.append(set.field(c));
        rows->append(row);
    }
    return true;
}

bool Premise::read(Database &db, const Query &query, const Tell &tell, QString *error)
{
    Rows rows;
    if (!readRows(db, query, &rows, error))
        return false;
    m_parts.append({query, rows, tell});
    return true;
}

void Premise::expect(const Query &query, const Rows &rows, const Tell &tell)
{
    m_parts.append({query, rows, tell});
}

void Premise::expectRow(const QString &table, qint64 id, const QList<QPair<QString, QString>> &shown,
                        const Tell &tell)
{
    QStringList columns;
    QStringList values;
    for (const auto &[column, value] : shown) {
        columns.append(QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                       QLatin1Char('"'));
        values.append(value);
    }
    // A column name is quoted with inner quotes doubled (a"b becomes "a""b"). With no columns
    // shown, only the ID is read, so id 7 expects the one row {"7"}.
    const QString list = columns.isEmpty() ? QStringLiteral("ID") : columns.join(QLatin1String(", "));
    expect(Query(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM \"") + table +
                     QStringLiteral("\" WHERE ID = ?"),
                 {id}),
           {columns.isEmpty() ? QStringList{QString::number(id)} : values}, tell);
}

bool Premise::holds(Database &db)
{
    // Reset first, so one premise can be checked again and reports only this check.
    m_broken = false;
    m_gone = false;
    m_changed.clear();
    for (const Part &part : std::as_const(m_parts)) {
        Rows now;
        QString error;
        if (!readRows(db, part.query, &now, &error)) {
            m_changed = error; // refused, not changed: the caller tells it as not stored
            return false;
        }
        // Exact text equality of every row, in order. A part that now reads no rows marks the
        // premise gone.
        if (now != part.rows) {
            m_broken = true;
            m_gone = now.isEmpty();
            m_changed = part.tell ? part.tell(part.rows, now)
                                  : QStringLiteral("Another program changed the question bank meanwhile.");
            return false;
        }
    }
    return true;
}

const Premise::Rows &Premise::rowsOf(int part) const
{
    static const Rows none;
    // An index out of range gives an empty static list instead of failing.
    return part >= 0 && part < m_parts.size() ? m_parts.at(part).rows : none;
}

} // namespace data
