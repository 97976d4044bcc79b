#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

namespace bench {

// The floor of a window's cost: a plain window of a given size that draws one
// picture, decoded when the window is made (as the program decodes on a click).
class BareWindow : public QWidget
{
public:
    BareWindow(const QString &picture, QSize size, const QString &title = QString());

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap m_picture;
};

} // namespace bench
