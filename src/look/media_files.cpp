/*
 * Finds media files in the program folder and reads pictures from them. mediaFile keeps only the
 * last part of a stored name and joins it to the folder mediaFolder finds; readPicture decodes the
 * resulting file.
 */
#include "look/media_files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace look {

QString mediaFolder(const QString &folder)
{
    // Copied from another system the folders may be "pictures" or "VIDEO": the
    // name on disk counts, whatever its letter case.
    const QDir program(platform::Paths::programFolder());
    // The exact name first, then the first folder whose name matches regardless of case, else the
    // exact name's path even if it does not exist.
    if (program.exists(folder))
        return program.filePath(folder);
    const QStringList folders = program.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &onDisk : folders)
        if (onDisk.compare(folder, Qt::CaseInsensitive) == 0)
            return program.filePath(onDisk);
    return program.filePath(folder);
}

QString mediaFile(const QString &folder, const QString &name)
{
    // "../x.jpg" and "sub/x.jpg" both give "x.jpg".
    const QString bare = QFileInfo(name).fileName();
    if (bare.isEmpty())
        return QString();
    return QDir(mediaFolder(folder)).filePath(bare);
}

std::shared_ptr<const QPixmap> readPicture(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<const QPixmap>(QPixmap::fromImage(image));
}

} // namespace look
