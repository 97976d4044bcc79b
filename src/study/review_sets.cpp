#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"

// Review sets: the questions the memory markers single out, of a chapter or of
// the whole bank. A set that turns out empty sends the student back to the
// table of contents (the Elephant button falls back to the full set instead).

using study::sets::Review;

void frmMain::selectSet(const QString &statement)
{
    rs = QVR1D.select(statement);
    beginSet();
}

void frmMain::loadReviewSet(const QString &statement, const QString &emptyNotice)
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    selectSet(statement);
    if (!text(u"txtChapter").isEmpty())
        return;
    platform::dialogs().notice(emptyNotice);
    platform::form<frmContents>().show();
    closeWindow();
}

void frmMain::loadReviewButtonSet(Review kind)
{
    if (refusedWhileEditing(setNotChanged()))
        return;
    frmContents &contents = platform::form<frmContents>();
    selectSet(study::sets::reviewButtonStatement(kind, contents.text(u"txtK"), text(u"txtK")));
    if (!text(u"txtChapter").isEmpty())
        return;
    if (kind != Review::Elephant) {
        platform::dialogs().notice(study::sets::reviewEmptyNotice(kind));
        contents.show();
        closeWindow();
        return;
    }
    // No Elephant questions: study the full chapter (or bank) instead; the
    // table of contents hides itself once its button's push returns.
    platform::dialogs().notice(study::sets::elephantFallbackNotice());
    const bool all = data::isAll(contents.text(u"txtK"));
    selectSet(all ? data::statements::wholeBank() : data::statements::chapterSet(text(u"txtK")));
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
    loadReviewSet(study::sets::reviewChapterStatement(Review::QuestionMemory, text(u"txtK")),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}

void frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action()
{
    loadReviewSet(study::sets::reviewWholeBankStatement(Review::QuestionMemory),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}

void frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action()
{
    loadReviewSet(study::sets::reviewChapterStatement(Review::Elephant, text(u"txtK")),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}

void frmMain::_QuestionsAllElephant_Action()
{
    loadReviewSet(study::sets::reviewWholeBankStatement(Review::Elephant),
                  QString::fromLatin1(study::sets::kNoIncorrect));
}
