/*
 * Grabs the widget's image and scans every pixel with qGray; an empty grab gives 255.
 */
#include "support/pixels.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

namespace testing {

int darkest(QWidget *w)
{
    const QImage image = w->grab().toImage();
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            least = std::min(least, qGray(image.pixel(x, y)));
    return least;
}

} // namespace testing
