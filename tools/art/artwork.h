#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace art {

// One picture of the catalogue as the generator makes it.
struct ArtPiece
{
    QString file; // exact file name in the resource folder
    QSize size;
    std::function<void(QPainter &, const QSizeF &)> draw;
    bool fineDetail = false; // icons and radio images: no grain, highest JPEG quality
};

std::vector<ArtPiece> artPieces();
QImage render(const ArtPiece &piece);

} // namespace art
