#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/write_notice.h"

// Review sets: the questions the memory markers single out, of a chapter or of
// the whole bank. A set that turns out empty ends the visit as Exit does (the
// Elephant button falls back to the full set instead). A set the bank would
// not give is told as such, and the window keeps the set it had.

using study::sets::Review;

bool frmMain::selectSet(const data::Query &statement)
{
    return replaceSet(statement) && beginSet();
}

void frmMain::loadReviewSet(const data::Query &statement, const QString &emptyNotice)
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    data::RecordSet set;
    if (!readSet(statement, &set))
        return;
    if (set.recordCount() == 0) {
        // Left on the question the student stands on, which is then stored.
        leaveOnEmptySet(emptyNotice);
        return;
    }
    rs = std::move(set);
    beginSet();
}

void frmMain::loadReviewButtonSet(Review kind)
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    frmContents &contents = platform::form<frmContents>();
    data::RecordSet set;
    if (!readSet(
            study::sets::reviewButtonStatement(kind, contents.choice().chapter(), m_visit.scope().chapter()),
            &set))
        return;
    if (set.recordCount() > 0) {
        rs = std::move(set);
        beginSet();
        return;
    }
    if (kind != Review::Elephant) {
        // The table of contents presses these buttons on a window it has just
        // opened, after the earlier window's Exit stored that visit: this one
        // holds nothing yet, and storing it would overwrite the stored test.
        platform::dialogs().notice(study::sets::reviewEmptyNotice(kind));
        leaveWithoutStoring();
        return;
    }
    // No Elephant questions: study the full chapter (or bank) instead; the
    // table of contents hides itself once its button's push returns.
    platform::dialogs().notice(study::sets::elephantFallbackNotice());
    const bool all = data::isAll(contents.choice().chapter());
    selectSet(all ? data::statements::wholeBank() : data::statements::chapterSet(m_visit.scope().chapter()));
    contents.show();
}

void frmMain::cmdResume3_Action()
{
    loadReviewButtonSet(Review::QuestionMemory);
}

void frmMain::cmdUnanswered_Action()
{
    loadReviewButtonSet(Review::Unanswered);
}

void frmMain::cmdElephant_Action()
{
    loadReviewButtonSet(Review::Elephant);
}

void frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    loadReviewSet(study::sets::reviewChapterStatement(Review::QuestionMemory, m_visit.scope().chapter()),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}

void frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action()
{
    loadReviewSet(study::sets::reviewWholeBankStatement(Review::QuestionMemory),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}

void frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action()
{
    loadReviewSet(study::sets::reviewChapterStatement(Review::Elephant, m_visit.scope().chapter()),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}

void frmMain::_QuestionsAllElephant_Action()
{
    loadReviewSet(study::sets::reviewWholeBankStatement(Review::Elephant),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}
