#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "platform/services.h"
#include "study/editing/question_columns.h"

// Update: the shown question's fields gathered for the visit, which writes them back
// into its row and stands the set on it again; here what it did is shown and told.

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
                                 QStringView button, SetAfterUpdate after, const data::Premise *also,
                                 bool keepsNotes)
{
    using Result = study::Updating::Result;
    study::UpdateRequest request;
    request.columns = questions::fieldRow(*this, moreColumns);
    request.answerTyped = text(u"txtAnswer");
    request.levelTyped = text(u"txtLevel");
    if (keepsNotes)
        request.notes = text(u"txtNotes");
    if (also)
        request.also = *also;
    request.after = after;
    QWidget *pressed = control(button);
    if (pressed)
        pressed->setCursor(Qt::WaitCursor);
    const study::Updating out = updateAsked(std::move(request));
    if (pressed)
        pressed->setCursor(Qt::ArrowCursor);
    if (keepsNotes && out.result != Result::Refused)
        showScope();

    switch (out.result) {
    case Result::Refused:
        refused(out.notice);
        return false;
    case Result::NoQuestion:
        platform::dialogs().notice(QStringLiteral("There is no stored question on screen to update."));
        return false;
    case Result::FieldWrong:
        return toldWrongField(out.field);
    default:
        break;
    }
    setText(u"lblB", out.number);
    if (out.result == Result::Gone) {
        platform::dialogs().notice(afterHeldNotice(study::ShownQuestion::updatedNoMore()));
        keepTypingAsNew(out.openChapter);
        return false;
    }
    // A refused write keeps everything typed on screen and Update offered again.
    if (!stored(out.result == Result::Updated, QStringLiteral("The question"), out.error))
        return false;
    // Its markers and answer are part of the table of contents' statistics.
    frmContents::markersChanged();
    // In the reloaded chapter the question may stand at another place.
    if (out.reloaded)
        showPlace(out.row);
    else
        UpdateDisplay();
    // Update off, >Next> shown again.
    showEditLook(out.look);
    return true;
}

bool frmMain::updateShownQuestion(SetAfterUpdate after, const data::Premise *also)
{
    return storeShownQuestion(kUpdateColumns, u"cmdSave2", after, also, true);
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
