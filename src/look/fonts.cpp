#include "study/frm_main.h"

#include "data/settings_row.h"
#include "data/values.h"
#include "look/type_size.h"
#include "platform/controls.h"
#include "platform/services.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace {

constexpr const char16_t *kTextFields[] = {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtNotes"};

// The size a size text asks for: 0 (the system's size) for "0", negatives and
// non-numbers, otherwise a size in the range printing takes too.
int typeSizeOf(const QString &sizeText)
{
    const int size = data::toInt32(data::val(sizeText));
    return size > 0 ? look::clampTypeSize(size) : 0;
}

} // namespace

// A size outside the range, typed or stored, becomes the nearest size in it, in
// the size field too, so the panel shows and stores the size in force.
void frmMain::keepTypeSizeInRange()
{
    const QString typed = text(u"txtFontSize");
    const int size = typeSizeOf(typed);
    if (size > 0 && size != data::toInt32(data::val(typed)))
        setText(u"txtFontSize", QString::number(size));
}

// Typeface, size ("0" and non-numbers: the system's size) and colour of the six text fields.
void frmMain::applyTextLook()
{
    const QString face = text(u"txtFont");
    const int size = typeSizeOf(text(u"txtFontSize"));
    const auto *swatch = ctl<platform::ColorRect>(u"recTextColor");
    const QColor colour = swatch ? swatch->fillColor() : QColor(Qt::black);
    // "System" is the platform's own typeface; sizes count in pixels, 0 being the system's.
    const QString family =
        face.isEmpty() || face == QLatin1String("System") ? QApplication::font().family() : face;
    for (const char16_t *name : kTextFields) {
        QWidget *field = control(name);
        if (!field)
            continue;
        QFont font = field->font();
        font.setFamily(family);
        font.setPixelSize(size > 0 ? size : platform::kSystemPixelSize);
        field->setFont(font);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, colour);
        field->setPalette(palette);
    }
}

void frmMain::CallFonts()
{
    rs2 = data::selectSettings(QVR1D);
    if (auto *swatch = ctl<platform::ColorRect>(u"recTextColor"))
        swatch->setFillColor(data::colorFromValue(rs2.value(QStringLiteral("backcolor"))));
    setText(u"txtFont", rs2.field(QStringLiteral("fontmain")));
    setText(u"txtFontSize", rs2.field(QStringLiteral("fontbold")));
    keepTypeSizeInRange();
    applyTextLook();
}

void frmMain::openFontPanel()
{
    setControlVisible(u"canFont", true);
    m_typefaceQuiet = true;
    setText(u"cmb2", QStringLiteral("Select A New Type Face"));
    m_typefaceQuiet = false;
}

bool frmMain::lblFont_MouseDown(int, int)
{
    openFontPanel();
    return false;
}

void frmMain::_ChangeType_Action()
{
    openFontPanel();
}

void frmMain::cmb2_Open()
{
    auto *faces = ctl<platform::ComboBox>(u"cmb2");
    if (!faces)
        return;
    m_typefaceQuiet = true;
    for (const QString &face : platform::dialogs().typefaces())
        faces->addRow(face);
    m_typefaceQuiet = false;
}

void frmMain::cmb2_Change()
{
    if (m_typefaceQuiet)
        return;
    setText(u"txtFont", text(u"cmb2"));
    keepTypeSizeInRange();
    rs2 = data::selectSettings(QVR1D);
    rs2.edit();
    rs2.setField(QStringLiteral("fontmain"), text(u"txtFont"));
    rs2.setField(QStringLiteral("fontbold"), text(u"txtFontSize"));
    rs2.update();
    QVR1D.commit();
}

bool frmMain::recTextColor_MouseDown(int, int)
{
    press(u"cmdColor");
    return false;
}

void frmMain::cmdColor_Action()
{
    rs2.edit();
    const std::optional<QColor> chosen =
        platform::dialogs().pickColor(QColor(Qt::black), QStringLiteral("Choose a color"));
    auto *swatch = ctl<platform::ColorRect>(u"recTextColor");
    if (!chosen || !swatch)
        return;
    swatch->setFillColor(*chosen);
    rs2.setField(QStringLiteral("backcolor"), data::colorValue(swatch->fillColor()));
    rs2.update();
    QVR1D.commit();
}

void frmMain::cmdOk_Action()
{
    setControlVisible(u"canFont", false);
    keepTypeSizeInRange();
    applyTextLook();
    rs2 = data::selectSettings(QVR1D);
    rs2.edit();
    rs2.setField(QStringLiteral("fontmain"), text(u"txtFont"));
    rs2.setField(QStringLiteral("fontbold"), text(u"txtFontSize"));
    if (const auto *swatch = ctl<platform::ColorRect>(u"recTextColor"))
        rs2.setField(QStringLiteral("backcolor"), data::colorValue(swatch->fillColor()));
    rs2.update();
    QVR1D.commit();
}

void frmMain::cmdDefaults_Action()
{
    rs2.edit();
    if (auto *swatch = ctl<platform::ColorRect>(u"recTextColor")) {
        swatch->setFillColor(QColor(Qt::black));
        rs2.setField(QStringLiteral("backcolor"), data::colorValue(swatch->fillColor()));
    }
    rs2.setField(QStringLiteral("fontmain"), QStringLiteral("System"));
    rs2.setField(QStringLiteral("fontbold"), QStringLiteral("0"));
    rs2.setField(QStringLiteral("fontItal"), QStringLiteral("10"));
    rs2.update();
    QVR1D.commit();
    setText(u"txtFont", QStringLiteral("System"));
    setText(u"txtFontSize", QStringLiteral("0"));
    press(u"cmdOk");
}
