#include "dictionary_writer.h"

#include "speller/diruz_ereziru.h"
#include "speller/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

QList<DictionaryWriter::Item> DictionaryWriter::wordLists(const QStringList &words,
                                                          const TextEncoding &encoding)
{
    QStringList lengthParts;
    for (int length = 2; length <= 15; ++length)
        lengthParts.append(DiruzEreziru::lengthPart(length));
    // One code from each range picks its suffix.
    const int rangeCodes[] = {'a', 'f', 'p'};

    QList<Item> items;
    QHash<QString, qsizetype> byName;
    for (const QString &part : lengthParts) {
        for (const char *end : {"start", "end"}) {
            for (int code : rangeCodes) {
                const QString name = part + (qstrcmp(end, "start") == 0 ? DiruzEreziru::startSuffix(code)
                                                                        : DiruzEreziru::endSuffix(code));
                byName.insert(name, items.size());
                items.append({name, QByteArray()});
            }
        }
    }

    for (const QString &word : words) {
        if (word.size() < 2 || encoding.convert(word) != word)
            continue;
        // Lists are chosen as the lookup chooses them: by the lower-cased word's code in the encoding.
        const QString lower = word.toLower();
        const QByteArray line = encoding.encode(word) + '\n';
        const QString part = DiruzEreziru::lengthPart(word.size());
        items[byName.value(part + DiruzEreziru::startSuffix(encoding.code(lower.front())))].second += line;
        items[byName.value(part + DiruzEreziru::endSuffix(encoding.code(lower.back())))].second += line;
    }
    return items;
}

DictionaryWriter::Item DictionaryWriter::encodingMarker(const QString &internetName)
{
    return {QStringLiteral("encoding=") + internetName, QByteArray()};
}

namespace {

bool exec(sqlite3 *db, const char *sql, QString *error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

} // namespace

bool DictionaryWriter::writeArchive(const QString &path, const QList<Item> &items, QString *error)
{
    // Written aside and renamed at the end, so an interrupted build never leaves a half archive.
    const QString partial = path + QStringLiteral(".partial");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(partial);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(partial.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    bool ok = exec(db,
                   "PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF;"
                   "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);"
                   "BEGIN;",
                   error);
    sqlite3_stmt *insert = nullptr;
    if (ok && sqlite3_prepare_v2(db, "INSERT INTO sqlar(name, mode, mtime, sz, data) VALUES(?, ?, 0, ?, ?)",
                                 -1, &insert, nullptr) != SQLITE_OK) {
        ok = false;
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    for (const Item &item : items) {
        if (!ok)
            break;
        // sqlar stores the bare zlib stream, only when it is smaller than the content.
        QByteArray stored = qCompress(item.second, 9).mid(4);
        if (stored.size() >= item.second.size())
            stored = item.second;
        const QByteArray name = item.first.toUtf8();
        sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, 0100644);
        sqlite3_bind_int64(insert, 3, item.second.size());
        sqlite3_bind_blob(insert, 4, stored.constData(), int(stored.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            ok = false;
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && exec(db, "COMMIT;", error);
    sqlite3_close(db);
    if (ok) {
        QFile::remove(path);
        ok = QFile::rename(partial, path);
        if (!ok && error)
            *error = QStringLiteral("cannot replace ") + path;
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}
