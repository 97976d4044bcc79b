#pragma once

#include <QString>
#include <QStringList>

// Small dictionaries for the spell checker's tests, written by the same
// writer as the shipped one.
namespace speller_fixture {

// Writes an archive with the word lists of words in listEncoding and, unless
// marker is empty, the item "encoding=<marker>". Returns the file's path.
QString writeDictionary(const QString &path, const QStringList &words, const QString &marker = "macintosh",
                        const QString &listEncoding = "macintosh");

// The base dictionary's place in a program folder.
QString baseDictPath(const QString &programFolder);

void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);
// Appends line and a line end to the file from a process of its own (a shell), done when it returns.
void appendByAnotherProcess(const QString &path, const QString &line);

} // namespace speller_fixture
