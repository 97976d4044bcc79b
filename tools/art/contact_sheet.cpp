#include "contact_sheet.h"

#include <QFont>
#include <QPainter>

namespace art {

QImage contactSheet(const QVector<SheetEntry> &entries)
{
    const int columns = 6;
    const QSize thumb(300, 184);
    const int labelHeight = 34, gap = 14;
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    QImage sheet(gap + columns * (thumb.width() + gap), gap + rows * (thumb.height() + labelHeight + gap),
                 QImage::Format_RGB32);
    sheet.fill(QColor(52, 54, 58));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    for (int i = 0; i < entries.size(); ++i) {
        const QRect cell(gap + (i % columns) * (thumb.width() + gap),
                         gap + (i / columns) * (thumb.height() + labelHeight + gap), thumb.width(),
                         thumb.height());
        p.fillRect(cell, QColor(70, 72, 78));
        const QImage &image = entries[i].image;
        // Small pictures are shown enlarged without smoothing so their pixels can be judged.
        const bool tiny = image.width() < 80;
        const QImage shown = tiny ? image.scaled(image.size() * std::min(cell.width() / image.width(),
                                                                         cell.height() / image.height()))
                                  : image.scaled(cell.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(cell.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        p.setPen(QColor(235, 235, 235));
        p.drawText(QRect(cell.left(), cell.bottom() + 2, cell.width(), labelHeight),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, entries[i].label);
    }
    return sheet;
}

} // namespace art
