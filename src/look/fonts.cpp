#include "study/frm_main.h"

#include "data/premise.h"
#include "data/settings_row.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/type_size.h"
#include "platform/write_notice.h"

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
    return size > 0 ? platform::clampTypeSize(size) : 0;
}

// A size text as the panel keeps it: a size outside the range becomes the nearest
// size in it, anything else stays as typed.
QString sizeInRange(const QString &sizeText)
{
    const int size = typeSizeOf(sizeText);
    return size > 0 && size != data::toInt32(data::val(sizeText)) ? QString::number(size) : sizeText;
}

// Writes columns of the settings row; a notice says what was not stored.
bool storeLook(frmMain &w, const QList<QPair<QString, QVariant>> &columns, const platform::Subject &what)
{
    QString error;
    return platform::stored(data::storeSettings(w.QVR1D, columns, data::Premise::notNeeded(), &error), what,
                            error);
}

QColor swatchColour(const frmMain &w)
{
    const auto *swatch = w.ctl<platform::ColorRect>(u"recTextColor");
    return swatch ? swatch->fillColor() : QColor(Qt::black);
}

qint64 swatchValue(const frmMain &w)
{
    return data::colorValue(swatchColour(w));
}

} // namespace

// A size outside the range, typed or stored, becomes the nearest size in it, in
// the size field too, so the panel shows and stores the size in force.
void frmMain::keepTypeSizeInRange()
{
    const QString typed = text(u"txtFontSize");
    if (const QString kept = sizeInRange(typed); kept != typed)
        setText(u"txtFontSize", kept);
}

// Typeface, size ("0" and non-numbers: the system's size) and colour of the six text fields.
void frmMain::applyTextLook()
{
    if (!m_textLook)
        return;
    const QString &face = m_textLook->face;
    const int size = typeSizeOf(m_textLook->size);
    const QColor &colour = m_textLook->colour;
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
    // Without a settings row (lost, or deleted by another program) the window keeps
    // the look it shows; opening, it takes a new bank's (the opening tells it).
    if (rs2.hasCurrentRow() || !m_textLook) {
        m_textLook = look::TextLook{data::settingOf(rs2, QStringLiteral("fontmain")),
                                    sizeInRange(data::settingOf(rs2, QStringLiteral("fontbold"))),
                                    data::colorFromValue(data::settingOf(rs2, QStringLiteral("backcolor")))};
        // The panel shows the look in force.
        if (auto *swatch = ctl<platform::ColorRect>(u"recTextColor"))
            swatch->setFillColor(m_textLook->colour);
        setText(u"txtFont", m_textLook->face);
        setText(u"txtFontSize", m_textLook->size);
    } else {
        keepTypeSizeInRange();
    }
    applyTextLook();
}

// What the student chose in the panel, once stored.
void frmMain::takeTextLookOfPanel()
{
    m_textLook = look::TextLook{text(u"txtFont"), text(u"txtFontSize"), swatchColour(*this)};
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
    // The face stays in the field when the bank refuses it, so "Ok" can store it later.
    storeLook(
        *this,
        {{QStringLiteral("fontmain"), text(u"txtFont")}, {QStringLiteral("fontbold"), text(u"txtFontSize")}},
        QStringLiteral("The typeface"));
}

bool frmMain::recTextColor_MouseDown(int, int)
{
    press(u"cmdColor");
    return false;
}

void frmMain::cmdColor_Action()
{
    const std::optional<QColor> chosen =
        platform::dialogs().pickColor(QColor(Qt::black), QStringLiteral("Choose a color"));
    auto *swatch = ctl<platform::ColorRect>(u"recTextColor");
    if (!chosen || !swatch)
        return;
    // The swatch keeps the choice when the bank refuses it, so "Ok" can store it later.
    swatch->setFillColor(*chosen);
    storeLook(*this, {{QStringLiteral("backcolor"), swatchValue(*this)}}, QStringLiteral("The text colour"));
}

void frmMain::cmdOk_Action()
{
    keepTypeSizeInRange();
    // A refused look leaves the panel open with what was chosen, to try again.
    if (!storeLook(*this,
                   {{QStringLiteral("fontmain"), text(u"txtFont")},
                    {QStringLiteral("fontbold"), text(u"txtFontSize")},
                    {QStringLiteral("backcolor"), swatchValue(*this)}},
                   platform::plural(QStringLiteral("The typeface, size and colour"))))
        return;
    setControlVisible(u"canFont", false);
    takeTextLookOfPanel();
    applyTextLook();
}

void frmMain::cmdDefaults_Action()
{
    // The panel shows the defaults only once they are stored.
    const QColor colour = data::colorFromValue(data::defaultSetting(QStringLiteral("backcolor")));
    if (!storeLook(*this,
                   {{QStringLiteral("backcolor"), data::colorValue(colour)},
                    {QStringLiteral("fontmain"), data::defaultSetting(QStringLiteral("fontmain"))},
                    {QStringLiteral("fontbold"), data::defaultSetting(QStringLiteral("fontbold"))},
                    {QStringLiteral("fontItal"), data::defaultSetting(QStringLiteral("fontItal"))}},
                   platform::plural(QStringLiteral("The default typeface, size and colour"))))
        return;
    if (auto *swatch = ctl<platform::ColorRect>(u"recTextColor"))
        swatch->setFillColor(colour);
    setText(u"txtFont", data::defaultSetting(QStringLiteral("fontmain")));
    setText(u"txtFontSize", data::defaultSetting(QStringLiteral("fontbold")));
    press(u"cmdOk");
}
