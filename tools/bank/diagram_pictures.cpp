#include "bank/diagram_pictures.h"

#include <QFile>
#include <QImageReader>

namespace bankgen {

namespace {

// Lighter than this counts as paper.
constexpr int kPaper = 240;

bool blankRow(const QImage &grey, int y)
{
    const uchar *line = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x)
        if (line[x] < kPaper)
            return false;
    return true;
}

bool blankColumn(const QImage &grey, int x, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        if (grey.constScanLine(y)[x] < kPaper)
            return false;
    return true;
}

// The part of the sheet that holds ink, with a small paper border kept.
QRect inkedArea(const QImage &sheet)
{
    const QImage grey = sheet.convertToFormat(QImage::Format_Grayscale8);
    int top = 0, bottom = grey.height() - 1;
    while (top < bottom && blankRow(grey, top))
        ++top;
    while (bottom > top && blankRow(grey, bottom))
        --bottom;
    int left = 0, right = grey.width() - 1;
    while (left < right && blankColumn(grey, left, top, bottom))
        ++left;
    while (right > left && blankColumn(grey, right, top, bottom))
        --right;
    constexpr int border = 8;
    return QRect(QPoint(left, top), QPoint(right, bottom))
        .adjusted(-border, -border, border, border)
        .intersected(sheet.rect());
}

} // namespace

QImage fitDiagram(const QImage &sheet, QSize room)
{
    if (sheet.isNull())
        return sheet;
    const QImage inked = sheet.copy(inkedArea(sheet));
    if (inked.width() <= room.width() && inked.height() <= room.height())
        return inked;
    return inked.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool shipDiagram(const QString &source, const QString &target, QString *error)
{
    const QSize shipped = QImageReader(target).size();
    if (shipped.isValid() && shipped.width() <= kPictureRoom.width() &&
        shipped.height() <= kPictureRoom.height())
        return true;
    QImageReader reader(source);
    const QImage sheet = reader.read();
    if (sheet.isNull()) {
        *error = QStringLiteral("cannot read %1: %2").arg(source, reader.errorString());
        return false;
    }
    QFile::remove(target);
    if (!fitDiagram(sheet).save(target, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(target);
        return false;
    }
    return true;
}

} // namespace bankgen
