#include "data/record_set.h"

#include "data/connection.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {

struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        return;
    }
    }
}

// Each row is one record in the rows' byte store: per column a kind byte, then
// the 8 bytes of an integer or a real, or a 4-byte length and the bytes of a
// text or blob (nothing more for a NULL or a column read on demand). A record
// never changes once written (a rewritten row gets a new one), so copies of the
// rows share the store.
struct RecordSet::Rows
{
    static constexpr size_t kChunkBytes = 64 * 1024;

    // chunkBytes 0 sizes each chunk to its record (a single row).
    explicit Rows(int columnCount, size_t chunkBytes = kChunkBytes)
        : columns(columnCount), chunkBytes(chunkBytes)
    {
    }
    // Copies the row index; the records stay shared, and new ones go to chunks of the copy's own.
    Rows(const Rows &other)
        : columns(other.columns), chunkBytes(other.chunkBytes), records(other.records), chunks(other.chunks),
          watch(other.watch)
    {
        if (watch)
            watch->ids.clear();
    }
    Rows &operator=(const Rows &) = delete;

    int count() const { return int(records.size()); }

    // Every cell of a row, in one pass over its record.
    void cells(int row, Cell *out) const
    {
        const char *at = records[size_t(row)];
        for (int c = 0; c < columns; ++c)
            at = decode(at, out[c]);
    }

    Cell cell(int row, int column) const
    {
        const char *at = records[size_t(row)];
        Cell cell;
        for (int c = 0;; ++c) {
            at = decode(at, cell);
            if (c == column)
                return cell;
        }
    }

    // Reads the cell at at and returns where the next one begins.
    static const char *decode(const char *at, Cell &cell)
    {
        cell.kind = Cell::Kind(*at++);
        cell.length = 0;
        cell.integer = 0;
        switch (cell.kind) {
        case Cell::Integer:
        case Cell::Real:
            std::memcpy(&cell.integer, at, sizeof cell.integer);
            return at + sizeof cell.integer;
        case Cell::Text:
        case Cell::Blob:
            std::memcpy(&cell.length, at, sizeof cell.length);
            at += sizeof cell.length;
            cell.bytes = at;
            return at + cell.length;
        default:
            return at;
        }
    }

    // Writes the record of cells (one per column) and returns it.
    const char *store(const Cell *cells)
    {
        size_t size = 0;
        for (int c = 0; c < columns; ++c)
            size += 1 + payload(cells[c]);
        if (size > room) {
            const size_t chunk = std::max(chunkBytes, size);
            chunks.push_back(std::make_shared_for_overwrite<char[]>(chunk));
            free = chunks.back().get();
            room = chunk;
        }
        char *record = free;
        char *at = record;
        for (int c = 0; c < columns; ++c) {
            const Cell &cell = cells[c];
            *at++ = char(cell.kind);
            if (cell.kind == Cell::Integer || cell.kind == Cell::Real) {
                std::memcpy(at, &cell.integer, sizeof cell.integer);
            } else if (cell.kind == Cell::Text || cell.kind == Cell::Blob) {
                std::memcpy(at, &cell.length, sizeof cell.length);
                if (cell.length > 0)
                    std::memcpy(at + sizeof cell.length, cell.bytes, size_t(cell.length));
            }
            at += payload(cell);
        }
        free = at;
        room -= size;
        return record;
    }

    static size_t payload(const Cell &cell)
    {
        switch (cell.kind) {
        case Cell::Integer:
        case Cell::Real:
            return sizeof cell.integer;
        case Cell::Text:
        case Cell::Blob:
            return sizeof cell.length + size_t(cell.length);
        default:
            return 0;
        }
    }

    // Whether a row has this ID (rows that read columns on demand only).
    bool holds(qint64 id)
    {
        std::vector<qint64> &ids = watch->ids;
        if (ids.size() != records.size()) {
            ids.clear();
            ids.reserve(records.size());
            for (int r = 0; r < count(); ++r)
                ids.push_back(cell(r, watch->idColumn).integer);
            std::sort(ids.begin(), ids.end());
        }
        return std::binary_search(ids.begin(), ids.end(), id);
    }

