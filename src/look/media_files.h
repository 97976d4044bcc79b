#pragma once

#include <QPixmap>
#include <QString>

#include <memory>

// The question pictures and videos in the program folder's "Pictures" and "Video".
namespace look {

// The media folder by name ("Pictures", "Video") in the program folder, found
// whatever the letter case of its name on disk.
QString mediaFolder(const QString &folder);

// The file of a stored name in its media folder. Only the name's last part
// counts: the bank keeps bare file names, and a name with folders in it must
// not reach files elsewhere. Empty for an empty name.
QString mediaFile(const QString &folder, const QString &name);

// Reads a picture anew (a replaced file is seen); the content decides the
// format. A missing file or one that is no picture gives nullptr.
std::shared_ptr<const QPixmap> readPicture(const QString &path);

} // namespace look
