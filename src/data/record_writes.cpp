// Changing the current row: edit, update and delete, written back by the row's ID.

#include "data/record_set.h"

#include "data/connection.h"
#include "data/database.h"
#include "data/row_store.h"
#include "data/transaction.h"

namespace data {

// Forgets any edit in progress: the pending values and the row they belong to. update calls it on
// every return path and deleteRecord calls it before anything else, so a failed write never leaves
// old values behind for the next edit.
void RecordSet::dropEdit()
{
    m_editRow = -1;
    m_pending.clear();
    m_loadFailed = false;
}

// Records the message for lastError and returns false, so callers can end with return fail(...).
bool RecordSet::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

bool RecordSet::edit()
{
    if (!hasCurrentRow())
        return fail(QStringLiteral("No current row to edit."));
    // Calling edit again on the row already being edited keeps its pending values. Moving to
    // another row first drops them.
    if (m_editRow != m_position) {
        m_pending.clear();
        m_editRow = m_position;
    }
    return true;
}

bool RecordSet::setField(const QString &name, const QVariant &value)
{
    const int column = columnIndex(name);
    if (column < 0)
        return fail(QStringLiteral("No column named %1.").arg(name));
    // setField starts or continues the edit itself, so it needs no edit call before it. It still
    // fails when there is no current row.
    if (!edit())
        return false;
    // Each column is pending at most once. A second setField of the same column replaces its value
    // in place and keeps the slot of the first, which is the order update binds them in.
    for (auto &change : m_pending) {
        if (change.first == column) {
            change.second = value;
            return true;
        }
    }
    m_pending.append({column, value});
    return true;
}

// A write belongs to an open change of this set's own connection: the one that
// checked what the write was decided on.
bool RecordSet::outsideChange(const Transaction &change)
{
    // Returns true when the write must be refused: the change has not begun, the connection has
    // closed, or the change runs on another connection. The inverted sense lets callers write if
    // (outsideChange(...)).
    auto connection = m_connection.lock();
    if (change.begun() && connection && change.db().connection() == connection.get())
        return false;
    fail(QStringLiteral("The row was not written: it belongs to no open change of its connection."));
    return true;
}

bool RecordSet::update(Transaction &change, Guard guard, const QStringList &compared)
{
    // Cleared first so it reports only on this call. It is set again only when a guarded write
    // finds the row altered.
    m_changedByOthers = false;
    if (outsideChange(change)) {
        dropEdit();
        return false;
    }
    if (!hasCurrentRow() || m_editRow != m_position) {
        dropEdit();
        return fail(!hasCurrentRow() ? QStringLiteral("No current row to update.")
                                     : QStringLiteral("The current row is not being edited."));
    }
    if (m_table.isEmpty() || m_idColumn < 0) {
        dropEdit();
        return fail(QStringLiteral("This set cannot be written back: it needs one table and its ID column."));
    }
    auto connection = m_connection.lock();
    if (!connection) {
        dropEdit();
        return fail(QStringLiteral("The database connection is closed."));
    }
    // When nothing was set since edit, this counts as success and the database is not touched.
    if (m_pending.isEmpty()) {
        dropEdit();
        return true;
    }
    // A guarded write compares the row with what the set shows of it, so those
    // columns must be at hand first.
    if (guard == Guard::IfUnchanged && !loadCurrentRow()) {
        dropEdit();
        return false;
    }

    QStringList assignments;
    for (const auto &change : std::as_const(m_pending)) {
        const QString &origin = m_originColumns[change.first];
        // A column without an origin column is not one of the table's own, so it cannot be
        // assigned. The whole write is refused before any SQL runs.
        if (origin.isEmpty()) {
            dropEdit();
            return fail(QStringLiteral("Column %1 is not a table column.").arg(m_columns[change.first]));
        }
        assignments.append(quoted(origin) + QLatin1String(" = ?"));
    }
    QList<int> guarded;
    QString conditions;
    if (guard == Guard::IfUnchanged) {
        for (int c = 0; c < m_columns.size(); ++c) {
            // The ID is already the WHERE key, and columns with no origin cannot be compared. A
            // non-empty compared list narrows the guard to the columns it names, matched ignoring
            // case.
            if (c == m_idColumn || m_originColumns[c].isEmpty())
                continue;
            if (!compared.isEmpty() && !compared.contains(m_columns[c], Qt::CaseInsensitive))
                continue;
            guarded.append(c);
            // IS rather than = so that a NULL shown matches a NULL stored. For columns A, B and C
            // with B edited, the text becomes UPDATE t SET B = ? WHERE ID = ? AND A IS ? AND B IS
            // ? AND C IS ?, with the names quoted; the edited column is guarded too, by its shown
            // value.
            conditions += QLatin1String(" AND ") + quoted(m_originColumns[c]) + QLatin1String(" IS ?");
        }
    }
    const QString sql = QLatin1String("UPDATE ") + quoted(m_table) + QLatin1String(" SET ") +
                        assignments.join(QLatin1String(", ")) + QLatin1String(" WHERE ") +
                        quoted(m_originColumns[m_idColumn]) + QLatin1String(" = ?") + conditions;
    const bool current = m_writesSeen == writesToReadTables(); // before the write counts
    Statement st;
    if (sqlite3_prepare_v2(connection->db, sql.toUtf8().constData(), -1, &st.stmt, nullptr) != SQLITE_OK) {
        dropEdit();
        return fail(connection->failure());
    }
    // Placeholders are bound in text order: the pending values, then the ID as the set shows it,
    // then each guarded column's shown value.
    int index = 1;
    for (const auto &change : std::as_const(m_pending))
        bindValue(st.stmt, index++, change.second);
    bindValue(st.stmt, index++, value(m_idColumn));
    for (int c : std::as_const(guarded))
        bindValue(st.stmt, index++, value(c));
    const int rc = sqlite3_step(st.stmt);
    dropEdit();
    if (rc != SQLITE_DONE)
        return fail(connection->failure());
    // No row matched. For a guarded write the row is looked up again by ID, and if it is still
    // stored, the shown values no longer match it. Without the guard, readStoredRow is not called,
    // found stays Gone, and the row is reported deleted. When the lookup fails with found not
    // Gone, false returns with no new message.
    if (sqlite3_changes(connection->db) == 0) {
        Stored found = Stored::Gone;
        if (guard == Guard::IfUnchanged && readStoredRow(value(m_idColumn).toLongLong(), &found)) {
            m_changedByOthers = true;
            return fail(QStringLiteral("Another program changed it since it was shown."));
        }
        return found == Stored::Gone ? fail(QStringLiteral("The row no longer exists.")) : false;
    }
    // The stored row is read back so that the set shows what the table now holds.
    if (!refreshRow(m_position))
        return false;
    keepCurrent(current);
    return true;
}

bool RecordSet::refreshRow(int row)
{
    auto connection = m_connection.lock();
    if (!connection)
        return fail(QStringLiteral("The database connection is closed."));
    // The ID is taken from the shown row before that row is replaced. rowStatement binds it as its
    // one parameter.
    const QVariant id = value(m_idColumn);
    Statement st;
    if (sqlite3_prepare_v2(connection->db, rowStatement().toUtf8().constData(), -1, &st.stmt, nullptr) !=
        SQLITE_OK)
        return fail(connection->failure());
    bindValue(st.stmt, 1, id);
    if (sqlite3_step(st.stmt) != SQLITE_ROW)
        return fail(QStringLiteral("The written row could not be read back."));
    Rows &rows = ownRows();
    // Without on-demand columns, the read-back row replaces the shown one whole.
    if (m_onDemand.isEmpty()) {
        rows.records[size_t(row)] = readRow(st.stmt, rows);
        return true;
    }
    // With on-demand columns, the list keeps the row without them, read from the same step. The
    // statement still holds that row for the full read below.
    rows.records[size_t(row)] = readRow(st.stmt, rows, &m_onDemand);
    if (rows.watch)
        rows.watch->kept.remove(id.toLongLong()); // the row as stored now, others' writes and this one
    // The row as written is the one to show: its on-demand columns come along.
    auto loaded = std::make_shared<Rows>(int(m_columns.size()), 0);
    loaded->records.push_back(readRow(st.stmt, *loaded));
    m_loaded = std::move(loaded);
    m_loadedId = id.toLongLong();
    return true;
}

bool RecordSet::deleteRecord(Transaction &change)
{
    // Any pending edit is dropped first, even when the delete is then refused.
    dropEdit();
    if (outsideChange(change))
        return false;
    if (!hasCurrentRow())
        return fail(QStringLiteral("No current row to delete."));
    if (m_table.isEmpty() || m_idColumn < 0)
        return fail(QStringLiteral("This set cannot be written back: it needs one table and its ID column."));
    auto connection = m_connection.lock();
    if (!connection)
        return fail(QStringLiteral("The database connection is closed."));
    const QString sql = QLatin1String("DELETE FROM ") + quoted(m_table) + QLatin1String(" WHERE ") +
                        quoted(m_originColumns[m_idColumn]) + QLatin1String(" = ?");
    const bool current = m_writesSeen == writesToReadTables(); // before the write counts
    Statement st;
    if (sqlite3_prepare_v2(connection->db, sql.toUtf8().constData(), -1, &st.stmt, nullptr) != SQLITE_OK)
        return fail(connection->failure());
    bindValue(st.stmt, 1, value(m_idColumn));
    if (sqlite3_step(st.stmt) != SQLITE_DONE)
        return fail(connection->failure());
    // Zero rows affected means the row was already gone from the table, and the set is left
    // unchanged.
    if (sqlite3_changes(connection->db) == 0)
        return fail(QStringLiteral("The row no longer exists."));
    Rows &rows = ownRows();
    // The row leaves the shown list and the count, so m_position now indexes the row that followed
    // it.
    rows.records.erase(rows.records.begin() + m_position);
    --m_rowCount;
    keepCurrent(current);
    // Marks that the current position already holds the follower. deleteEvery and followSavedRows
    // rely on the next move then reaching that row without skipping it.
    m_deletedHere = true;
    return true;
}

// After a write of its own: a set that was current stays so, its rows refreshed.
void RecordSet::keepCurrent(bool wasCurrent)
{
    // A set already behind others' writes stays behind, because its own write does not mark those
    // writes as seen.
    if (wasCurrent)
        m_writesSeen = writesToReadTables();
}

quint64 RecordSet::writesToReadTables() const
{
    auto connection = m_connection.lock();
    // A closed connection counts as zero writes.
    return connection ? connection->writesTo(m_readTables) : 0;
}

} // namespace data
