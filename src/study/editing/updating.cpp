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
// visit's chapter and returns to the same question by its number. Delete
// removes the shown question and numbers its chapter 1..N again.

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

void frmMain::cmdDelete_Action()
{
    if (refusedWhileNew(QStringLiteral("Nothing was deleted")))
        return;
    // With no question on screen there is nothing to delete or renumber. Yes deletes
    // the version the question was asked over: changed meanwhile, the student is told,
    // sees it as stored now and is asked again; deleted meanwhile, nothing is left to ask.
    while (standsOnShownQuestion() &&
           platform::dialogs().confirm(QStringLiteral("Do you really want to delete this question? "),
                                       platform::Dialogs::Default::No)) {
        if (deleteShownQuestion() != DeleteOutcome::Changed)
            break;
    }

    // Only a set with no question left asks for new ones: a question that could not
    // be read leaves the fields empty too.
    if (rs.recordCount() > 0)
        return;
    if (platform::dialogs().confirm(QStringLiteral("There are no questions in Chapter ") +
                                    m_visit.scope().chapter() +
                                    QStringLiteral(", would you like to add some?"))) {
        setText(u"txtChapter", m_visit.scope().chapter());
        press(u"cmdNew");
        if (QWidget *field = control(u"txtQuestion"))
            field->setFocus();
    } else {
        // The visit ends as every visit ends: its counters are kept as the last test.
        cmdExit_Action();
    }
}

frmMain::DeleteOutcome frmMain::deleteShownQuestion()
{
    const bool question = rs.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0;
    const qint64 id = rs.field(QStringLiteral("ID")).toLongLong();
    const int row = rs.position();

    // The delete, the renumbering of the question's own chapter and every row that
    // names the question (its saved sessions' rows, the last test) are one change:
    // after a crash all of it is there or none. A saved session's row leaves the
    // bank's numbers alone. Refused, the set and the screen stay as they were.
    QString error;
    data::Premise premise = study::shownQuestion(rs, QStringLiteral("nothing was deleted"));
    const bool deleted = data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            return question ? data::references::deleteQuestion(change, id, why)
                            : data::references::deleteSavedRow(change, id, why);
        },
        &error);
    if (!deleted && premise.broken()) {
        // The screen follows the bank: the question as stored now, or its set without
        // it (the look tells of a question deleted, in its own notice).
        if (!premise.gone())
            platform::dialogs().notice(afterHeldNotice(error));
        followBank();
        return premise.gone() ? DeleteOutcome::NotDeleted : DeleteOutcome::Changed;
    }
    if (!stored(deleted, QStringLiteral("The deletion of the question"), error))
        return DeleteOutcome::NotDeleted;
    m_visit.shown().deleted();
    rs.leaveOut({row});
    // The later questions move up one place, and their counted marks with them.
    markCountedQuestions(true);

    // The set read again shows the chapter's new numbers; refused (told), the set
    // keeps its rows without the deleted one.
    if (data::isAll(m_visit.scope().chapter()))
        replaceSet(data::statements::wholeBank());
    else
        replaceSet(data::statements::chapterSet(m_visit.scope().chapter()));
    // Back to the position shown before the delete: its follower, or the last question.
    showPlace(row);
    countWholeBank();
    forgetShownAnswer();
    frmContents::markersChanged();
    return DeleteOutcome::Deleted;
}
