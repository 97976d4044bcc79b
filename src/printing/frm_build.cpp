/*
 * Runs the printing center window: frame() and declarations() give its shape and controls, and
 * handlers() names one member function for each declared control event. Event_Open fills the
 * title, colour swatches and typeface fields from the settings row, and printLook() and title()
 * pass those values to the printouts. The colour and typeface handlers write back through
 * storeSettings, which shows a notice when the bank refuses. m_quietFonts is raised while the code
 * itself adds rows to popFont, so popFont_Change stores a typeface only for a choice made in the
 * list.
 */
#include "printing/frm_build.h"

#include "app/database_guard.h"
#include "data/premise.h"
#include "data/settings_row.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "platform/write_notice.h"
#include "printing/build_controls.h"
#include "study/frm_main.h"

#include <QAbstractButton>

using namespace platform;

frmBuild::frmBuild() = default;
frmBuild::~frmBuild() = default;

STUDIARY_WINDOW(frmBuild);

FrameDecl frmBuild::frame() const
{
    return {.title = "Tessarine Printing Center",
            .width = 1280,
            .height = 479,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false,
            .backdrop = "gradient"};
}

QList<std::span<const ControlDecl>> frmBuild::declarations() const
{
    return {printing::buildControls()};
}

QList<HandlerEntry> frmBuild::handlers()
{
    // Each entry joins a control name from buildControls to an event its declaration lists with
    // on(): recTextColor declares "KeyDown MouseDown" and so has two entries, as does popFont with
    // "Open Change".
    return {
        STUDIARY_HANDLER(optNoAnswers_Action),     STUDIARY_HANDLER(optAnswers_Action),
        STUDIARY_HANDLER(optNotes_Action),         STUDIARY_HANDLER(optNotesAnswers_Action),
        STUDIARY_HANDLER(cmdAnswers_Action),       STUDIARY_HANDLER(cmdBuild_Action),
        STUDIARY_HANDLER(cmdAnswerSheet_Action),   STUDIARY_HANDLER(cmdCorrection_Action),
        STUDIARY_HANDLER(cmdExit_Action),          STUDIARY_HANDLER(cmdPrintPictures_Action),
        STUDIARY_HANDLER(cmCustomTest_Action),     STUDIARY_HANDLER(cmdCustomJeopardy_Action),
        STUDIARY_HANDLER(cmdGlossary_Action),      STUDIARY_HANDLER(cmdTermTest_Action),
        STUDIARY_HANDLER(cmdRanJep_Action),        STUDIARY_HANDLER(cmdFlash1_Action),
        STUDIARY_HANDLER(cmdFlash2_Action),        STUDIARY_HANDLER(cmdRead_Action),
        STUDIARY_HANDLER(optDefaultTitle_Action),  STUDIARY_HANDLER(optCustomTitle_Action),
        STUDIARY_HANDLER(recTitleColor_MouseDown), STUDIARY_HANDLER(recTextColor_KeyDown),
        STUDIARY_HANDLER(recTextColor_MouseDown),  STUDIARY_HANDLER(popFont_Open),
        STUDIARY_HANDLER(popFont_Change),          STUDIARY_HANDLER(cmdRestore_Action),
        STUDIARY_HANDLER(txtFontSize_LostFocus),   STUDIARY_HANDLER(cmdChange_Action),
        STUDIARY_HANDLER(cmdTitleColor_Action),    STUDIARY_HANDLER(cmdTextColor_Action),
    };
}

void frmBuild::completeControls()
{
    // The flag is up while the "Change Font" row goes in, so any Change that adding it raises
    // returns at once in popFont_Change and stores nothing.
    m_quietFonts = true;
    ctl<ComboBox>(u"popFont")->addRow(QStringLiteral("Change Font"));
    m_quietFonts = false;
    // A key pressed on the text colour swatch opens its picker, so it takes the focus.
    control(u"recTextColor")->setFocusPolicy(Qt::StrongFocus);
    show();
}

