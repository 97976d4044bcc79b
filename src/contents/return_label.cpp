#include "contents/return_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

void ReturnLabel::setOneRowPerLine(bool on)
{
    m_oneRowPerLine = on;
    update();
}

// Plain and bold lines take rows of one height, so two labels side by side keep step.
static int rowHeight(const QFont &font)
{
    QFont other = font;
    other.setBold(!font.bold());
    return qMax(QFontMetrics(font).lineSpacing(), QFontMetrics(other).lineSpacing());
}

QStringList ReturnLabel::lines() const
{
    QStringList all = text().split(QChar(13));
    // The text ends with a return: no row follows it.
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

QStringList ReturnLabel::cutLines() const
{
    QStringList cut;
    if (!m_oneRowPerLine)
        return cut;
    const QFontMetrics metrics(font());
    const int width = contentsRect().width();
    for (const QString &line : lines())
        if (metrics.horizontalAdvance(line) > width)
            cut.append(line);
    return cut;
}

void ReturnLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    if (!m_oneRowPerLine) {
        QString shown = text();
        shown.replace(QChar(13), QChar(10));
        p.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, shown);
        return;
    }
    const QFontMetrics metrics(font());
    QRect row = contentsRect();
    row.setHeight(rowHeight(font()));
    for (const QString &line : lines()) {
        p.drawText(row, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                   metrics.elidedText(line, Qt::ElideRight, row.width()));
        row.translate(0, row.height());
    }
}

bool ReturnLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_oneRowPerLine) {
        // The whole line under the pointer, when its row shows it cut short.
        auto *help = static_cast<QHelpEvent *>(event);
        const QStringList all = lines();
        const int row = (help->pos().y() - contentsRect().top()) / rowHeight(font());
        const QString line = row >= 0 && row < all.size() ? all.at(row) : QString();
        if (cutLines().contains(line) && !line.isEmpty())
            QToolTip::showText(help->globalPos(), line, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
