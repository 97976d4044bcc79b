// The columns a set leaves in the bank: read for the current row, for a row as
// stored now, or for every row of a walk at once.

#include "data/record_set.h"

#include "data/connection.h"
#include "data/row_store.h"

#include <algorithm>

namespace data {

// Which columns its connection reads on demand; only a set whose rows its ID finds.
QList<bool> RecordSet::onDemandColumns() const
{
    auto connection = m_connection.lock();
    if (!connection || m_table.isEmpty())
        return {};
    const QStringList wanted = connection->onDemand.value(m_table.toLower());
    if (wanted.isEmpty() || !idIsRowid())
        return {};
    QList<bool> columns;
    bool any = false;
    for (const QString &origin : std::as_const(m_originColumns)) {
        const bool later = !origin.isEmpty() && wanted.contains(origin, Qt::CaseInsensitive);
        columns.append(later);
        any = any || later;
    }
    return any ? columns : QList<bool>();
}

std::vector<int> RecordSet::printedColumns() const
{
    auto connection = m_connection.lock();
    if (!connection)
        return {};
    const QStringList ownText = connection->ownText.value(m_table.toLower());
    std::vector<int> printed;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_originColumns[c].isEmpty() && ownText.contains(m_originColumns[c], Qt::CaseInsensitive))
            printed.push_back(c);
    }
    return printed;
}

// Every column of one row of the table, by its ID.
QString RecordSet::rowStatement() const
{
    QStringList columns;
    for (const QString &origin : std::as_const(m_originColumns))
        columns.append(origin.isEmpty() ? QStringLiteral("NULL") : quoted(origin));
    return QLatin1String("SELECT ") + columns.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
           quoted(m_table) + QLatin1String(" WHERE ") + quoted(m_originColumns[m_idColumn]) +
           QLatin1String(" = ?");
}

bool RecordSet::loadCurrentRow() const
{
    if (m_onDemand.isEmpty() || !hasCurrentRow())
        return true;
    std::vector<Cell> cells(size_t(m_columns.size()));
    m_rows->cells(m_position, cells.data());
    if (std::none_of(cells.begin(), cells.end(), [](const Cell &c) { return c.kind == Cell::OnDemand; }))
        return true; // held
    const qint64 id = cells[size_t(m_idColumn)].integer;
    if (m_loaded && m_loadedId == id)
        return true;
    if (m_loadFailed)
        return false;
    if (std::shared_ptr<const Rows> kept = keptRow(id)) {
        m_loaded = std::move(kept); // changed by another writer since the set was read
        m_loadedId = id;
        return true;
    }
    Stored found;
    std::shared_ptr<const Rows> row = readStoredRow(id, &found);
    if (!row) {
        m_loadFailed = true;
        return false;
    }
    m_loaded = std::move(row);
    m_loadedId = id;
    return true;
}

std::shared_ptr<const RecordSet::Rows> RecordSet::readStoredRow(qint64 id, Stored *found) const
{
    *found = Stored::Refused;
    auto connection = m_connection.lock();
    if (!connection) {
        m_lastError = QStringLiteral("The database connection is closed.");
        return nullptr;
    }
    auto row = std::make_shared<Rows>(int(m_columns.size()), 0);
    if (m_rows)
        row->printed = m_rows->printed; // its print, to compare with the one the set keeps
    QString error;
    switch (connection->readRow(
        rowStatement().toUtf8(), id, [&](sqlite3_stmt *stmt) { row->records.push_back(readRow(stmt, *row)); },
        &error)) {
    case Connection::RowRead::Found:
        *found = Stored::Read;
        return row;
    case Connection::RowRead::Missing:
        *found = Stored::Gone;
        break;
    case Connection::RowRead::Failed:
        break;
    }
    m_lastError = error;
    return nullptr;
}

bool RecordSet::anotherRecord(int row, const Rows &stored, quint64 print) const
{
    auto connection = m_connection.lock();
    if (!connection)
        return false;
    // A renamed chapter or a renumbered bank changes the identity of rows whose text
    // stays; a reused ID brings another text with it. A text edit alone keeps both.
    if (m_rows->keepsPrints() && m_rows->print(row) == print)
        return false;
    const QStringList identity = connection->identity.value(m_table.toLower());
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_originColumns[c].isEmpty() || !identity.contains(m_originColumns[c], Qt::CaseInsensitive))
            continue;
        const Cell held = m_rows->cell(row, c);
        if (held.kind != Cell::OnDemand && cellValue(held) != cellValue(stored.cell(0, c)))
            return true;
    }
    return false;
}

