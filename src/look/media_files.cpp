#include "look/media_files.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace look {

QString mediaFolder(const QString &folder)
{
    return QDir(platform::Paths::programFolder()).filePath(folder);
}

QString mediaFile(const QString &folder, const QString &name)
{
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
