#include "study/editing/frm_teach.h"

#include "data/row_writes.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/window_classes.h"
#include "study/frm_main.h"
#include "study/set_rules.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

using namespace platform;

namespace {

// clang-format off
constexpr ControlDecl kControls[] = {
    //   name         kind             left  top width height parent       tab    caption, flags, events
    decl("GroupBox2", Kind::GroupBox,   141,  41, 418, 264)                .tab(0),
    decl("txtTeach",  Kind::EditField,  181,  69, 338, 204).in("GroupBox2").tab(0).flags(MultiLine | ScrollV),
    decl("GroupBox1", Kind::GroupBox,   141, 361, 418,  58)                .tab(1),
    decl("cmdRead",   Kind::PushButton, 167, 380,  76,  20).in("GroupBox1").tab(0).text("Read").on("Action"),
    decl("cmdPaste",  Kind::PushButton, 263, 379,  82,  22).in("GroupBox1").tab(1).text("Paste").on("Action"),
    decl("cmdSave",   Kind::PushButton, 367, 380,  69,  20).in("GroupBox1").tab(2).text("Save").on("Action"),
    decl("cmdCancel", Kind::PushButton, 462, 380,  71,  20).in("GroupBox1").tab(3).text("Cancel").flags(CancelButton).on("Action"),
};
// clang-format on

} // namespace

frmTeach::frmTeach() = default;

frmTeach::~frmTeach() = default;

STUDIARY_WINDOW(frmTeach);

FrameDecl frmTeach::frame() const
{
    return {.title = "Enter Teach Text",
            .width = 700,
            .height = 470,
            .resizable = false,
            .closeBox = true,
            .minimizeBox = true,
            .zoomBox = false,
            .backdrop = "Bluff_med"};
}

QList<std::span<const ControlDecl>> frmTeach::declarations() const
{
    return {kControls};
}

QList<HandlerEntry> frmTeach::handlers()
{
    return {STUDIARY_HANDLER(cmdRead_Action), STUDIARY_HANDLER(cmdPaste_Action),
            STUDIARY_HANDLER(cmdSave_Action), STUDIARY_HANDLER(cmdCancel_Action)};
}

void frmTeach::Event_Open()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
    show();
    if (QWidget *field = control(u"txtTeach"))
        field->setFocus();
}

void frmTeach::cmdRead_Action()
{
    speech().speak(text(u"txtTeach"), false);
}

void frmTeach::cmdPaste_Action()
{
    if (auto *field = ctl<QTextEdit>(u"txtTeach"))
        field->paste();
}

void frmTeach::rememberQuestion(const QString &table, const QString &id)
{
    m_table = table;
    m_id = id;
}

void frmTeach::cmdSave_Action()
{
    const QString teach = text(u"txtTeach");
    // On every refusal the dialog stays open with the text, so nothing typed is lost.
    frmMain *study = existing<frmMain>();
    if (!study) {
        dialogs().notice(QStringLiteral("The teach text was not stored: the study window was closed."));
        return;
    }
    if (study->refusedWhileNew(QStringLiteral("The teach text was not stored")))
        return;
    if (study->shownTable() == m_table && study->shownId() == m_id && study->standsOnShownQuestion()) {
        study->setControlVisible(u"cmdTeach2", !teach.isEmpty());
        study->setText(u"txtTeach", teach);
        study->setControlVisible(u"cmdSave2", true);
        study->setControlEnabled(u"cmdSave2", true);
        if (!study->updateShownQuestion())
            return;
    } else if (!storeInRemembered(*study, teach)) {
        return;
    }
    closeWindow();
}

bool frmTeach::storeInRemembered(frmMain &study, const QString &teach)
{
    data::RecordSet row =
        m_id.isEmpty() ? data::RecordSet() : study.QVR1D.select(study::sets::rowById(m_table, m_id));
    if (!row.hasCurrentRow()) {
        dialogs().notice(QStringLiteral("The teach text was not stored: the question it was written for no "
                                        "longer exists."));
        return false;
    }
    QString error;
    return study.stored(
        data::updateRow(study.QVR1D, row, {{QStringLiteral("Teach"), teach.trimmed()}}, &error),
        QStringLiteral("The teach text"), error);
}

void frmTeach::cmdCancel_Action()
{
    closeWindow();
}
