#pragma once

#include <QRgb>
#include <QString>

// The table of contents' skins: for each name its backdrop, the label colours it
// gives when chosen in the combo and when the window opens, and the row colours
// of the two lists. The study window dresses itself by a table of its own.
namespace contents {

enum class LabelSet { White, Black, Gray, Mixed };

struct ContentsSkin
{
    const char *name;
    const char *picture; // catalogue name of Canvas1's backdrop
    LabelSet labelsOnChange;
    LabelSet labelsAtOpening;
    QRgb listRow;
    QRgb listSelectedRow;
    QRgb listText;
};

// The skin whose name equals name ignoring letter case (blanks count), or null.
const ContentsSkin *findContentsSkin(const QString &name);

// Canvas1's declared backdrop, which a name outside the table leaves in place.
inline constexpr char kLayoutBackdrop[] = "Tessarine11";

// The catalogue name of the backdrop the table of contents opens on when the
// settings row holds storedSkin.
QString openingBackdrop(const QString &storedSkin);

// Text colour of the lists' rows: dark grey, readable on the lists' own white,
// for a name outside the table.
QRgb listTextColor(const QString &name);

// The name as the settings row keeps it: without leading and trailing blanks.
QString storedSkinName(const QString &name);

} // namespace contents