    const int columns;
    const size_t chunkBytes;
    std::vector<const char *> records; // by row
    std::vector<std::shared_ptr<char[]>> chunks;
    char *free = nullptr; // the unused end of the last chunk this store wrote
    size_t room = 0;
    std::vector<Cell> scratch; // one row's cells while it is read

    // For rows that leave columns in the bank: what keeps them showing what they read
    // when another writer changes a row they hold.
    struct Watch
    {
        QByteArray file;  // the bank's file
        QByteArray table; // the one table of the set
        int idColumn = -1;
        std::vector<std::pair<int, int>> columns; // each column read on demand: (in the set, in the table)
        // The old values of rows changed by others since the rows were read: a
        // one-row store by ID, holding the columns read on demand.
        QHash<qint64, std::shared_ptr<const Rows>> kept;
        std::vector<qint64> ids; // every row's ID, sorted; built when first asked
    };
    std::optional<Watch> watch;

    // Every live store with a watch.
    static std::vector<std::weak_ptr<Rows>> &watched()
    {
        static std::vector<std::weak_ptr<Rows>> rows;
        return rows;
    }
};

namespace {

// A value from a statement's column or a pre-update hook, read alike.
struct ColumnSource
{
    sqlite3_stmt *stmt;
    int column;
    int type() const { return sqlite3_column_type(stmt, column); }
    qint64 integer() const { return sqlite3_column_int64(stmt, column); }
    double real() const { return sqlite3_column_double(stmt, column); }
    const void *text() const { return sqlite3_column_text(stmt, column); }
    const void *blob() const { return sqlite3_column_blob(stmt, column); }
    int bytes() const { return sqlite3_column_bytes(stmt, column); }
};
struct ValueSource
{
    sqlite3_value *value;
    int type() const { return sqlite3_value_type(value); }
    qint64 integer() const { return sqlite3_value_int64(value); }
    double real() const { return sqlite3_value_double(value); }
    const void *text() const { return sqlite3_value_text(value); }
    const void *blob() const { return sqlite3_value_blob(value); }
    int bytes() const { return sqlite3_value_bytes(value); }
};

// Sets cell to the source's value; a text or blob keeps pointing into the source.
template <typename Source, typename Cell> void fill(Cell &cell, const Source &source)
{
    cell.length = 0;
    cell.integer = 0;
    const int type = source.type();
    switch (type) {
    case SQLITE_INTEGER:
        cell.kind = Cell::Integer;
        cell.integer = source.integer();
        break;
    case SQLITE_FLOAT:
        cell.kind = Cell::Real;
        cell.real = source.real();
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = type == SQLITE_TEXT;
        const void *data = text ? source.text() : source.blob();
        cell.kind = text ? Cell::Text : Cell::Blob;
        cell.length = source.bytes();
        cell.bytes = static_cast<const char *>(data);
        break;
    }
    default:
        cell.kind = Cell::Null;
        break;
    }
}

// Whether an update gives the column another value than it had.
bool changes(sqlite3 *db, int column)
{
    sqlite3_value *before = nullptr;
    sqlite3_value *after = nullptr;
    if (sqlite3_preupdate_old(db, column, &before) != SQLITE_OK ||
        sqlite3_preupdate_new(db, column, &after) != SQLITE_OK || !before || !after)
        return true;
    const int type = sqlite3_value_type(before);
    if (type != sqlite3_value_type(after))
        return true;
    switch (type) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(before) != sqlite3_value_int64(after);
    case SQLITE_FLOAT:
        return sqlite3_value_double(before) != sqlite3_value_double(after);
    default: {
        const void *a = sqlite3_value_blob(before);
        const int length = sqlite3_value_bytes(before);
        const void *b = sqlite3_value_blob(after);
        return length != sqlite3_value_bytes(after) || (length > 0 && std::memcmp(a, b, size_t(length)) != 0);
    }
    }
}

} // namespace

void RecordSet::watchWrites(sqlite3 *db)
{
    sqlite3_preupdate_hook(db, &RecordSet::beforeRowChange, nullptr);
}