RecordSet::Stored RecordSet::moveToStored(int position)
{
    if (position < 0 || position >= m_rowCount || m_onDemand.isEmpty()) {
        dropEdit();
        m_deletedHere = false;
        m_position = std::clamp(position, -1, m_rowCount);
        return Stored::Read;
    }
    const qint64 id = m_rows->cell(position, m_idColumn).integer;
    Stored found;
    std::shared_ptr<const Rows> row = readStoredRow(id, &found);
    if (!row && found == Stored::Refused && m_loaded && m_loadedId == id) {
        // The row already read stays what the set shows when the bank refuses it again.
        if (position != m_position || m_deletedHere)
            dropEdit();
        m_deletedHere = false;
        m_position = position;
        return Stored::Read;
    }
    if (!row)
        return found;
    const quint64 print = row->keepsPrints() ? row->print(0) : 0;
    if (anotherRecord(position, *row, print)) {
        m_lastError = QStringLiteral("The row now holds another record.");
        return Stored::Gone;
    }
    // Read again where it stands, an edit begun on the row stays.
    if (position != m_position || m_deletedHere)
        dropEdit();
    m_loadFailed = false;
    m_deletedHere = false;
    m_position = position;

    // The row as stored now, also what the set holds of it (key, numbers, marks, the
    // fingerprint of its text), so every column the set gives comes from this one read.
    std::vector<Cell> fresh(size_t(m_columns.size()));
    row->cells(0, fresh.data());
    std::vector<Cell> held(size_t(m_columns.size()));
    m_rows->cells(position, held.data());
    bool same = !m_rows->keepsPrints() || m_rows->print(position) == print;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (held[size_t(c)].kind == Cell::OnDemand)
            fresh[size_t(c)] = held[size_t(c)]; // read from the row loaded below
        else
            same = same && cellValue(held[size_t(c)]) == cellValue(fresh[size_t(c)]);
    }
    if (!same || keptRow(id)) {
        Rows &rows = ownRows();
        if (!same)
            rows.records[size_t(position)] = rows.store(fresh.data(), print);
        if (rows.watch)
            rows.watch->kept.remove(id);
    }
    m_loaded = std::move(row);
    m_loadedId = id;
    return Stored::Read;
}

void RecordSet::leaveOut(const std::vector<int> &positions)
{
    std::vector<size_t> out;
    out.reserve(positions.size());
    for (int position : positions) {
        if (position >= 0 && position < m_rowCount)
            out.push_back(size_t(position));
    }
    if (out.empty())
        return;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    dropEdit();
    // One pass from the first row left out on, however many rows go.
    ownRows().records.leaveOut(out);
    const auto current = std::lower_bound(out.begin(), out.end(), size_t(std::max(m_position, 0)));
    if (m_position >= 0 && current != out.end() && *current == size_t(m_position))
        m_deletedHere = true; // its follower now stands at this index
    if (m_position > 0)
        m_position -= int(current - out.begin()); // the rows left out before the current one
    m_rowCount -= int(out.size());
}

std::shared_ptr<const RecordSet::Rows> RecordSet::keptRow(qint64 id) const
{
    return m_rows && m_rows->watch ? m_rows->watch->kept.value(id) : nullptr;
}

quint64 RecordSet::ownTextPrint() const
{
    if (atEnd() || !m_rows || !m_rows->keepsPrints())
        return 0;
    return m_rows->print(m_position);
}

bool RecordSet::currentRowRead() const
{
    return loadCurrentRow();
}

bool RecordSet::holdOnDemandColumns(const QStringList &columns)
{
    std::vector<int> wanted; // the set's columns to read
    for (int c = 0; c < m_onDemand.size(); ++c) {
        if (m_onDemand[c] && (columns.isEmpty() || columns.contains(m_columns[c], Qt::CaseInsensitive)))
            wanted.push_back(c);
    }
    const int from = std::max(m_position, 0);
    if (wanted.empty() || from >= m_rowCount)
        return true;
    auto connection = m_connection.lock();
    if (!connection)
        return fail(QStringLiteral("The database connection is closed."));

    // The rows' IDs as one JSON array, so one statement reads them all at once.
    QByteArray ids = "[";
    for (int r = from; r < m_rowCount; ++r) {
        const qint64 id = m_rows->cell(r, m_idColumn).integer;
        if (keptRow(id))
            continue;
        if (ids.size() > 1)
            ids += ',';
        ids += QByteArray::number(id);
    }
    ids += ']';
    QStringList read{quoted(m_originColumns[m_idColumn])};
    for (int c : wanted)
        read.append(quoted(m_originColumns[c]));
    const QByteArray sql =
        (QLatin1String("SELECT ") + read.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
         quoted(m_table) + QLatin1String(" WHERE ") + quoted(m_originColumns[m_idColumn]) +
         QLatin1String(" IN (SELECT value FROM json_each(?))"))
            .toUtf8();
    Statement st;
    if (sqlite3_prepare_v2(connection->db, sql.constData(), int(sql.size()), &st.stmt, nullptr) != SQLITE_OK)
        return fail(connection->failure());
    sqlite3_bind_text64(st.stmt, 1, ids.constData(), sqlite3_uint64(ids.size()), SQLITE_STATIC, SQLITE_UTF8);
    Rows fetched(int(read.size()));
    QHash<qint64, int> byId;
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        byId.insert(sqlite3_column_int64(st.stmt, 0), fetched.count());
        fetched.records.push_back(readRow(st.stmt, fetched));
    }
    if (rc != SQLITE_DONE)
        return fail(connection->failure());

    // The held rows: the columns read, or kept since, in place of their kind bytes.
    const std::shared_ptr<Rows> held = newRows(m_rows.get());
    std::vector<Cell> cells(size_t(m_columns.size()));
    for (int r = from; r < m_rowCount; ++r) {
        held->cells(r, cells.data());
        const qint64 id = cells[size_t(m_idColumn)].integer;
        if (const std::shared_ptr<const Rows> kept = keptRow(id)) {
            for (int c : wanted)
                cells[size_t(c)] = kept->cell(0, c);
        } else {
            const auto at = byId.constFind(id);
            if (at == byId.constEnd())
                return fail(QStringLiteral("The row no longer exists."));
            for (size_t k = 0; k < wanted.size(); ++k)
                cells[size_t(wanted[k])] = fetched.cell(*at, int(k) + 1);
        }
        held->records[size_t(r)] = held->store(cells.data(), held->keepsPrints() ? held->print(r) : 0);
    }
    m_rows = held;
    return true;
}

} // namespace data
