#include "contents/return_label.h"

#include <QPainter>

void ReturnLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    QString shown = text();
    shown.replace(QChar(13), QChar(10));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, shown);
}
