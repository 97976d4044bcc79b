#include "study/frm_main.h"

#include "platform/controls.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

enum class LabelSet { White, Black, Mixed };

struct Skin
{
    const char *name;
    const char *window; // catalogue name of the window's backdrop
    const char *canvas; // catalogue name of Canvas1's backdrop
    LabelSet labels;
};

// Tried in this order; the first name equal to the visit's skin, ignoring case, wins.
// The study window's pictures differ from the table of contents' for the same name.
constexpr Skin kSkins[] = {
    {"Beach 1", "beach1", "beach1C", LabelSet::Mixed},
    {"Apple", "Apple2", "Apple2c", LabelSet::Black},
    {"Bluff", "Bluff", "Bluffc", LabelSet::White},
    {"White", "White", "Whitec", LabelSet::Black},
    {"Tavisel Cherry", "Cherry", "Cherryc", LabelSet::White},
    {"Tessarine 1", "Tessarine13", "Whitec", LabelSet::Black},
    {"Tessarine 2", "TessarineNite", "TessarineNitec", LabelSet::White},
    {"Beach 3", "Beach3", "Beach3c", LabelSet::White},
    {"Beach 4", "Beach4", "Beach4c", LabelSet::Black},
    {"Beach 2", "Beach22", "Beach22c", LabelSet::White},
    {"Dune", "Dune3", "Dune3c", LabelSet::Black},
    {"Breakers", "breakers", "BreakersC", LabelSet::Mixed},
    {"Gray", "Gray", "Grayc", LabelSet::White},
    {"Sunset", "sunset", "sunsetc", LabelSet::White},
    {"Fire", "Fire", "FireC", LabelSet::White},
};

// A label's colour in the mixed set; lblSpeak's depends on the skin.
enum class Mixed { White, Black, BySkin };

struct SkinLabel
{
    const char16_t *name;
    Mixed mixed;
};

// The labels every colour set paints, in the order they are painted.
constexpr SkinLabel kLabels[] = {
    {u"lblChapter", Mixed::White},
    {u"lblChapter1", Mixed::White},
    {u"lblChapter2", Mixed::White},
    {u"lblChapter3", Mixed::White},
    {u"lblLevel", Mixed::White},
    {u"lblCount", Mixed::White},
    {u"lblTCount", Mixed::White},
    {u"lblCount2", Mixed::White},
    {u"lblCorrect", Mixed::White},
    {u"lblIncorrect", Mixed::White},
    {u"lblScore", Mixed::White},
    {u"txtOption", Mixed::Black},
    {u"txtTimer2", Mixed::Black},
    {u"lblDate", Mixed::Black},
    {u"lbl2", Mixed::Black},
    {u"lblTessarine", Mixed::Black},
    {u"lblB", Mixed::Black},
    {u"lblState", Mixed::Black},
    {u"lblTime", Mixed::Black},
    {u"lblChapterName", Mixed::White},
    {u"lblQuestionCount", Mixed::Black},
    {u"lblDatabaseCount", Mixed::Black},
    {u"lblQuizwright", Mixed::White},
    {u"lblSpeak", Mixed::BySkin},
    {u"lblFont", Mixed::White},
    {u"txtSet", Mixed::Black},
    {u"sta11", Mixed::White},
    {u"sta12", Mixed::White},
    {u"lblX", Mixed::White},
    {u"lblSnoop", Mixed::White},
    {u"staChap", Mixed::White},
    {u"staQ", Mixed::Black},
    {u"staI", Mixed::White},
    {u"staC", Mixed::White},
    {u"staID", Mixed::White},
    {u"sta15", Mixed::White},
};

constexpr QRgb kWhite = 0xffffff;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x787d81; // RGB(120, 125, 129)

void setLabelColor(platform::Form &form, QStringView name, QRgb color)
{
    if (QWidget *label = form.control(name)) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(color));
        label->setPalette(pal);
    }
}

void setLabelColors(platform::Form &form, QRgb color)
{
    for (const SkinLabel &label : kLabels)
        setLabelColor(form, label.name, color);
}

} // namespace

void frmMain::GetColors()
{
    const QString skin = m_visit.scope().skin();
    for (const Skin &s : kSkins) {
        if (skin.compare(QLatin1String(s.name), Qt::CaseInsensitive) != 0)
            continue;
        setBackdrop(platform::picture(QString::fromLatin1(s.window)));
        if (auto *canvas = ctl<platform::Canvas>(u"Canvas1"))
            canvas->setBackdrop(platform::picture(QString::fromLatin1(s.canvas)));
        switch (s.labels) {
        case LabelSet::White:
            CallWhite();
            break;
        case LabelSet::Black:
            CallBlack();
            break;
        case LabelSet::Mixed:
            CallMixColors();
            break;
        }
        return;
    }
    // Any other name keeps the layout's backdrops. Their night sky is dark, and
    // the layout's black labels would vanish on it: they take the white that
    // "Tessarine 2" gives the same backdrop.
    CallWhite();
}

void frmMain::CallWhite()
{
    setLabelColors(*this, kWhite);
}

void frmMain::CallBlack()
{
    setLabelColors(*this, kBlack);
}

void frmMain::CallGray()
{
    setLabelColors(*this, kGrey);
}

void frmMain::CallMixColors()
{
    const bool beach1 = m_visit.scope().skin().compare(QLatin1String("Beach 1"), Qt::CaseInsensitive) == 0;
    for (const SkinLabel &label : kLabels) {
        const bool white = label.mixed == Mixed::White || (label.mixed == Mixed::BySkin && beach1);
        setLabelColor(*this, label.name, white ? kWhite : kBlack);
    }
}
