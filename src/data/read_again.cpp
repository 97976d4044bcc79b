// Reading again only the rows of a set that changed: the rest of the set is kept as
// it is held, and the rows read again take their places.

#include "data/database.h"

#include "data/connection.h"
#include "data/row_store.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace data {

namespace {

// The IDs the change log named (sorted), asked of every row of a set of rows: a bit
// per ID over their range when that takes no more than a few bytes a row, else a
// search of the list.
class ChangedIds
{
public:
    ChangedIds(const std::vector<qint64> &sorted, size_t rows) : m_sorted(sorted)
    {
        if (sorted.empty())
            return;
        const quint64 span = quint64(sorted.back()) - quint64(sorted.front()) + 1;
        if (span == 0 || span > 32 * quint64(std::max(rows, sorted.size())))
            return;
        m_first = sorted.front();
        m_bits.assign(size_t(span), false);
        for (qint64 id : sorted)
            m_bits[size_t(quint64(id) - quint64(m_first))] = true;
    }
    bool contains(qint64 id) const
    {
        if (m_bits.empty())
            return std::binary_search(m_sorted.begin(), m_sorted.end(), id);
        const quint64 at = quint64(id) - quint64(m_first);
        return at < m_bits.size() && m_bits[size_t(at)];
    }

private:
    const std::vector<qint64> &m_sorted;
    qint64 m_first = 0;
    std::vector<bool> m_bits;
};

} // namespace

std::optional<RecordSet> Database::readAgain(const RecordSet &set, const std::vector<qint64> &ids,
                                             std::vector<int> *readRows, std::vector<int> *goneRows)
{
    if (!m_connection || !set.m_rows || set.m_table.isEmpty() || set.m_idColumn < 0)
        return std::nullopt;
    // The set's rows that hold a changed ID, in set order, without a text made on the way.
    const RecordSet::Rows &held = *set.m_rows;
    std::vector<int> rows;
    std::string inSet(1, '[');
    const ChangedIds changed(ids, size_t(held.count()));
    for (int r = 0; r < held.count(); ++r) {
        const RecordSet::Cell id = held.cell(r, set.m_idColumn);
        if (id.kind == RecordSet::Cell::Integer && changed.contains(id.integer)) {
            if (!rows.empty())
                inSet += ',';
            rows.push_back(r);
            char digits[24];
            inSet.append(digits, std::to_chars(digits, digits + sizeof digits, id.integer).ptr);
        }
    }
    inSet += ']';
    const qint64 dataVersion = m_connection->dataVersion();
    RecordSet read;
    if (!rows.empty()) {
        const QString table = quoted(set.m_table);
        read = select(Query(QStringLiteral("SELECT %1.* FROM json_each(?) AS InSet JOIN %1 ON %1.ID = "
                                           "InSet.value ORDER BY InSet.key")
                                .arg(table),
                            {QString::fromLatin1(inSet.data(), qsizetype(inSet.size()))}));
        if (!m_lastError.isEmpty())
            return read;
        if (read.m_columns != set.m_columns || read.m_onDemand != set.m_onDemand ||
            read.m_idColumn != set.m_idColumn || read.m_rows->printed != held.printed)
            return std::nullopt;
    }
    m_lastError.clear();

    RecordSet again = set;
    again.dropEdit();
    again.m_loaded.reset();
    again.m_loadedId = 0;
    again.m_loadFailed = false;
    again.m_deletedHere = false;
    again.m_changedByOthers = false;
    again.m_lastError.clear();
    std::vector<int> gone;
    if (!rows.empty()) {
        RecordSet::Rows &mine = again.ownRows();
        const RecordSet::Rows &now = *read.m_rows;
        // The records read stay in the chunks they were read into.
        mine.chunks.insert(mine.chunks.end(), now.chunks.begin(), now.chunks.end());
        int k = 0;
        for (int r : rows) {
            const qint64 id = held.cell(r, set.m_idColumn).integer;
            if (k < now.count() && now.cell(k, set.m_idColumn).integer == id) {
                mine.records[size_t(r)] = now.records[size_t(k++)];
                if (mine.watch)
                    mine.watch->kept.remove(id); // the row as stored now
            } else {
                gone.push_back(r);
            }
        }
    }
    again.m_position = 0;
    again.leaveOut(gone);
    again.m_position = 0;
    again.m_deletedHere = false;
    again.m_writesSeen = m_connection->writesTo(again.m_readTables);
    again.m_dataVersion = dataVersion;
    if (readRows)
        *readRows = std::move(rows);
    if (goneRows)
        *goneRows = std::move(gone);
    return again;
}

} // namespace data
