#pragma once

#include <QByteArray>
#include <QString>

namespace testing {

// Damages the pages of table in the bank file as a crash in mid-write or a
// faulty disk would: the b-tree header of the table's root page is overwritten
// with bytes no page holds, so every read of the table's rows meets SQLite's
// "database disk image is malformed". The file's change counter is moved on,
// so connections already open read the page anew. False, with a warning why,
// when the file cannot be damaged so.
[[nodiscard]] bool damageTablePages(const QString &bankFile, const QString &table);

// The SHA-256 of the file's bytes: a file written in any byte hashes otherwise.
QByteArray fileHash(const QString &file);

} // namespace testing
