/*
 * Keeps a record set's rows in memory in two layers: RecordIndex holds one record pointer per row
 * in pages of 1024 that copies share, and RecordSet::Rows writes each row's cells into a record in
 * chunks of bytes that copies share too. A change to the index goes through ownPage, which copies
 * a page only while another index still holds it, and counts the copied entries. Rows::store
 * encodes a row's cells into the last chunk, or into a new chunk when the row does not fit, and
 * returns the record that the index then keeps.
 */
#include "data/row_store.h"

#include <algorithm>
#include <atomic>

namespace data {

namespace {

// Process-wide total read by entriesCopied(); atomic, so additions from any thread sum without a
// race.
std::atomic<quint64> copiedEntries{0};

} // namespace

void RecordIndex::push_back(const char *record)
{
    // A row count that is a multiple of 1024 means the last page is full, or there is none yet;
    // the first page is left unreserved, so a short set stays small.
    if (m_size % kPageRows == 0) {
        m_pages.push_back(std::make_shared<Page>());
        // Past the first page the set is a long one: its pages fill up.
        if (m_pages.size() > 1)
            m_pages.back()->reserve(kPageRows);
    }
    // ownPage copies the last page first if a copy of this index still shares it.
    ownPage(m_pages.size() - 1).push_back(record);
    ++m_size;
}

void RecordIndex::erase(Place place)
{
    // A place past the end removes nothing and leaves the size as it was.
    if (place.row >= m_size)
        return;
    // Row 1500 starts at page 1, entry 476; each later page then gives its first entry to the end
    // of the page before it, which keeps every page but the last full.
    for (size_t page = place.row / kPageRows; page < m_pages.size(); ++page) {
        Page &rows = ownPage(page);
        const size_t from = page == place.row / kPageRows ? place.row % kPageRows : 0;
        rows.erase(rows.begin() + qsizetype(from));
        if (page + 1 < m_pages.size())
            rows.push_back(m_pages[page + 1]->front()); // the next page's first row moves up
    }
    // A last page whose only row moved up is dropped, so no empty page stays behind.
    if (m_pages.back()->empty())
        m_pages.pop_back();
    --m_size;
}

void RecordIndex::leaveOut(const std::vector<size_t> &rows)
{
    if (rows.empty())
        return;
    Q_ASSERT(rows.back() < m_size);
    // Pages before the first removed row are kept as they are, and size starts at their row count.
    const size_t firstPage = rows.front() / kPageRows;
    std::vector<std::shared_ptr<Page>> pages(m_pages.begin(), m_pages.begin() + qsizetype(firstPage));
    pages.reserve(m_pages.size());
    size_t size = firstPage * kPageRows;
    // The final row count, used to reserve each new page exactly: 3000 rows less rows {10, 2000}
    // leaves 2998, which fills pages reserved for 1024, 1024 and 950.
    const size_t left = m_size - rows.size();
    auto out = rows.begin();
    for (size_t page = firstPage; page < m_pages.size(); ++page) {
        const Page &from = *m_pages[page];
        for (size_t i = 0; i < from.size(); ++i) {
            // out walks the ascending rows in step with the copy, so each removed row is matched
            // once.
            if (out != rows.end() && *out == page * kPageRows + i) {
                ++out;
                continue;
            }
            if (size % kPageRows == 0) {
                pages.push_back(std::make_shared<Page>());
                pages.back()->reserve(std::min(kPageRows, left - size));
            }
            pages.back()->push_back(from[i]);
            ++size;
        }
    }
    // Every entry written to a new page counts as copied, whether or not its old page was shared.
    copiedEntries += size - firstPage * kPageRows;
    m_pages = std::move(pages);
    m_size = size;
}

void RecordIndex::resize(size_t rows)
{
    Q_ASSERT(rows <= m_size);
    // With assertions off, a longer count returns here without changing anything.
    if (rows >= m_size)
        return;
    // Rounds up: 1500 rows keep 2 pages and the last is cut to 476 entries; 2048 keep 2 full
    // pages; 0 keeps none.
    m_pages.resize((rows + kPageRows - 1) / kPageRows);
    if (rows % kPageRows != 0)
        ownPage(m_pages.size() - 1).resize(rows % kPageRows);
    m_size = rows;
}

RecordIndex::Page &RecordIndex::ownPage(size_t page)
{
    std::shared_ptr<Page> &shared = m_pages[page];
    // Another index holds this page, so it gets a copy of its own and the other keeps the old one
    // unchanged.
    if (shared.use_count() > 1) {
        copiedEntries += shared->size();
        shared = std::make_shared<Page>(*shared);
    }
    return *shared;
}

quint64 RecordIndex::entriesCopied()
{
    return copiedEntries;
}

// free and room are not copied and stay nullptr and 0, so the copy's first store opens a chunk of
// its own and never writes into one the original is still filling.
RecordSet::Rows::Rows(const Rows &other)
    : columns(other.columns), chunkBytes(other.chunkBytes), records(other.records), chunks(other.chunks),
      printed(other.printed), watch(other.watch)
{
}

const char *RecordSet::Rows::store(const Cell *cells, quint64 print)
{
    // Size of the whole record: an integer and the text "abc", with a fingerprint, take 8 + (1 +
    // 8) + (1 + 4 + 3) = 25 bytes.
    size_t size = keepsPrints() ? sizeof print : 0;
    for (int c = 0; c < columns; ++c)
        size += 1 + payload(cells[c]);
    // A record never spans two chunks; what is left of the old chunk stays unused.
    if (size > room) {
        // A record larger than chunkBytes gets a chunk of exactly its size, and so does every
        // record when chunkBytes is 0.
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
            // Nothing is copied for empty text, so cell.bytes is not read in that case.
            if (cell.length > 0)
                std::memcpy(at + sizeof cell.length, cell.bytes, size_t(cell.length));
        }
        at += payload(cell);
    }
    if (keepsPrints()) {
        std::memcpy(at, &print, sizeof print);
        at += sizeof print;
    }
    // The next record begins right after this one in the same chunk.
    free = at;
    room -= size;
    return record;
}

size_t RecordSet::Rows::payload(const Cell &cell)
{
    switch (cell.kind) {
    case Cell::Integer:
    case Cell::Real:
        return sizeof cell.integer;
    case Cell::Text:
    case Cell::Blob:
        return sizeof cell.length + size_t(cell.length);
    // A NULL or a column read on demand has only its kind byte.
    default:
        return 0;
    }
}

bool RecordSet::Rows::holds(qint64 id)
{
    // IDs change only when rows leave the set, so a list whose length differs from the rows is
    // stale and is built again.
    if (!watch->ids || watch->ids->size() != records.size()) {
        auto ids = std::make_shared<std::vector<qint64>>();
        ids->reserve(records.size());
        for (int r = 0; r < count(); ++r)
            ids->push_back(cell(r, watch->idColumn).integer);
        std::sort(ids->begin(), ids->end());
        watch->ids = std::move(ids);
    }
    // Sorted once, each ask is a binary search rather than a pass over every row.
    return std::binary_search(watch->ids->begin(), watch->ids->end(), id);
}

} // namespace data
