/*
 * Builds the files that the speller tests read: dictionary archives written through
 * DictionaryWriter, plain files, and appends made by a separate shell process. The writers create
 * missing parent folders first and stop the whole run with qFatal on failure, so no test runs
 * against a half-written fixture.
 */
#include "fixture.h"

#include "dictionary_writer.h"
#include "speller/diruz_ereziru.h"
#include "speller/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace speller_fixture {

QString writeDictionary(const QString &path, const QStringList &words, const QString &marker,
                        const QString &listEncoding)
{
    QList<DictionaryWriter::Item> items;
    // The marker goes ahead of the word lists, so it comes before them in the archive.
    if (!marker.isEmpty())
        items.append(DictionaryWriter::encodingMarker(marker));
    items += DictionaryWriter::wordLists(words, *TextEncoding::byName(listEncoding));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!DictionaryWriter::writeArchive(path, items, &error))
        qFatal("cannot write fixture dictionary %s: %s", qPrintable(path), qPrintable(error));
    return path;
}

QString baseDictPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(DiruzEreziru::kBaseDictFolder + '/' + DiruzEreziru::kBaseDictName);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

void appendByAnotherProcess(const QString &path, const QString &line)
{
    QProcess shell;
    // The line and the path reach the shell as $1 and $2, with "sh" as $0, so spaces or quotes in
    // them are not parsed by the shell. echo adds the line end.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$1\" >> \"$2\""),
                                            QStringLiteral("sh"), line, path});
    // -1 waits with no time limit, so the append is complete when this returns.
    if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        qFatal("cannot append to %s from another process", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace speller_fixture