void frmBuild::Event_Open()
{
    // A bank another program holds keeps the window from opening; the study window goes on.
    frmMain *shown = nullptr;
    // When connectOrTell fails, the || skips the lookup of the study window; either failure closes
    // this window before any field is filled.
    if (!app::connectOrTell(QVR1D, QStringLiteral("The print window")) ||
        !(shown = platform::opened<frmMain>())) {
        closeWindow();
        return;
    }
    frmMain &study = *shown;
    const QString set = study.m_visit.scope().chapter();
    // A study scope on all chapters becomes the title "All Chapters"; any other scope gives its
    // chapter name unchanged.
    setText(u"txtTestTitle", data::isAll(set) ? QStringLiteral("All Chapters") : set);

    // Without a settings row the fields keep the defaults; nothing is written.
    rs = data::selectSettings(QVR1D);
    // Only the swatches need this split; the three typeface fields below read through settingOf
    // with rs whether or not it has a row.
    if (rs.hasCurrentRow()) {
        ctl<ColorRect>(u"recTitleColor")
            ->setFillColor(data::colorFromValue(rs.value(QStringLiteral("fontColor"))));
        ctl<ColorRect>(u"recTextColor")
            ->setFillColor(data::colorFromValue(rs.value(QStringLiteral("backcolor"))));
    } else {
        ctl<ColorRect>(u"recTitleColor")
            ->setFillColor(data::colorFromValue(data::defaultSetting(QStringLiteral("fontColor"))));
        ctl<ColorRect>(u"recTextColor")
            ->setFillColor(data::colorFromValue(data::defaultSetting(QStringLiteral("backcolor"))));
    }
    setText(u"txtFont", data::settingOf(rs, QStringLiteral("fontmain")));
    setText(u"txtFontSize", data::settingOf(rs, QStringLiteral("fontbold")));
    setText(u"txtPrintFont", data::settingOf(rs, QStringLiteral("fontItal")));
    setText(u"txtCount", data::format0(study.rs.recordCount()));
}

printing::PrintLook frmBuild::printLook() const
{
    // The body size comes from txtPrintFont, the field labelled Printer Font, not from
    // txtFontSize, labelled Screen Font Size; the answer grids then replace it with their own
    // size.
    return {.typeface = text(u"txtFont"),
            .bodySize = data::toInt32(data::val(text(u"txtPrintFont"))),
            .titleColor = ctl<ColorRect>(u"recTitleColor")->fillColor(),
            .textColor = ctl<ColorRect>(u"recTextColor")->fillColor()};
}

QString frmBuild::title() const
{
    return text(u"txtTestTitle");
}

// ---- The four test options and "Build Test " ----

void frmBuild::optNoAnswers_Action()
{
    // cmdBuild is declared disabled, so Build Test does nothing until one of these four options
    // has been pressed.
    setControlEnabled(u"cmdBuild", true);
}
void frmBuild::optAnswers_Action()
{
    setControlEnabled(u"cmdBuild", true);
}
void frmBuild::optNotes_Action()
{
    setControlEnabled(u"cmdBuild", true);
}
void frmBuild::optNotesAnswers_Action()
{
    setControlEnabled(u"cmdBuild", true);
}

void frmBuild::cmdBuild_Action()
{
    // A control that is missing or is not a button counts as not chosen; each checked option then
    // runs its printout in the order below.
    auto chosen = [this](QStringView option) {
        const auto *b = ctl<QAbstractButton>(option);
        return b && b->isChecked();
    };
    if (chosen(u"optNotes"))
        PrintNotesNoAnswers();
    if (chosen(u"optNotesAnswers"))
        PrintAnswersAndNotes();
    if (chosen(u"optAnswers"))
        PrintAnswers();
    if (chosen(u"optNoAnswers"))
        PrintQuestions();
}

void frmBuild::cmdExit_Action()
{
    frmMain &study = form<frmMain>();
    study.CallFonts();
    study.bringForward();
    closeWindow();
}

// ---- Titles And Typefaces ----

void frmBuild::optDefaultTitle_Action()
{
    // The default title is the chapter of m_visit.shown(), taken as it is, without the "All
    // Chapters" wording Event_Open gives an all-chapters scope.
    setText(u"txtTestTitle", form<frmMain>().m_visit.shown().chapter());
}

void frmBuild::optCustomTitle_Action()
{
    setText(u"txtTestTitle", QString());
    control(u"txtTestTitle")->setFocus();
}

