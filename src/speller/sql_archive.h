#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TextEncoding;

// A folder tree stored in one file: an SQLite archive (table sqlar: name,
// mode, mtime, sz, data; data zlib-compressed when that was smaller). Opened
// read-only and read in full at once, so a truncated or damaged file fails
// to open instead of failing later, half way through a lookup.
class SqlArchive
{
public:
    // Null when the file is missing, is no archive, or any item is damaged.
    static std::unique_ptr<SqlArchive> open(const QString &path);
    // Starts reading the file on a thread of its own; the next open() of the
    // same path takes that result (waiting for it if need be).
    static void readAhead(const QString &path);

    // The items at the root of the tree, in stored order.
    int rootCount() const { return int(m_root.size()); }
    QString rootName(int index) const;
    bool contains(const QString &rootName) const { return m_index.contains(rootName); }

    // The content of a root file item; nothing for a missing item or a folder.
    std::optional<QByteArray> data(const QString &rootName) const;
    // The item read as text lines in the encoding; nothing as for data().
    std::optional<QStringList> readLines(const QString &rootName, const TextEncoding &encoding) const;

private:
    struct Item
    {
        QString name;
        bool isFolder = false;
        QByteArray data;
    };

    SqlArchive() = default;
    static std::unique_ptr<SqlArchive> read(const QString &path);

    QList<Item> m_root;
    QHash<QString, int> m_index;
};
