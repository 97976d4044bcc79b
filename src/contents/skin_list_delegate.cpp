#include "contents/skin_list_delegate.h"

#include "platform/controls.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

SkinListDelegate::SkinListDelegate(platform::ListBox *list, TextPaint textPaint)
    : QStyledItemDelegate(list), m_list(list), m_textPaint(std::move(textPaint))
{
}

void SkinListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    bool backgroundPainted = false;
    if (m_list->cellBackgroundPaint) {
        painter->save();
        backgroundPainted = m_list->cellBackgroundPaint(*painter, index.row(), index.column(), opt.rect);
        painter->restore();
    }
    if (!backgroundPainted)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const bool selected = opt.state & QStyle::State_Selected;
    QColor pen = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (m_textPaint) {
        painter->save();
        painter->translate(opt.rect.topLeft());
        painter->setPen(pen);
        const bool drawn = m_textPaint(*painter, index.row(), index.column());
        pen = painter->pen().color();
        painter->restore();
        if (drawn)
            return;
    }

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect inner = textRect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(pen);
    painter->drawText(inner, int(opt.displayAlignment),
                      opt.fontMetrics.elidedText(opt.text, opt.textElideMode, inner.width()));
    painter->restore();
}