bool frmBuild::recTitleColor_MouseDown(int, int)
{
    // The click is passed on as a press of the hidden cmdTitleColor button, the control whose
    // Action handler picks and stores the colour.
    press(u"cmdTitleColor");
    return false;
}

bool frmBuild::recTextColor_KeyDown(const QString &)
{
    press(u"cmdTextColor");
    return false;
}

bool frmBuild::recTextColor_MouseDown(int, int)
{
    press(u"cmdTextColor");
    return false;
}

bool frmBuild::storeSettings(const QList<QPair<QString, QVariant>> &columns, const platform::Subject &what)
{
    QString error;
    // Failure shows "<what> was not stored: <reason>" with the error that data::storeSettings
    // filled in; the result is returned unchanged, so a caller can stop early, as
    // cmdRestore_Action does.
    return platform::stored(data::storeSettings(QVR1D, columns, data::Premise::notNeeded(), &error), what,
                            error);
}

void frmBuild::chooseColor(QStringView swatch, const char *column, const QString &what)
{
    // The picker is offered black; a cancel gives no colour and leaves both the swatch and the
    // bank as they were.
    const std::optional<QColor> chosen =
        platform::dialogs().pickColor(QColor(Qt::black), QStringLiteral("Choose a color"));
    if (!chosen)
        return;
    auto *rect = ctl<ColorRect>(swatch);
    // The swatch takes the colour before the write, so after a refused write it shows a colour the
    // bank does not hold, and only the notice reports that.
    rect->setFillColor(*chosen);
    storeSettings({{QString::fromLatin1(column), data::colorValue(rect->fillColor())}}, what);
}

void frmBuild::cmdTitleColor_Action()
{
    chooseColor(u"recTitleColor", "fontColor", QStringLiteral("The title colour"));
}

void frmBuild::cmdTextColor_Action()
{
    chooseColor(u"recTextColor", "backcolor", QStringLiteral("The text colour"));
}

void frmBuild::popFont_Open()
{
    auto *faces = ctl<ComboBox>(u"popFont");
    m_quietFonts = true;
    for (const QString &face : platform::dialogs().typefaces())
        faces->addRow(face);
    m_quietFonts = false;
}

void frmBuild::popFont_Change()
{
    if (m_quietFonts)
        return;
    setText(u"txtFont", ctl<ComboBox>(u"popFont")->currentText());
    // A new typeface is stored together with the screen size from txtFontSize; the printer size in
    // txtPrintFont is stored only by Change and Defaults.
    storeSettings(
        {{QStringLiteral("fontmain"), text(u"txtFont")}, {QStringLiteral("fontbold"), text(u"txtFontSize")}},
        QStringLiteral("The typeface"));
}

void frmBuild::cmdChange_Action()
{
    // The three fields go to the bank exactly as typed; plural() makes a refusal read "The
    // typeface and sizes were not stored".
    storeSettings({{QStringLiteral("fontmain"), text(u"txtFont")},
                   {QStringLiteral("fontbold"), text(u"txtFontSize")},
                   {QStringLiteral("fontItal"), text(u"txtPrintFont")}},
                  platform::plural(QStringLiteral("The typeface and sizes")));
}

void frmBuild::cmdRestore_Action()
{
    // The fields show the defaults only once they are stored.
    if (!storeSettings({{QStringLiteral("fontmain"), data::defaultSetting(QStringLiteral("fontmain"))},
                        {QStringLiteral("fontbold"), data::defaultSetting(QStringLiteral("fontbold"))},
                        {QStringLiteral("fontItal"), data::defaultSetting(QStringLiteral("fontItal"))}},
                       platform::plural(QStringLiteral("The default typeface and sizes"))))
        return;
    setText(u"txtFont", data::defaultSetting(QStringLiteral("fontmain")));
    setText(u"txtFontSize", data::defaultSetting(QStringLiteral("fontbold")));
    setText(u"txtPrintFont", data::defaultSetting(QStringLiteral("fontItal")));
}

void frmBuild::txtFontSize_LostFocus() {}

bool printing::showPrintWindow()
{
    // Finds a print window that is already open and brings it forward; it opens none and returns
    // false when there is none.
    frmBuild *w = platform::opened<frmBuild>();
    if (!w)
        return false;
    w->bringForward();
    return true;
}
