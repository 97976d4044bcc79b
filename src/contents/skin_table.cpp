#include "contents/skin_table.h"

namespace contents {

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kDarkGrey = qRgb(80, 80, 80);
constexpr QRgb kSteel = qRgb(84, 123, 141);
constexpr QRgb kSilver = qRgb(182, 184, 186);

// Names never equal each other in any letter case, so the order of the rows
// decides nothing. "Bluff" and "Beach 2" dress their labels white when chosen
// too: black would vanish on their dark backdrops until the next opening.
constexpr ContentsSkin kSkins[] = {
    {"Sunset", "sunset", LabelSet::White, LabelSet::White, qRgb(127, 96, 84), qRgb(232, 136, 49), kWhite},
    {"Beach 1", "beach1", LabelSet::White, LabelSet::White, qRgb(81, 119, 158), kSteel, kWhite},
    {"Bluff", "Bluff", LabelSet::White, LabelSet::White, qRgb(108, 144, 159), kSteel, kWhite},
    {"Apple", "Apple2", LabelSet::Black, LabelSet::Black, qRgb(218, 218, 218), qRgb(148, 148, 148), kBlack},
    {"Tavisel Cherry", "Cherry", LabelSet::White, LabelSet::White, qRgb(235, 235, 235), qRgb(248, 247, 173),
     kDarkGrey},
    {"Beach 3", "Beach3", LabelSet::White, LabelSet::White, qRgb(133, 150, 168), kSteel, kWhite},
    {"Breakers", "breakers", LabelSet::Mixed, LabelSet::Mixed, qRgb(89, 114, 97), kSteel, kWhite},
    {"Beach 2", "Beach22", LabelSet::White, LabelSet::White, qRgb(110, 151, 183), qRgb(160, 165, 169),
     kWhite},
    {"Beach 4", "Beach4", LabelSet::Black, LabelSet::Black, qRgb(88, 126, 165), kSteel, kWhite},
    {"Dune", "Dune2", LabelSet::Black, LabelSet::Black, qRgb(214, 221, 233), kSilver, kBlack},
    {"Gray", "Gray", LabelSet::White, LabelSet::White, qRgb(154, 159, 163), kSilver, kWhite},
    {"White", "White", LabelSet::Black, LabelSet::Black, kWhite, kSilver, kDarkGrey},
    {"Tessarine 1", "Tessarine11", LabelSet::Gray, LabelSet::Gray, kWhite, kSilver, kDarkGrey},
    {"Fire", "Fire", LabelSet::White, LabelSet::White, qRgb(50, 50, 50), kSilver, kWhite},
    {"Tessarine 2", "TessarineNite", LabelSet::White, LabelSet::White, qRgb(60, 84, 108), kSilver, kWhite},
};

} // namespace

const ContentsSkin *findContentsSkin(const QString &name)
{
    for (const ContentsSkin &skin : kSkins)
        if (name.compare(QLatin1String(skin.name), Qt::CaseInsensitive) == 0)
            return &skin;
    return nullptr;
}

QString openingBackdrop(const QString &storedSkin)
{
    const ContentsSkin *skin = findContentsSkin(storedSkin);
    return QString::fromLatin1(skin ? skin->picture : kLayoutBackdrop);
}

QRgb listTextColor(const QString &name)
{
    // Without a skin no row background is painted and the list's own white shows:
    // white text would vanish on it.
    const ContentsSkin *skin = findContentsSkin(name);
    return skin ? skin->listText : kDarkGrey;
}

QString storedSkinName(const QString &name)
{
    qsizetype first = 0;
    qsizetype end = name.size();
    while (first < end && name.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && name.at(end - 1) == QLatin1Char(' '))
        --end;
    return name.mid(first, end - first);
}

} // namespace contents
