#include "support/bare_window.h"

#include <QPainter>

namespace bench {

BareWindow::BareWindow(const QString &picture, QSize size, const QString &title) : m_picture(picture)
{
    if (!title.isEmpty())
        setWindowTitle(title);
    setFixedSize(size);
}

void BareWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace bench
