/*
 * Implements the teach-text dialog, built from a fixed control table inside a window that cannot
 * be resized. Its buttons read the text aloud, paste into it, store it or close it. The opener
 * calls rememberQuestion, which records the table and ID and reads the row's Teach value into
 * m_shown. That value is the premise for the later write. Save uses the study window's own update
 * when that window still shows the remembered question, and otherwise writes the row directly
 * through storeInRemembered.
 */
#include "study/editing/frm_teach.h"

#include "study/premises.h"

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

// Centres the dialog on the primary screen before showing it; with no primary screen it is shown
// where it already stands, and the text field then takes the focus.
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
    // Reads aloud what is in the field now, not what is stored.
    speech().speak(text(u"txtTeach"), false);
}

void frmTeach::cmdPaste_Action()
{
    // QTextEdit::paste inserts the clipboard at the cursor; if the field is missing, nothing
    // happens.
    if (auto *field = ctl<QTextEdit>(u"txtTeach"))
        field->paste();
}

namespace {

const QString kReplaceTeach =
    QStringLiteral("Another program changed this question's teach text since it was shown.  Replace the "
                   "stored teach text with what is on screen?");

} // namespace

void frmTeach::rememberQuestion(data::Database &db, const QString &table, const QString &id)
{
    m_table = table;
    m_id = id;
    // The premise is cleared first, so a dialog reopened for another question never keeps the
    // earlier question's teach text; an empty table or ID leaves it cleared.
    m_shown = data::Premise();
    if (table.isEmpty() || id.isEmpty())
        return;
    // A teach text that could not be read leaves no premise: the write then asks nothing
    // more than that the row is still there (Update's own premise).
    m_shown.read(
        db,
        data::Query(QStringLiteral("SELECT Teach FROM \"") + table + QStringLiteral("\" WHERE ID = ?"),
                    {id.toLongLong()}),
        [](const data::Premise::Rows &, const data::Premise::Rows &now) {
            // The message follows the rows read at write time: no row means the question was
            // deleted, otherwise its Teach value differs from what was read here.
            return now.isEmpty() ? QStringLiteral("Another program deleted this question meanwhile; "
                                                  "the teach text was not stored.")
                                 : QStringLiteral("Another program changed this question's teach text "
                                                  "since it was shown.");
        });
}

void frmTeach::cmdSave_Action()
{
    const QString teach = text(u"txtTeach");
    // On every refusal the dialog stays open with the text, so nothing typed is lost.
    frmMain *study = existing<frmMain>();
    // Each early return skips closeWindow, so every refusal keeps the dialog open.
    if (!study) {
        dialogs().notice(QStringLiteral("The teach text was not stored: the study window was closed."));
        return;
    }
    if (study->refusedWhileNew(QStringLiteral("The teach text was not stored")))
        return;
    // Only when the study window still shows this same table and ID does the text go through its
    // visit; the aids and buttons are refreshed before the write, which checks m_shown and returns
    // on refusal.
    if (study->shownTable() == m_table && study->shownId() == m_id && study->standsOnShownQuestion()) {
        study->m_visit.shown().takeTeach(teach);
        study->showAids();
        study->setControlVisible(u"cmdTeach2", study->m_visit.shown().aidButtons().teach);
        study->setControlVisible(u"cmdSave2", true);
        study->setControlEnabled(u"cmdSave2", true);
        if (!study->updateShownQuestion(frmMain::SetAfterUpdate::ChapterReloaded, &m_shown))
            return;
    } else if (!storeInRemembered(*study, teach)) {
        return;
    }
    closeWindow();
}

bool frmTeach::storeInRemembered(frmMain &study, const QString &teach)
{
    // An empty ID skips the query, and the empty set that results is reported below as a question
    // that no longer exists.
    data::RecordSet row =
        m_id.isEmpty() ? data::RecordSet() : study.QVR1D.select(study::sets::rowById(m_table, m_id));
    if (!row.hasCurrentRow()) {
        dialogs().notice(QStringLiteral("The teach text was not stored: the question it was written for no "
                                        "longer exists."));
        return false;
    }
    QString error;
    const QList<QPair<QString, QVariant>> values{{QStringLiteral("Teach"), teach.trimmed()}};
    bool ok = data::updateRow(study.QVR1D, row, values, m_shown, &error);
    // A failed premise on a row that is still there means another program changed Teach. After a
    // Yes, the write is tried again with only the row-still-there premise, so the on-screen text
    // replaces theirs. A deleted row is not asked about and goes straight to the report.
    if (!ok && m_shown.broken() && !m_shown.gone()) {
        if (!dialogs().confirm(kReplaceTeach, platform::Dialogs::Default::No))
            return false; // the dialog stays open with what was typed
        data::Premise there =
            study::rowStillThere(m_table, m_id.toLongLong(), QStringLiteral("it was not stored"));
        ok = data::updateRow(study.QVR1D, row, values, there, &error);
    }
    // stored reports the outcome, and its result decides whether Save closes the dialog.
    return study.stored(ok, QStringLiteral("The teach text"), error);
}

void frmTeach::cmdCancel_Action()
{
    closeWindow();
}
