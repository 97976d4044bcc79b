#pragma once

#include <QColor>
#include <QString>

namespace look {

// The type of the study window's six text fields: the typeface ("System" or empty:
// the platform's own), the size as the settings row holds it ("0", negatives and
// non-numbers: the system's size) and the colour.
struct TextLook
{
    QString face, size;
    QColor colour;
};

} // namespace look
