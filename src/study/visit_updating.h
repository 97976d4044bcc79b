#pragma once

#include "data/premise.h"
#include "study/visit_shown.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Update as the visit's operation: the fields typed into the question shown written
// back into its row (only what changed, never its place), and the single columns the
// other writers store into it (a picture or video name, the copy panel's markers). The
// window gathers what was typed, asks the student where another program changed the
// question meanwhile, and shows the outcome.

namespace study {

// The typed field a question may not be stored with.
enum class WrongField { None, Answer, Level };

// Only A to D can ever be answered right; the level sets select "1" and "2" exactly,
// so any other level drops out of both (an empty one, as older rows have, passes
// where emptyLevelPasses). Blanks around either count for nothing.
WrongField checkQuestionFields(const QString &answer, const QString &level, bool emptyLevelPasses);
// The notice that asks for the field again.
QString wrongFieldNotice(WrongField field);

// What the set is after an Update: the visit's chapter read again, standing on the
// written row, or the set the question was shown in, its written row refreshed.
enum class SetAfterUpdate { ChapterReloaded, Kept };

// What the student typed and chose for an Update, or for a write of single columns.
struct UpdateRequest
{
    // The columns to write, each with its field's trimmed text. A whole question's
    // XX, Teach and Picture are the visit's to fill: the counted mark and the aids as
    // the shown question holds them.
    QList<QPair<QString, QString>> columns;
    // Update of the whole question: refused while a new question is typed, its fields
    // checked (answerTyped, levelTyped), the notes kept for the next new question, the
    // set read again after. Otherwise single columns written into the question shown,
    // refused while a new question is typed with notDone.
    bool wholeQuestion = true;
    QString answerTyped;
    QString levelTyped;
    std::optional<QString> notes;
    QString notDone;
    // More of what the write was decided on (the teach dialog's text as it opened).
    data::Premise also;
    // Asked once another program changed the question since it was shown: true puts
    // what is on screen over it (a row deleted meanwhile is still not written), false
    // keeps theirs. None: not asked yet.
    std::optional<bool> replace;
    SetAfterUpdate after = SetAfterUpdate::ChapterReloaded;
};

// What an Update or a write of single columns did, for the window to show and tell.
struct Updating
{
    enum class Result {
        Refused,    // typing a new question: notice tells why, nothing written
        NoQuestion, // no stored question on screen: nothing written
        FieldWrong, // field is to be typed again: nothing written
        Updated,    // stored
        Changed,    // another program changed the question since it was shown: nothing
                    // written; ask whether to replace it (error says what changed)
        KeptTheirs, // the student kept the other program's version (error says so)
        Gone,       // deleted meanwhile under an edit: the typing becomes a new question
        NotStored,  // the bank refused, or the row is gone (error says why)
    };
    Result result = Result::Refused;
    QString notice;
    WrongField field = WrongField::None;
    QString error;
    // A whole question once checked: its number, as the walk back shows it (lblB).
    QString number;
    // Updated, a whole question: the edit state once the edit is stored.
    EditLook look;
    // Updated: the set is the visit's chapter read again, standing on the written row
    // at row (0-based); otherwise the set is as it was, the written row refreshed.
    bool reloaded = false;
    int row = 0;
    // Gone: the new question is stored under a chapter typed into the Chapter field
    // (the one it was shown under is no chapter of the bank).
    bool openChapter = false;
};

} // namespace study
