/*
 * Reads an SQLite archive into memory in full. One query walks the sqlar table in row order,
 * inflates each file item and keeps only the root items, indexed by name. An empty name, a damaged
 * item or a failed step makes open() return null rather than a partial archive. readAhead starts
 * the same read on its own thread; open() then collects that result, using it only when the path
 * matches and reading afresh otherwise.
 */
#include "speller/sql_archive.h"

#include "speller/text_encoding.h"

#include <sqlite3.h>

#include <future>

namespace {

// The largest inflated size accepted, 2^28 bytes, so a corrupt size field cannot make qUncompress
// allocate without bound.
constexpr qint64 kMaxItemSize = qint64(1) << 28;

// The POSIX file-type bits of mode mark a directory.
bool isFolderMode(qint64 mode)
{
    return (mode & 0170000) == 0040000;
}

// sqlar keeps the zlib stream without Qt's 4-byte size header.
std::optional<QByteArray> inflate(const QByteArray &stored, qint64 size)
{
    // Equal sizes mean the data was stored plain, as sqlar does when compressing did not make it
    // smaller.
    if (stored.size() == size)
        return stored;
    // Compressed data is never larger than its plain size, so a larger blob, or an item over the
    // limit, is treated as damaged.
    if (stored.size() > size || size > kMaxItemSize)
        return std::nullopt;
    // qUncompress expects the plain size as a 4-byte big-endian prefix; a size of 1000 gives the
    // bytes 00 00 03 E8.
    QByteArray framed(4, Qt::Uninitialized);
    framed[0] = char((size >> 24) & 0xFF);
    framed[1] = char((size >> 16) & 0xFF);
    framed[2] = char((size >> 8) & 0xFF);
    framed[3] = char(size & 0xFF);
    framed += stored;
    QByteArray plain = qUncompress(framed);
    // A size mismatch, which includes the empty result qUncompress gives on failure, counts as
    // damage.
    if (plain.size() != size)
        return std::nullopt;
    return plain;
}

struct ReadAhead
{
    QString path;
    std::future<std::unique_ptr<SqlArchive>> result;
};

// Used from the main thread only; the reading thread sees just its path.
ReadAhead &readAheadSlot()
{
    static ReadAhead slot;
    return slot;
}

} // namespace

void SqlArchive::readAhead(const QString &path)
{
    ReadAhead &slot = readAheadSlot();
    slot.path = path;
    // Replacing the future waits for any earlier unfinished read, because a future from std::async
    // blocks in its destructor.
    slot.result = std::async(std::launch::async, [path] { return read(path); });
}

std::unique_ptr<SqlArchive> SqlArchive::open(const QString &path)
{
    ReadAhead &slot = readAheadSlot();
    // A pending read is always collected, even when it was for another path, so the slot is left
    // empty; on a mismatch the path is read anew.
    if (slot.result.valid()) {
        auto result = slot.result.get();
        if (slot.path == path)
            return result;
    }
    return read(path);
}

std::unique_ptr<SqlArchive> SqlArchive::read(const QString &path)
{
    sqlite3 *db = nullptr;
    // The handle is closed even after a failed open, since SQLite may return one that must still
    // be freed.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqlArchive> archive(new SqlArchive);
    bool ok = false;
    sqlite3_stmt *stmt = nullptr;
    // ORDER BY rowid keeps the stored order, which rootName reports.
    if (sqlite3_prepare_v2(db, "SELECT name, mode, sz, data FROM sqlar ORDER BY rowid", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        ok = true;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            const QString name = QString::fromUtf8(text ? text : "");
            const qint64 mode = sqlite3_column_int64(stmt, 1);
            const qint64 size = sqlite3_column_int64(stmt, 2);
            const auto *blob = static_cast<const char *>(sqlite3_column_blob(stmt, 3));
            // A NULL blob gives empty data rather than a read through a null pointer.
            const QByteArray stored(blob, blob ? sqlite3_column_bytes(stmt, 3) : 0);
            if (name.isEmpty()) {
                ok = false;
                break;
            }
            Item item{name, isFolderMode(mode), {}};
            // A folder, or an item with a negative size, keeps empty data.
            if (!item.isFolder && size >= 0) {
                auto plain = inflate(stored, size);
                if (!plain) {
                    ok = false;
                    break;
                }
                item.data = *plain;
            }
            // Items inside folders are never read by name; only the root is kept.
            if (name.contains(QLatin1Char('/')))
                continue;
            // With duplicate names the first item answers lookups, but every item stays in m_root.
            if (!archive->m_index.contains(name))
                archive->m_index.insert(name, int(archive->m_root.size()));
            archive->m_root.append(item);
        }
        // A step that ends in an error rather than SQLITE_DONE fails the whole open.
        if (rc != SQLITE_DONE)
            ok = false;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (!ok)
        return nullptr;
    return archive;
}

QString SqlArchive::rootName(int index) const
{
    return index >= 0 && index < m_root.size() ? m_root[index].name : QString();
}

std::optional<QByteArray> SqlArchive::data(const QString &rootName) const
{
    const auto it = m_index.constFind(rootName);
    // A folder has no content, so it answers exactly as a missing item does.
    if (it == m_index.constEnd() || m_root[*it].isFolder)
        return std::nullopt;
    return m_root[*it].data;
}

std::optional<QStringList> SqlArchive::readLines(const QString &rootName, const TextEncoding &encoding) const
{
    auto bytes = data(rootName);
    if (!bytes)
        return std::nullopt;
    return encoding.decodeLines(*bytes);
}