void RecordSet::beforeRowChange(void *, sqlite3 *db, int op, const char *database, const char *table,
                                qint64 key, qint64)
{
    const std::vector<std::weak_ptr<Rows>> &watched = Rows::watched();
    if ((op != SQLITE_UPDATE && op != SQLITE_DELETE) || watched.empty() || qstrcmp(database, "main") != 0)
        return;
    const char *file = sqlite3_db_filename(db, "main");
    // Watches of sets gone since are dropped by newRows(), as new ones are made.
    for (const std::weak_ptr<Rows> &entry : watched) {
        const std::shared_ptr<Rows> rows = entry.lock();
        if (!rows)
            continue;
        Rows::Watch &watch = *rows->watch;
        if (qstricmp(watch.table.constData(), table) != 0 || qstrcmp(watch.file.constData(), file) != 0 ||
            watch.kept.contains(key))
            continue;
        if (op == SQLITE_UPDATE && std::none_of(watch.columns.begin(), watch.columns.end(),
                                                [db](const auto &c) { return changes(db, c.second); }))
            continue;
        if (!rows->holds(key))
            continue;
        std::vector<Cell> cells(size_t(rows->columns), Cell{Cell::Null, 0, {0}});
        bool read = true;
        for (const auto &[inSet, inTable] : watch.columns) {
            sqlite3_value *old = nullptr;
            read = read && sqlite3_preupdate_old(db, inTable, &old) == SQLITE_OK && old;
            if (read)
                fill(cells[size_t(inSet)], ValueSource{old});
        }
        if (!read)
            continue; // the set reads the row from the bank, as for a write by another program
        auto kept = std::make_shared<Rows>(rows->columns, 0);
        kept->records.push_back(kept->store(cells.data()));
        watch.kept.insert(key, std::move(kept));
    }
}

std::shared_ptr<RecordSet::Rows> RecordSet::newRows(const Rows *copyOf) const
{
    auto rows = copyOf ? std::make_shared<Rows>(*copyOf) : std::make_shared<Rows>(int(m_columns.size()));
    if (!copyOf && !m_onDemand.isEmpty()) {
        auto connection = m_connection.lock();
        Statement table;
        const QByteArray sql = (QLatin1String("SELECT * FROM ") + quoted(m_table)).toUtf8();
        if (connection &&
            sqlite3_prepare_v2(connection->db, sql.constData(), -1, &table.stmt, nullptr) == SQLITE_OK) {
            Rows::Watch watch;
            watch.file = sqlite3_db_filename(connection->db, "main");
            watch.table = m_table.toUtf8();
            watch.idColumn = m_idColumn;
            for (int c = 0; c < m_columns.size(); ++c) {
                for (int t = 0; m_onDemand[c] && t < sqlite3_column_count(table.stmt); ++t) {
                    if (m_originColumns[c].compare(QString::fromUtf8(sqlite3_column_name(table.stmt, t)),
                                                   Qt::CaseInsensitive) == 0)
                        watch.columns.emplace_back(c, t);
                }
            }
            rows->watch = std::move(watch);
        }
    }
    if (rows->watch) {
        std::erase_if(Rows::watched(), [](const std::weak_ptr<Rows> &gone) { return gone.expired(); });
        Rows::watched().push_back(rows);
    }
    return rows;
}

RecordSet RecordSet::fromStatement(const std::shared_ptr<Connection> &connection, sqlite3_stmt *stmt,
                                   QString *error)
{
    RecordSet set;
    set.m_connection = connection;
    const int columns = sqlite3_column_count(stmt);
    bool singleTable = columns > 0;
    for (int c = 0; c < columns; ++c) {
        set.m_columns.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
        const char *table = sqlite3_column_table_name(stmt, c);
        const char *origin = sqlite3_column_origin_name(stmt, c);
        set.m_originColumns.append(origin ? QString::fromUtf8(origin) : QString());
        if (!table) {
            singleTable = false;
        } else if (c == 0) {
            set.m_table = QString::fromUtf8(table);
        } else if (set.m_table.compare(QString::fromUtf8(table), Qt::CaseInsensitive) != 0) {
            singleTable = false;
        }
    }
    if (!singleTable)
        set.m_table.clear();
    if (!set.m_table.isEmpty()) {
        for (int c = 0; c < columns; ++c) {
            if (set.m_originColumns[c].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
                set.m_idColumn = c;
                break;
            }
        }
    }

    set.m_onDemand = set.onDemandColumns();
    const QList<bool> *onDemand = set.m_onDemand.isEmpty() ? nullptr : &set.m_onDemand;

    const std::shared_ptr<Rows> rows = set.newRows();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows->records.push_back(readRow(stmt, *rows, onDemand));
    if (rc != SQLITE_DONE) {
        *error = connection->failure();
        set.m_lastError = *error;
    }
    set.m_rowCount = rows->count();
    set.m_rows = rows;
    set.m_position = 0; // the first row, or the end of an empty set
    return set;
}

