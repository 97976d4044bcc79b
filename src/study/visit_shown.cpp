#include "study/visit_shown.h"

namespace study {

namespace {

// What lblState shows of each edit state.
constexpr const char *kLabels[] = {"Locked", "Unlocked", "New"};

const QString kNoUnlockAll =
    QStringLiteral("You can not unlock the questions when displaying all the questions in the database.  "
                   "Please select a single chapter to edit add or delete questions.");

} // namespace

QString ShownQuestion::label() const
{
    return QLatin1String(kLabels[int(m_state)]);
}

QString ShownQuestion::chapter() const
{
    return m_id.isEmpty() ? QString() : m_version.field(QStringLiteral("Chapter"));
}

QString ShownQuestion::call() const
{
    return m_id.isEmpty() ? QString() : m_version.field(QStringLiteral("Call"));
}

AidButtons ShownQuestion::aidButtons() const
{
    // A blank teach text is still spoken: only an empty one offers nothing.
    return {.teach = !m_aids.teach.isEmpty(),
            .picture = !m_aids.picture.isEmpty(),
            .video = !m_aids.video.isEmpty()};
}

EditButtons ShownQuestion::buttons() const
{
    EditButtons b;
    // New and Delete work on the stored question shown: only unlocked, and only
    // while nothing typed waits.
    b.newOn = b.deleteOn = m_state == EditState::Unlocked && !m_addMode && !m_editPending;
    // Each store is offered only while there is something to store with it.
    b.saveShown = b.saveOn = m_addMode;
    b.updateShown = b.updateOn = m_editPending;
    // Typing that waits holds the student on the question; the chapter box would
    // replace the set under it.
    const bool hold = setMayNotMove();
    b.movesOn = b.nextOn = !hold;
    // Hidden rather than disabled while an edit waits for Update: it is the default button.
    b.nextShown = !m_editPending;
    // Exit asks before it leaves typing unstored: it stays open where Save cannot
    // store the new question here.
    b.exitOn = !hold || (m_addMode && (m_keptAsNew || m_exitOpen));
    // Copy ends in an Update, which a new question does not take.
    b.copyOn = !m_addMode;
    return b;
}

EditLook ShownQuestion::look() const
{
    EditLook look;
    look.label = label();
    look.buttons = buttons();
    return look;
}

bool ShownQuestion::isRow(const QString &table, const QString &id) const
{
    return !m_id.isEmpty() && table == m_table && id == m_id;
}

QString ShownQuestion::updatedNoMore()
{
    return QStringLiteral(
        "The question was not updated: it was deleted.  What you typed stays on screen as a "
        "new question; Save stores it.");
}

QString ShownQuestion::refusal(Road road, const QString &notDone) const
{
    const QString notSaved =
        notDone +
        QStringLiteral(": the new question on screen has not been saved yet. Please save it first.");
    switch (road) {
    case Road::Update:
        if (keptAsNew())
            return updatedNoMore();
        [[fallthrough]];
    case Road::Write:
        // The set still stands on the question shown before New.
        return m_addMode ? notSaved : QString();
    case Road::Move:
        // A new question with nothing typed yet loses nothing: the set may move.
        if (m_addMode && m_newTyped)
            return notSaved;
        if (m_editPending)
            return notDone + QStringLiteral(": the changes to the question on screen are not stored yet.  "
                                            "Please press Update first.");
        return {};
    }
    return {};
}

EditLook ShownQuestion::unlock(bool wholeBank)
{
    if (wholeBank) {
        EditLook refused = look();
        refused.refused = kNoUnlockAll;
        return refused;
    }
    // A new question typed before the lock is still pending: only Save stores it.
    m_state = m_addMode ? EditState::New : EditState::Unlocked;
    EditLook shown = look();
    shown.readOnly = false;
    shown.lockOffered = true;
    shown.teachShown = !m_addMode;
    shown.spellShown = shown.imagesShown = true;
    shown.keyShown = true;
    shown.copyRule = true;
    return shown;
}

EditLook ShownQuestion::lock()
{
    m_state = EditState::Locked;
    // Typing that waits keeps the button that stores it: with Exit held off it is
    // the one way on (Save for a new question, Update for an edit).
    EditLook shown = look();
    shown.readOnly = true;
    shown.lockOffered = false;
    shown.teachShown = shown.spellShown = shown.imagesShown = false;
    shown.copyRule = true;
    return shown;
}

EditLook ShownQuestion::labelClicked(bool wholeBank)
{
    switch (m_state) {
    case EditState::Locked:
        return unlock(wholeBank);
    case EditState::Unlocked:
        return lock();
    case EditState::New:
        break;
    }
    return look();
}

EditLook ShownQuestion::openedOnEmptyChapter()
{
    m_state = EditState::Unlocked;
    EditLook shown = look();
    shown.lockOffered = true;
    shown.keyShown = true;
    return shown;
}

EditLook ShownQuestion::newQuestion()
{
    m_state = EditState::New;
    m_addMode = true;
    m_newTyped = false;
    m_keptAsNew = false;
    m_exitOpen = false;
    EditLook shown = look();
    // Teach ends in an Update of the question shown before.
    shown.teachShown = false;
    shown.keyShown = true;
    return shown;
}

EditLook ShownQuestion::typed(bool fieldsDiffer)
{
    // Whatever changed a field is kept for Save or Update rather than dropped by the
    // next move; undone back to what was shown, nothing waits.
    (m_addMode ? m_newTyped : m_editPending) = fieldsDiffer;
    return look();
}

EditLook ShownQuestion::holdForUpdate()
{
    m_editPending = true;
    return look();
}

EditLook ShownQuestion::updated()
{
    m_editPending = false;
    return look();
}

EditLook ShownQuestion::saveRefused()
{
    m_exitOpen = m_addMode;
    return look();
}

EditLook ShownQuestion::saved()
{
    m_addMode = m_newTyped = m_editPending = m_keptAsNew = m_exitOpen = false;
    // Saved while locked, it stays locked.
    if (m_state != EditState::New)
        return look();
    m_state = EditState::Unlocked;
    EditLook shown = look();
    shown.teachShown = shown.spellShown = true;
    return shown;
}

void ShownQuestion::deleted()
{
    m_table.clear();
    m_id.clear();
}

EditLook ShownQuestion::keepAsNew()
{
    // Nothing stored is left to update: what was typed is a new question.
    if (m_editPending) {
        m_editPending = false;
        m_addMode = true;
        m_newTyped = true;
        m_state = EditState::New;
    }
    m_keptAsNew = m_addMode;
    return look();
}

std::optional<EditLook> ShownQuestion::shownAnother(const data::RecordSet *set)
{
    const bool shown = set && set->hasCurrentRow();
    m_table = shown ? set->table() : QString();
    m_id = shown ? set->field(QStringLiteral("ID")) : QString();
    if (shown)
        m_version = *set;
    m_numbers =
        shown ? Numbers{set->field(QStringLiteral("QNUM")), set->field(QStringLiteral("Call"))} : Numbers{};
    // The fields show the row's aids, or nothing without a row.
    m_aids = shown ? QuestionAids{set->field(QStringLiteral("Teach")), set->field(QStringLiteral("Picture")),
                                  set->field(QStringLiteral("Video"))}
                   : QuestionAids{};
    if (!m_addMode)
        return std::nullopt;
    // The new question is left; back to editing stored questions, as after
    // unlocking. A lock made meanwhile stays.
    m_addMode = m_newTyped = m_keptAsNew = m_exitOpen = false;
    if (m_state != EditState::New)
        return look();
    m_state = EditState::Unlocked;
    EditLook look = this->look();
    look.teachShown = true;
    return look;
}

} // namespace study
