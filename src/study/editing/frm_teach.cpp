#include "study/editing/frm_teach.h"

#include "data/row_writes.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "study/frm_main.h"
#include "study/set_rules.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

using namespace platform;

namespace {

constexpr ControlDecl kControls[] = {
    {.name = "GroupBox2",
     .kind = Kind::GroupBox,
     .left = 141,
     .top = 41,
     .width = 418,
     .height = 264,
     .tab = 0},
    {.name = "txtTeach",
     .kind = Kind::EditField,
     .left = 181,
     .top = 69,
     .width = 338,
     .height = 204,
     .parent = "GroupBox2",
     .tab = 0,
     .flags = MultiLine | ScrollV},
    {.name = "GroupBox1",
     .kind = Kind::GroupBox,
     .left = 141,
     .top = 361,
     .width = 418,
     .height = 58,
     .tab = 1},
    {.name = "cmdRead",
     .kind = Kind::PushButton,
     .left = 167,
     .top = 380,
     .width = 76,
     .height = 20,
     .parent = "GroupBox1",
     .tab = 0,
     .text = "Read",
     .events = "Action"},
    {.name = "cmdPaste",
     .kind = Kind::PushButton,
     .left = 263,
     .top = 379,
     .width = 82,
     .height = 22,
     .parent = "GroupBox1",
     .tab = 1,
     .text = "Paste",
     .events = "Action"},
    {.name = "cmdSave",
     .kind = Kind::PushButton,
     .left = 367,
     .top = 380,
     .width = 69,
     .height = 20,
     .parent = "GroupBox1",
     .tab = 2,
     .text = "Save",
     .events = "Action"},
    {.name = "cmdCancel",
     .kind = Kind::PushButton,
     .left = 462,
     .top = 380,
     .width = 71,
     .height = 20,
     .parent = "GroupBox1",
     .tab = 3,
     .text = "Cancel",
     .flags = CancelButton,
     .events = "Action"},
};

} // namespace

frmTeach::frmTeach() = default;

frmTeach::~frmTeach() = default;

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