RecordSet RecordSet::sharing(const RecordSet &shape, std::shared_ptr<Rows> rows)
{
    RecordSet set = shape;
    set.m_rowCount = rows->count();
    set.m_rows = std::move(rows);
    set.m_position = 0;
    return set;
}

const char *RecordSet::readRow(sqlite3_stmt *stmt, Rows &rows, const QList<bool> *onDemand)
{
    rows.scratch.resize(size_t(rows.columns));
    for (int c = 0; c < rows.columns; ++c) {
        Cell &cell = rows.scratch[size_t(c)];
        cell.length = 0;
        cell.integer = 0;
        if (onDemand && onDemand->at(c)) {
            cell.kind = Cell::OnDemand;
            continue;
        }
        fill(cell, ColumnSource{stmt, c});
    }
    return rows.store(rows.scratch.data());
}

RecordSet::Rows &RecordSet::ownRows()
{
    if (m_rows.use_count() > 1)
        m_rows = newRows(m_rows.get());
    // Rows changed in place are no longer those of any earlier select.
    if (auto connection = m_connection.lock())
        std::erase_if(connection->recent,
                      [&](const Connection::Recent &r) { return r.rows.lock() == m_rows; });
    return *m_rows;
}

// After a write of its own: a set that was current stays so, its rows refreshed.
void RecordSet::keepCurrent(bool wasCurrent)
{
    if (wasCurrent)
        m_writesSeen = writesToReadTables();
}

quint64 RecordSet::writesToReadTables() const
{
    auto connection = m_connection.lock();
    return connection ? connection->writesTo(m_readTables) : 0;
}

bool RecordSet::unchangedSinceRead() const
{
    auto connection = m_connection.lock();
    if (!connection || !m_rows || m_dataVersion < 0)
        return false;
    return connection->writesTo(m_readTables) == m_writesSeen && connection->dataVersion() == m_dataVersion;
}

// Whether the ID column is the table's INTEGER PRIMARY KEY, so no two rows share an ID.
bool RecordSet::idIsRowid() const
{
    auto connection = m_connection.lock();
    if (!connection || m_idColumn < 0)
        return false;
    const char *declared = nullptr;
    int primaryKey = 0;
    const QByteArray table = m_table.toUtf8();
    const QByteArray column = m_originColumns[m_idColumn].toUtf8();
    if (sqlite3_table_column_metadata(connection->db, nullptr, table.constData(), column.constData(),
                                      &declared, nullptr, nullptr, &primaryKey, nullptr) != SQLITE_OK)
        return false;
    return primaryKey && declared && qstricmp(declared, "INTEGER") == 0;
}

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

bool RecordSet::anotherRecord(int row, const Rows &stored) const
{
    auto connection = m_connection.lock();
    if (!connection)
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
    if (anotherRecord(position, *row)) {
        m_lastError = QStringLiteral("The row now holds another record.");
        return Stored::Gone;
    }
    // Read again where it stands, an edit begun on the row stays.
    if (position != m_position || m_deletedHere)
        dropEdit();
    m_loadFailed = false;
    m_deletedHere = false;
    m_position = position;

    // The row as stored now, also what the set holds of it (key, numbers, marks), so
    // every column the set gives comes from this one read.
    std::vector<Cell> fresh(size_t(m_columns.size()));
    row->cells(0, fresh.data());
    std::vector<Cell> held(size_t(m_columns.size()));
    m_rows->cells(position, held.data());
    bool same = true;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_onDemand[c])
            fresh[size_t(c)] = held[size_t(c)]; // OnDemand: read from the row loaded below
        else
            same = same && cellValue(held[size_t(c)]) == cellValue(fresh[size_t(c)]);
    }
    if (!same || keptRow(id)) {
        Rows &rows = ownRows();
        if (!same)
            rows.records[size_t(position)] = rows.store(fresh.data());
        if (rows.watch)
            rows.watch->kept.remove(id);
    }
    m_loaded = std::move(row);
    m_loadedId = id;
    return Stored::Read;
}

