#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace art {

struct SheetEntry
{
    QString label;
    QImage image;
};

// One overview picture: every entry scaled into a cell with its label beneath.
QImage contactSheet(const QVector<SheetEntry> &entries);

} // namespace art
