#include "data/row_store.h"

#include <algorithm>

namespace data {

RecordSet::Rows::Rows(const Rows &other)
    : columns(other.columns), chunkBytes(other.chunkBytes), records(other.records), chunks(other.chunks),
      printed(other.printed), watch(other.watch)
{
    if (watch)
        watch->ids.clear();
}

const char *RecordSet::Rows::store(const Cell *cells, quint64 print)
{
    size_t size = keepsPrints() ? sizeof print : 0;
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
    if (keepsPrints()) {
        std::memcpy(at, &print, sizeof print);
        at += sizeof print;
    }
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
    default:
        return 0;
    }
}

bool RecordSet::Rows::holds(qint64 id)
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

} // namespace data
