#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace platform {
class ListBox;
}

// Draws a list box's cells through its window's two cell handlers: the
// background handler may paint the whole cell background (then Qt's selection
// is not drawn over it), and the text handler sets the pen in which the text
// is drawn, or draws the text itself.
class SkinListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // True when the handler has drawn the cell's text itself.
    using TextPaint = std::function<bool(QPainter &, int row, int column)>;

    SkinListDelegate(platform::ListBox *list, TextPaint textPaint);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    platform::ListBox *m_list;
    TextPaint m_textPaint;
};
