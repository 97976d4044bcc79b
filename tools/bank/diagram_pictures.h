#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The diagram sheets the bank ships, made to fit where the study window shows
// a question's picture: from the top left corner of its picture canvas to the
// window's right and bottom edges. The window shows a picture at its own size,
// so a larger sheet would be cut off there.
namespace bankgen {

inline constexpr QSize kPictureRoom{1273, 764};

// The sheet without its blank margins, scaled down (aspect kept, smoothly) to
// fit room; a sheet that fits is only trimmed, never enlarged.
QImage fitDiagram(const QImage &sheet, QSize room = kPictureRoom);

// Writes the fitted source to target as PNG, unless target already holds a
// picture that fits. False with error set when it cannot.
bool shipDiagram(const QString &source, const QString &target, QString *error);

} // namespace bankgen
