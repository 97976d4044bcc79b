#include "data/record_set.h"

#include "data/connection.h"
#include "data/row_store.h"
#include "data/values.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {

// A value of a statement's current row.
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
        const QByteArray text = textForBank(value.toString());
        sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        return;
    }
    }
}

RecordSet RecordSet::fromStatement(const std::shared_ptr<Connection> &connection, sqlite3_stmt *stmt,
                                   QString *error)
{
    RecordSet set;
    set.m_connection = connection;
    // The columns are taken after the first step: a statement kept prepared is prepared
    // again there when another program changed the schema since (SELECT * then gives
    // the columns of now).
    int rc = sqlite3_step(stmt);
    // Why the first step failed, taken before the columns are asked for (which would
    // leave the connection's message at "not an error").
    const QString firstFailure = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : connection->failure();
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
    if (onDemand)
        rows->printed = set.printedColumns();
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt))
        rows->records.push_back(readRow(stmt, *rows, onDemand));
    if (rc != SQLITE_DONE) {
        *error = firstFailure.isEmpty() ? connection->failure() : firstFailure;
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
        Rows::fill(cell, ColumnSource{stmt, c});
    }
    // The row's own text is hashed as it passes, also where the set leaves it in the
    // bank: a text or blob as read, anything else (left in the bank, a number) as
    // SQLite gives its text, so every read of a row gives the same print.
    quint64 print = 0;
    for (int c : rows.printed) {
        const Cell &cell = rows.scratch[size_t(c)];
        if (cell.kind == Cell::Text || cell.kind == Cell::Blob) {
            print = Rows::mix(print, cell.bytes, cell.length);
        } else if (cell.kind == Cell::Null) {
            print = Rows::mix(print, nullptr, 0);
        } else {
            const unsigned char *text = sqlite3_column_text(stmt, c);
            print = Rows::mix(print, text, text ? sqlite3_column_bytes(stmt, c) : 0);
        }
    }
    return rows.store(rows.scratch.data(), print);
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
    const QByteArray utf8 = textForBank(text);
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

void RecordSet::moveTo(int position)
{
    dropEdit();
    m_deletedHere = false;
    m_position = std::clamp(position, 0, m_rowCount);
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
        return QVariant(textFromBank(cell.bytes, cell.length));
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
        return textFromBank(c->bytes, c->length);
    if (c->kind == Cell::Null)
        return QString();
    // Text another program stored as a blob reads as text would.
    if (c->kind == Cell::Blob)
        return textFromBank(c->bytes, c->length);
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

} // namespace data
