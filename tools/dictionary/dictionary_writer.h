#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class TextEncoding;

// Writes spell-checker dictionaries: word lists by length and letter range,
// the encoding marker, and the SQLite archive that holds them. Used by the
// build's generator and by tests for small fixture dictionaries.
class DictionaryWriter
{
public:
    using Item = std::pair<QString, QByteArray>; // root item name, content

    // Every list the lookup can name (lengths 2 to 14 and 15plus, each with
    // the six range suffixes), each word once per list in the given order,
    // one a line. Words shorter than 2 characters or with characters the
    // encoding lacks are left out.
    static QList<Item> wordLists(const QStringList &words, const TextEncoding &encoding);

    // The item whose name tells the lists' encoding; its content is never read.
    static Item encodingMarker(const QString &internetName);

    // Writes the archive to path (replacing any file there); false with a
    // reason in error on failure.
    static bool writeArchive(const QString &path, const QList<Item> &items, QString *error = nullptr);
};
