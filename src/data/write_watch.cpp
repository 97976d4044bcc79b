// The pre-update hook: what keeps live sets showing what they read when a row they
// hold is rewritten or deleted.

#include "data/record_set.h"

#include "data/connection.h"
#include "data/row_store.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {

// A value the pre-update hook hands over.
struct ValueSource
{
    // Wraps a value handed to the pre-update hook for Rows::fill; the pointer comes from
    // sqlite3_preupdate_old inside the hook call.
    sqlite3_value *value;
    int type() const { return sqlite3_value_type(value); }
    qint64 integer() const { return sqlite3_value_int64(value); }
    double real() const { return sqlite3_value_double(value); }
    const void *text() const { return sqlite3_value_text(value); }
    const void *blob() const { return sqlite3_value_blob(value); }
    int bytes() const { return sqlite3_value_bytes(value); }
};

// Whether an update gives the column another value than it had.
bool changes(sqlite3 *db, int column)
{
    sqlite3_value *before = nullptr;
    sqlite3_value *after = nullptr;
    // When either side cannot be read the column counts as changed, so the row is still
    // considered.
    if (sqlite3_preupdate_old(db, column, &before) != SQLITE_OK ||
        sqlite3_preupdate_new(db, column, &after) != SQLITE_OK || !before || !after)
        return true;
    const int type = sqlite3_value_type(before);
    // Differing storage types count as a change, e.g. integer 1 against text "1".
    if (type != sqlite3_value_type(after))
        return true;
    switch (type) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(before) != sqlite3_value_int64(after);
    case SQLITE_FLOAT:
        return sqlite3_value_double(before) != sqlite3_value_double(after);
    // Text and blobs are compared byte for byte through their blob form; two empty values are
    // equal.
    default: {
        const void *a = sqlite3_value_blob(before);
        const int length = sqlite3_value_bytes(before);
        const void *b = sqlite3_value_blob(after);
        return length != sqlite3_value_bytes(after) || (length > 0 && std::memcmp(a, b, size_t(length)) != 0);
    }
    }
}

} // namespace

// One process-wide list for every connection; weak pointers so a watch never keeps a set's rows
// alive.
std::vector<std::weak_ptr<RecordSet::Rows>> &RecordSet::Rows::watched()
{
    static std::vector<std::weak_ptr<Rows>> rows;
    return rows;
}

void RecordSet::watchWrites(sqlite3 *db)
{
    // No user data is passed; the hook finds its sets through Rows::watched().
    sqlite3_preupdate_hook(db, &RecordSet::beforeRowChange, nullptr);
}

void RecordSet::beforeRowChange(void *, sqlite3 *db, int op, const char *database, const char *table,
                                qint64 key, qint64)
{
    const std::vector<std::weak_ptr<Rows>> &watched = Rows::watched();
    // Inserts are ignored, as are writes to attached or temp schemas.
    if ((op != SQLITE_UPDATE && op != SQLITE_DELETE) || watched.empty() || qstrcmp(database, "main") != 0)
        return;
    const char *file = sqlite3_db_filename(db, "main");
    // Watches of sets gone since are dropped by newRows(), as new ones are made.
    for (const std::weak_ptr<Rows> &entry : watched) {
        const std::shared_ptr<Rows> rows = entry.lock();
        if (!rows)
            continue;
        Rows::Watch &watch = *rows->watch;
        // Sets of other tables or other bank files are skipped, and so is a row already kept: its
        // first old values stay, later rewrites do not replace them.
        if (qstricmp(watch.table.constData(), table) != 0 || qstrcmp(watch.file.constData(), file) != 0 ||
            watch.kept.contains(key))
            continue;
        // An update that changes none of the set's watched columns leaves the set as it is.
        if (op == SQLITE_UPDATE && std::none_of(watch.columns.begin(), watch.columns.end(),
                                                [db](const auto &c) { return changes(db, c.second); }))
            continue;
        if (!rows->holds(key))
            continue;
        // Every set column starts as NULL; only the watched columns are filled from the row's old
        // values.
        std::vector<Cell> cells(size_t(rows->columns), Cell{Cell::Null, 0, {0}});
        bool read = true;
        for (const auto &[inSet, inTable] : watch.columns) {
            sqlite3_value *old = nullptr;
            // Once one column cannot be read, the remaining ones are not tried and nothing is
            // kept.
            read = read && sqlite3_preupdate_old(db, inTable, &old) == SQLITE_OK && old;
            if (read)
                Rows::fill(cells[size_t(inSet)], ValueSource{old});
        }
        if (!read)
            continue; // the set reads the row from the bank, as for a write by another program
        // The old values become a one-row Rows, kept under the rowid.
        auto kept = std::make_shared<Rows>(rows->columns, 0);
        kept->records.push_back(kept->store(cells.data()));
        watch.kept.insert(key, std::move(kept));
    }
}

std::shared_ptr<RecordSet::Rows> RecordSet::newRows(const Rows *copyOf) const
{
    // A copy takes copyOf's rows as they are; only a fresh set with on-demand columns builds a
    // watch here.
    auto rows = copyOf ? std::make_shared<Rows>(*copyOf) : std::make_shared<Rows>(int(m_columns.size()));
    if (!copyOf && !m_onDemand.isEmpty()) {
        auto connection = m_connection.lock();
        Statement table;
        // The statement is only prepared, to learn the table's column names and positions.
        const QByteArray sql = (QLatin1String("SELECT * FROM ") + quoted(m_table)).toUtf8();
        if (connection &&
            sqlite3_prepare_v2(connection->db, sql.constData(), -1, &table.stmt, nullptr) == SQLITE_OK) {
            Rows::Watch watch;
            watch.file = sqlite3_db_filename(connection->db, "main");
            watch.table = m_table.toUtf8();
            watch.idColumn = m_idColumn;
            for (int c = 0; c < m_columns.size(); ++c) {
                // Only on-demand columns are watched, matched to table columns by origin name
                // without regard to letter case.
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
        // Entries of sets gone since are pruned as each new watched set is registered, so the list
        // grows only with live sets.
        std::erase_if(Rows::watched(), [](const std::weak_ptr<Rows> &gone) { return gone.expired(); });
        Rows::watched().push_back(rows);
    }
    return rows;
}

} // namespace data
