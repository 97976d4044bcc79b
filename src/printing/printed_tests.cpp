#include "printing/frm_build.h"
#include "printing/question_walk.h"
#include "study/frm_main.h"

namespace {

enum Extra : unsigned { AnswerLine = 1, NotesLine = 2 };

// One test of the study window's current set on the page frame: per question
// its number and text, the four options and the lines the test adds.
void printTest(frmBuild &w, unsigned extras)
{
    const std::unique_ptr<printing::SetJob> job = printing::openSetJob(printing::AfterPrint::FirstQuestion);
    if (!job)
        return;
    printing::PageFrame frame(*job->surface, w.printLook(),
                              {.title = [&w] { return w.title(); }, .pageBegun = job->pageField()});
    printing::PrintedQuestion q;
    while (job->walk.next(q)) {
        job->writeItemNumber();
        QList<printing::BlockPart> block =
            printing::questionBlock(job->study.m_visit.scope().itemNumber(), q);
        if (extras & AnswerLine)
            block.append({.text = QStringLiteral("Answer -->  ") + q.answer, .linesAfter = 1});
        if (extras & NotesLine)
            block.append({.text = QStringLiteral("Notes) ") + q.notes, .linesAfter = 1});
        frame.printItem(block);
    }
    job->walk.showFirstQuestion();
}

} // namespace

void frmBuild::PrintAnswersAndNotes()
{
    printTest(*this, AnswerLine | NotesLine);
}

void frmBuild::PrintNotesNoAnswers()
{
    printTest(*this, NotesLine);
}

void frmBuild::PrintAnswers()
{
    printTest(*this, AnswerLine);
}

void frmBuild::PrintQuestions()
{
    printTest(*this, 0);
}