void RecordSet::leaveOut(int position)
{
    if (position < 0 || position >= m_rowCount)
        return;
    dropEdit();
    Rows &rows = ownRows();
    rows.records.erase(rows.records.begin() + position);
    --m_rowCount;
    if (m_position > position)
        --m_position;
    else if (m_position == position)
        m_deletedHere = true; // its follower now stands at this index
}

std::shared_ptr<const RecordSet::Rows> RecordSet::keptRow(qint64 id) const
{
    return m_rows && m_rows->watch ? m_rows->watch->kept.value(id) : nullptr;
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
        held->records[size_t(r)] = held->store(cells.data());
    }
    m_rows = held;
    return true;
}

void RecordSet::moveToFirst(const QString &column, const QString &text)
{
    dropEdit();
    m_deletedHere = false;
    const int c = columnIndex(column);
    m_position = m_rowCount;
    if (c < 0 || m_rowCount == 0) {
        if (c < 0 && m_rowCount > 0)
            m_position = text.isEmpty() ? 0 : m_rowCount; // every row reads "" for an unknown column
        return;
    }
    // An ID of its one table is unique: the row it names is the first and only one.
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    const bool canonical = whole && QString::number(number) == text;
    if (canonical && c == m_idColumn && number >= 1 && number <= m_rowCount && idIsRowid()) {
        const Cell guess = m_rows->cell(int(number - 1), c);
        if (guess.kind == Cell::Integer && guess.integer == number) {
            m_position = int(number - 1);
            return;
        }
    }
    if (!m_onDemand.isEmpty() && m_onDemand[c]) {
        for (m_position = 0; m_position < m_rowCount && field(c) != text; ++m_position)
            m_loadFailed = false;
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    for (int r = 0; r < m_rowCount; ++r) {
        const Cell cell = m_rows->cell(r, c);
        bool same;
        switch (cell.kind) {
        case Cell::Integer:
            same = canonical && cell.integer == number;
            break;
        case Cell::Text:
            same = cell.length == utf8.size() &&
                   std::memcmp(cell.bytes, utf8.constData(), size_t(cell.length)) == 0;
            break;
        case Cell::Null:
            same = text.isEmpty();
            break;
        default:
            same = cellValue(cell).toString() == text;
            break;
        }
        if (same) {
            m_position = r;
            return;
        }
    }
}

bool RecordSet::anyFieldNotEmpty(const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return false;
    const Rows *rows = m_rows.get();
    RecordSet held; // a column read on demand: every row's, read at once
    if (!m_onDemand.isEmpty() && m_onDemand[c]) {
        held = *this;
        held.moveFirst();
        if (!held.holdOnDemandColumns({m_columns[c]}))
            return false;
        rows = held.m_rows.get();
    }
    for (int r = 0; r < m_rowCount; ++r) {
        const Cell cell = rows->cell(r, c);
        // A number always reads as its digits; a NULL, like an empty text or blob, as "".
        switch (cell.kind) {
        case Cell::Integer:
        case Cell::Real:
            return true;
        case Cell::Text:
        case Cell::Blob:
            if (cell.length > 0)
                return true;
            break;
        case Cell::Null:
        case Cell::OnDemand:
            break;
        }
    }
    return false;
}

void RecordSet::moveFirst()
{
    dropEdit();
    m_deletedHere = false;
    m_position = m_rowCount > 0 ? 0 : m_rowCount;
}

void RecordSet::moveNext()
{
    dropEdit();
    if (m_deletedHere) {
        // The follower of the deleted row already stands at this index.
        m_deletedHere = false;
        return;
    }
    if (m_position < m_rowCount)
        ++m_position;
}

void RecordSet::movePrevious()
{
    dropEdit();
    m_deletedHere = false;
    if (m_position >= 0)
        --m_position;
}

void RecordSet::moveLast()
{
    dropEdit();
    m_deletedHere = false;
    m_position = m_rowCount > 0 ? m_rowCount - 1 : m_rowCount;
}

int RecordSet::columnIndex(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

std::optional<RecordSet::Cell> RecordSet::cell(int column) const
{
    if (!hasCurrentRow() || column < 0 || column >= m_columns.size())
        return std::nullopt;
    const Cell cell = m_rows->cell(m_position, column);
    if (cell.kind != Cell::OnDemand)
        return cell;
    if (!loadCurrentRow())
        return std::nullopt;
    return m_loaded->cell(0, column);
}

QVariant RecordSet::cellValue(const Cell &cell) const
{
    switch (cell.kind) {
    case Cell::Integer:
        return QVariant(cell.integer);
    case Cell::Real:
        return QVariant(cell.real);
    case Cell::Text:
        return QVariant(QString::fromUtf8(cell.bytes, cell.length));
    case Cell::Blob:
        return QVariant(QByteArray(cell.bytes, cell.length));
    case Cell::Null:
    case Cell::OnDemand: // never handed out: its value is read first
        break;
    }
    return QVariant();
}

QString RecordSet::field(int column) const
{
    const std::optional<Cell> c = cell(column);
    if (!c)
        return QString();
    if (c->kind == Cell::Text)
        return QString::fromUtf8(c->bytes, c->length);
    if (c->kind == Cell::Null)
        return QString();
    return cellValue(*c).toString();
}

QVariant RecordSet::value(int column) const
{
    const std::optional<Cell> c = cell(column);
    return c ? cellValue(*c) : QVariant();
}

QString RecordSet::field(const QString &name) const
{
    return field(columnIndex(name));
}

QVariant RecordSet::value(const QString &name) const
{
    return value(columnIndex(name));
}

void RecordSet::dropEdit()
{
    m_editRow = -1;
    m_pending.clear();
    m_loadFailed = false;
}

bool RecordSet::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

bool RecordSet::edit()
{
    if (!hasCurrentRow())
        return fail(QStringLiteral("No current row to edit."));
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
    if (!edit())
        return false;
    for (auto &change : m_pending) {
        if (change.first == column) {
            change.second = value;
            return true;
        }
    }
    m_pending.append({column, value});
    return true;
}

bool RecordSet::update(Guard guard)
{
    m_changedByOthers = false;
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
        if (origin.isEmpty()) {
            dropEdit();
            return fail(QStringLiteral("Column %1 is not a table column.").arg(m_columns[change.first]));
        }
        assignments.append(quoted(origin) + QLatin1String(" = ?"));
    }
    QList<int> compared;
    QString conditions;
    if (guard == Guard::IfUnchanged) {
        for (int c = 0; c < m_columns.size(); ++c) {
            if (c == m_idColumn || m_originColumns[c].isEmpty())
                continue;
            compared.append(c);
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
    int index = 1;
    for (const auto &change : std::as_const(m_pending))
        bindValue(st.stmt, index++, change.second);
    bindValue(st.stmt, index++, value(m_idColumn));
    for (int c : std::as_const(compared))
        bindValue(st.stmt, index++, value(c));
    const int rc = sqlite3_step(st.stmt);
    dropEdit();
    if (rc != SQLITE_DONE)
        return fail(connection->failure());
    if (sqlite3_changes(connection->db) == 0) {
        Stored found = Stored::Gone;
        if (guard == Guard::IfUnchanged && readStoredRow(value(m_idColumn).toLongLong(), &found)) {
            m_changedByOthers = true;
            return fail(QStringLiteral("Another program changed it since it was shown."));
        }
        return found == Stored::Gone ? fail(QStringLiteral("The row no longer exists.")) : false;
    }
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
    const QVariant id = value(m_idColumn);
    Statement st;
    if (sqlite3_prepare_v2(connection->db, rowStatement().toUtf8().constData(), -1, &st.stmt, nullptr) !=
        SQLITE_OK)
        return fail(connection->failure());
    bindValue(st.stmt, 1, id);
    if (sqlite3_step(st.stmt) != SQLITE_ROW)
        return fail(QStringLiteral("The written row could not be read back."));
    Rows &rows = ownRows();
    if (m_onDemand.isEmpty()) {
        rows.records[size_t(row)] = readRow(st.stmt, rows);
        return true;
    }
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

bool RecordSet::deleteRecord()
{
    dropEdit();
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
    if (sqlite3_changes(connection->db) == 0)
        return fail(QStringLiteral("The row no longer exists."));
    Rows &rows = ownRows();
    rows.records.erase(rows.records.begin() + m_position);
    --m_rowCount;
    keepCurrent(current);
    m_deletedHere = true;
    return true;
}

} // namespace data
