#pragma once

#include "data/record_set.h"

#include <QString>

#include <optional>

namespace study {

// The edit lock, as lblState shows it.
enum class EditState { Locked, Unlocked, New };

// The editing bar, the moves and Exit as the edit state and the typing that waits
// want them.
struct EditButtons
{
    bool newOn = false;    // New
    bool deleteOn = false; // Delete
    bool saveShown = false;
    bool saveOn = false; // Save
    bool updateShown = false;
    bool updateOn = false; // Update
    bool movesOn = true;   // First, <Back<, Last and the chapter box
    bool nextShown = true;
    bool nextOn = true; // >Next>
    bool exitOn = true; // Exit
    bool copyOn = true; // Copy, where the notes panel shows it
    bool operator==(const EditButtons &) const = default;
};

// What the window shows of the edit state after an operation: the label and the
// buttons always, the rest only where the operation sets it (unset: left as shown).
struct EditLook
{
    QString label; // lblState: "Locked", "Unlocked" or "New"
    EditButtons buttons;
    std::optional<bool> readOnly;    // the eight question fields
    std::optional<bool> lockOffered; // "Lock Questions" offered in place of "Unlock Questions"
    std::optional<bool> teachShown;  // the question aids: Teach, Spell and Images
    std::optional<bool> spellShown;
    std::optional<bool> imagesShown;
    std::optional<bool> keyShown; // txtAnswer, the correct letter
    bool copyRule = false;        // Copy shown exactly while unlocked, where the notes are on view
    QString refused;              // a refusal's notice: nothing else changed
};

// The shown question's aids as the window holds them: its teach text and the names
// of its picture and video. Filled from the row shown; a teach text copied from the
// notes or typed in its dialog, and a picture or video chosen, replace one of them
// (Update then stores the teach text and the picture as held here).
struct QuestionAids
{
    QString teach;
    QString picture;
    QString video;
    bool operator==(const QuestionAids &) const = default;
};

// The buttons that speak or show the aids (T, P and V), offered while the aid holds
// anything at all.
struct AidButtons
{
    bool teach = false;
    bool picture = false;
    bool video = false;
    bool operator==(const AidButtons &) const = default;
};

// What a road would lose or overwrite while typing waits.
enum class Road {
    Move,   // the set replaced, reordered, renumbered or walked; an answer that moves on
    Write,  // a write into the stored question the fields showed before New
    Update, // Update: the fields written into the question shown
};

// The question on screen and its edit state: which stored row the fields show (and
// the version shown), whether they may be changed, and what typed into them waits
// for Save or Update. The window shows it and asks it what a road may do.
class ShownQuestion
{
public:
    // ---- The state ----
    EditState state() const { return m_state; }
    QString label() const;
    // A new question is typed and not saved (AddMode): from New until Save stores it
    // or a stored question is shown in its place. Meanwhile the set still stands on
    // the question shown before, so nothing may write into, delete or renumber a row.
    bool newQuestionPending() const { return m_addMode; }
    // An edit of the stored question shown waits for Update.
    bool storedEditPending() const { return m_editPending; }
    // Something typed waits: for Save (a new question typed into since New) or for
    // Update (an edit of the stored question).
    bool typingWaits() const { return m_addMode ? m_newTyped : m_editPending; }
    // The set may not be replaced, reordered, renumbered or walked now: the typing on
    // screen would be lost. "New" with nothing typed holds nothing.
    bool setMayNotMove() const { return (m_addMode && m_newTyped) || m_editPending; }
    // The typing is kept as a new question: the stored question it edited went.
    bool keptAsNew() const { return m_addMode && m_keptAsNew; }
    EditButtons buttons() const;
    // The label and the buttons as they stand, nothing else set.
    EditLook look() const;

    // ---- The shown question ----
    // The table and ID of the stored question the fields show (empty when none).
    QString table() const { return m_table; }
    QString id() const { return m_id; }
    // Whether the row of table with id is the question shown.
    bool isRow(const QString &table, const QString &id) const;
    // The set as it stood when the question was shown (its current row the version
    // shown): what a write of the shown question was decided on.
    const data::RecordSet &version() const { return m_version; }
    // The chapter and the bank number (Call) of the stored question shown, as it was
    // shown or followed since (empty when none).
    QString chapter() const;
    QString call() const;
    // Its aids, and the buttons they offer.
    const QuestionAids &aids() const { return m_aids; }
    // The numbers the read-only place fields show (txtQNUM, txtCall): the shown row's,
    // the numbers New proposed, or the place the look followed to.
    struct Numbers
    {
        QString qnum, call;
    };
    const Numbers &numbers() const { return m_numbers; }
    AidButtons aidButtons() const;

    // ---- What a road may do ----
    // The notice that refuses road now, notDone saying what did not happen; empty
    // when the road may go.
    QString refusal(Road road, const QString &notDone) const;
    // Leaving (Exit, Quit) asks first: the typing on screen would be lost.
    bool leaveAsks() const { return setMayNotMove(); }
    // Update meets a question that was deleted under the typing.
    static QString updatedNoMore();

    // ---- Operations ----
    // Unlocking is refused while the whole bank is studied. A new question typed
    // before a lock goes on as new.
    EditLook unlock(bool wholeBank);
    EditLook lock();
    // A click on lblState: locked unlocks, unlocked locks, "New" stays.
    EditLook labelClicked(bool wholeBank);
    // The opening on a chapter without questions unlocks by its own steps (the window
    // sets the fields), before New.
    EditLook openedOnEmptyChapter();
    // New: the fields take a new question.
    EditLook newQuestion();
    // A field was changed by the student: typing waits while the fields differ from
    // what they showed when it began.
    EditLook typed(bool fieldsDiffer);
    // An edit of the stored question waits for Update whatever the fields show (LockStuff).
    EditLook holdForUpdate();
    // Update stored the edit (UnlockStuff).
    EditLook updated();
    // Save could not store the new question under its chapter: the way back stays open.
    EditLook saveRefused();
    // Save stored the new question, shown next.
    EditLook saved();
    // The question shown was deleted: no stored question is on screen until the
    // next is shown.
    void deleted();
    // The stored question (or the set) the typing edits is gone: an edit becomes a new
    // question that Save can store, and Exit stays open.
    EditLook keepAsNew();
    // The fields show set's current row as stored (null: no question): a new question
    // typed is left. The look when the edit state changed.
    std::optional<EditLook> shownAnother(const data::RecordSet *set);
    // A teach text, a picture or a video name taken for the question shown (copied
    // from the notes, typed in the teach dialog, chosen or deleted in the images
    // dialog), before or after it is stored.
    void takeTeach(const QString &teach) { m_aids.teach = teach; }
    void takePicture(const QString &name) { m_aids.picture = name; }
    void takeVideo(const QString &name) { m_aids.video = name; }
    // The question shown, read again in set (its place followed), is the version shown now.
    void followed(const data::RecordSet &set) { m_version = set; }
    // The place fields show other numbers: New's proposed ones, or the look's.
    void showNumbers(const Numbers &numbers) { m_numbers = numbers; }

private:
    EditState m_state = EditState::Locked;
    bool m_addMode = false;
    bool m_newTyped = false;
    bool m_editPending = false;
    bool m_keptAsNew = false;
    bool m_exitOpen = false;
    QString m_table;
    QString m_id;
    data::RecordSet m_version;
    QuestionAids m_aids;
    Numbers m_numbers;
};

} // namespace study
