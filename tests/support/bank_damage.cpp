/*
 * Corrupts one table of a bank file and hashes files for the tests. damageTablePages reads the
 * table's root page and the page size through a Database connection that is closed before the file
 * is opened for raw writing, then overwrites that page's b-tree header and increments the change
 * counter. fileHash returns an empty array when the file cannot be read.
 */
#include "support/bank_damage.h"

#include "data/database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

namespace testing {

bool damageTablePages(const QString &bankFile, const QString &table)
{
    qint64 root = 0;
    qint64 pageSize = 0;
    {
        data::Database db;
        if (!db.open(bankFile)) {
            qWarning("cannot open %s: %s", qPrintable(bankFile), qPrintable(db.lastError()));
            return false;
        }
        root =
            db.select(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {table})
                .value(0)
                .toLongLong();
        pageSize = db.select(QStringLiteral("PRAGMA page_size")).value(0).toLongLong();
    }
    // A missing table yields 0 from toLongLong; 512 is SQLite's smallest page size.
    if (root < 1 || pageSize < 512) {
        qWarning("no root page of table %s in %s", qPrintable(table), qPrintable(bankFile));
        return false;
    }
    QFile file(bankFile);
    if (!file.open(QIODevice::ReadWrite)) {
        qWarning("cannot write %s: %s", qPrintable(bankFile), qPrintable(file.errorString()));
        return false;
    }
    // Page 1 begins with the 100 bytes of the file header; every other page with its b-tree header.
    const qint64 header = (root - 1) * pageSize + (root == 1 ? 100 : 0);
    // For example, root 3 with 4096-byte pages gives offset 8192; root 1 gives 100. Twelve bytes
    // cover even an interior page's header.
    bool written = file.seek(header) && file.write(QByteArray(12, '\xff')) == 12;
    // The file change counter (4 bytes, big-endian, at 24) tells open connections to read again.
    QByteArray counter(4, '\0');
    written = written && file.seek(24) && file.read(counter.data(), 4) == 4;
    // The unsigned increment wraps at 2^32 instead of overflowing.
    qToBigEndian<quint32>(qFromBigEndian<quint32>(counter.constData()) + 1, counter.data());
    written = written && file.seek(24) && file.write(counter) == 4 && file.flush();
    if (!written)
        qWarning("cannot damage %s: %s", qPrintable(bankFile), qPrintable(file.errorString()));
    return written;
}

QByteArray fileHash(const QString &file)
{
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result();
}

} // namespace testing
