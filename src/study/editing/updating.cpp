#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "study/editing/question_columns.h"
#include "study/premises.h"

// Update: writes the shown question's fields back into its row, reloads the
// visit's chapter and returns to the same question by its number.

namespace {

using questions::FieldColumn;

// Columns Update writes after the question columns: the teach text, the counted
// mark and the picture as the visit holds them, the level from its field.
constexpr FieldColumn kUpdateColumns[] = {
    {"Teach", nullptr},
    {"XX", nullptr},
    {"Picture", nullptr},
    {"FF", u"txtLevel"},
};

// The font panel's older Update writes the marker in place of teach text,
// counted mark, picture and level.
constexpr FieldColumn kOlderUpdateColumns[] = {
    {"Remember", u"txtRemember"},
};

} // namespace

bool frmMain::storeShownQuestion(std::span<const std::pair<const char *, const char16_t *>> moreColumns,
                                 QStringView button, SetAfterUpdate after, const data::Premise *also)
{
    // While a new question is typed, rs still stands on the question shown
    // before: writing the new fields there would overwrite that question. Save
    // stores the new one, also when the question typed over is gone.
    if (refused(m_visit.shown().refusal(study::Road::Update, QStringLiteral("The question was not updated"))))
        return false;
    if (!standsOnShownQuestion()) {
        platform::dialogs().notice(QStringLiteral("There is no stored question on screen to update."));
        return false;
    }
    if (!questionFieldsValid(true))
        return false;
    setText(u"lblB", data::format0(data::toInt32(data::val(text(u"txtQNUM")))));

    QList<QPair<QString, QString>> values = questions::fieldRow(*this, moreColumns);
    // The counted mark is the window's own; lblX only shows it. The teach text and the
    // picture are the shown question's, as copied, typed or chosen since.
    const study::QuestionAids &aids = m_visit.shown().aids();
    for (auto &[column, value] : values) {
        if (column == QLatin1String("XX"))
            value = markToStore();
        else if (column == QLatin1String("Teach"))
            value = aids.teach.trimmed();
        else if (column == QLatin1String("Picture"))
            value = aids.picture.trimmed();
    }
    QString error;
    const bool written = writeRow(rs, values, &error, also);
    if (!written && rs.lastError() == QLatin1String("The row no longer exists.") && storedEditPending()) {
        // Another program deleted it since the look before this road: nothing is left
        // to update, and the typing becomes a new question that Save can store.
        platform::dialogs().notice(afterHeldNotice(study::ShownQuestion::updatedNoMore()));
        const QString chapter = text(u"txtChapter").trimmed();
        const data::RowCount listed = QVR1D.count(data::statements::chapterNamed(chapter));
        keepTypingAsNew(chapter.isEmpty() || (QVR1D.lastError().isEmpty() && listed.recordCount() == 0));
        return false;
    }
    // A refused write keeps everything typed on screen and Update offered again.
    if (!stored(written, QStringLiteral("The question"), error))
        return false;
    // Its markers and answer are part of the table of contents' statistics.
    frmContents::markersChanged();

    // Back to the written row itself, by table and ID: numbers can repeat, and a
    // question from outside the visit's chapter (a search hit, a saved session)
    // is not in the reloaded chapter at all; then the set it was shown in stays.
    const QString table = rs.table();
    const QString id = rs.field(QStringLiteral("ID"));
    QWidget *pressed = control(button);
    if (pressed)
        pressed->setCursor(Qt::WaitCursor);
    bool reloaded = false;
    if (after == SetAfterUpdate::ChapterReloaded) {
        data::RecordSet chapter = QVR1D.select(data::statements::chapterOrAll(m_visit.scope().chapter()));
        if (chapter.table() == table) {
            chapter.moveFirst();
            while (!chapter.atEnd() && chapter.field(QStringLiteral("ID")) != id)
                chapter.moveNext();
            if (!chapter.atEnd()) {
                rs = std::move(chapter);
                reloaded = true;
            }
        }
    }
    // In the reloaded chapter the question may stand at another place.
    if (reloaded)
        showPlace(rs.position());
    else
        UpdateDisplay();
    if (pressed)
        pressed->setCursor(Qt::ArrowCursor);

    // Update off, >Next> shown again.
    UnlockStuff();
    return true;
}

bool frmMain::updateShownQuestion(SetAfterUpdate after, const data::Premise *also)
{
    if (refused(m_visit.shown().refusal(study::Road::Update, QStringLiteral("The question was not updated"))))
        return false;
    m_visit.scope().keepNotes(text(u"txtNotes"));
    showScope();
    return storeShownQuestion(kUpdateColumns, u"cmdSave2", after, also);
}

void frmMain::cmdSave2_Action()
{
    updateShownQuestion();
}

void frmMain::cmdUpdate_Action()
{
    storeShownQuestion(kOlderUpdateColumns, u"cmdUpdate");
}

void frmMain::cmdUpdateDatabase_Action()
{
    if (updateShownQuestion())
        press(u"cmdLast");
}
