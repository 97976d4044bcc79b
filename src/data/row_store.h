#pragma once

// The rows of a RecordSet in memory; used only inside src/data.

#include "data/record_set.h"

#include <QByteArray>
#include <QHash>
#include <QHashFunctions>

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace data {

// The records of a set's rows, in order, kept in pages that copies share: a copy
// takes the list of pages, and a change copies the one page it touches while another
// index still shares it. So a set shared with another (the study window keeps the set
// it shows) takes a one-row write for the same price whatever its length, where a
// plain vector was copied whole, 800 KB of fresh memory at 100,000 rows.
class RecordIndex
{
public:
    static constexpr size_t kPageRows = 1024;

    size_t size() const { return m_size; }
    const char *operator[](size_t row) const { return (*m_pages[row / kPageRows])[row % kPageRows]; }
    // The row's record for replacing: its page is copied first while shared.
    const char *&operator[](size_t row) { return ownPage(row / kPageRows)[row % kPageRows]; }
    void push_back(const char *record);

    // A row's place, as a vector's begin() + row, for erase().
    struct Place
    {
        size_t row;
        Place operator+(int rows) const { return {row + size_t(rows)}; }
    };
    Place begin() const { return {0}; }
    // Removes the row; the later ones move up (their pages are copied while shared).
    void erase(Place place);
    // Removes these rows (ascending, each once, all below size()) in one pass: the pages
    // before the first of them stay as they are, shared or not; the rows after it fill
    // pages of their own.
    void leaveOut(const std::vector<size_t> &rows);
    // Keeps the first rows rows; it never lengthens the index.
    void resize(size_t rows);

    // The row entries copied so far because a page was shared, in this process.
    static quint64 entriesCopied();

private:
    using Page = std::vector<const char *>;
    Page &ownPage(size_t page);

    std::vector<std::shared_ptr<Page>> m_pages; // every page full but the last
    size_t m_size = 0;
};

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
    // Shares the row index and the records; new records go to chunks of the copy's own.
    Rows(const Rows &other);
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

    // Writes the record of cells (one per column) and returns it; in rows that keep
    // fingerprints, print goes after the cells.
    const char *store(const Cell *cells, quint64 print = 0);
    static size_t payload(const Cell &cell);

    // The fingerprint of a row's own text (the printed columns), kept after its record:
    // enough to tell whether the text is still the same without holding it.
    quint64 print(int row) const
    {
        const char *at = records[size_t(row)];
        Cell skipped;
        for (int c = 0; c < columns; ++c)
            at = decode(at, skipped);
        quint64 print;
        std::memcpy(&print, at, sizeof print);
        return print;
    }
    bool keepsPrints() const { return !printed.empty(); }
    // One more column's value in a fingerprint: its bytes as text (nullptr for NULL).
    static quint64 mix(quint64 print, const void *bytes, int length)
    {
        static const char none = 0;
        return qHashBits(bytes ? bytes : &none, bytes ? size_t(length) : 0,
                         size_t(print * 0x9E3779B97F4A7C15ULL + (bytes ? 2 : 1)));
    }

    // Sets cell to the source's value; a text or blob keeps pointing into the source.
    // A source is a statement's column or a value of the pre-update hook, read alike.
    template <typename Source> static void fill(Cell &cell, const Source &source)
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

    // Whether a row has this ID (rows that read columns on demand only).
    bool holds(qint64 id);

    const int columns;
    const size_t chunkBytes;
    RecordIndex records; // by row
    std::vector<std::shared_ptr<char[]>> chunks;
    char *free = nullptr; // the unused end of the last chunk this store wrote
    size_t room = 0;
    std::vector<Cell> scratch; // one row's cells while it is read
    // The columns whose text makes each row's fingerprint; none in rows that keep none.
    std::vector<int> printed;

    // For rows that leave columns in the bank: what keeps them showing what they read
    // when another writer changes a row they hold (write_watch.cpp).
    struct Watch
    {
        QByteArray file;  // the bank's file
        QByteArray table; // the one table of the set
        int idColumn = -1;
        std::vector<std::pair<int, int>> columns; // each column read on demand: (in the set, in the table)
        // The old values of rows changed by others since the rows were read: a
        // one-row store by ID, holding the columns read on demand.
        QHash<qint64, std::shared_ptr<const Rows>> kept;
        // Every row's ID, sorted; built when first asked. Copies share it: the IDs a set
        // holds change only when rows leave it, which shortens it.
        std::shared_ptr<const std::vector<qint64>> ids;
    };
    std::optional<Watch> watch;

    // Every live store with a watch.
    static std::vector<std::weak_ptr<Rows>> &watched();
};

} // namespace data
