#include "data/values.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "printing/question_walk.h"
#include "study/frm_main.h"

namespace {

enum Extra : unsigned { AnswerLine = 1, NotesLine = 2 };

// One test of the study window's current set on the page frame: per question
// its number and text, the four options and the lines the test adds.
void printTest(frmBuild &w, unsigned extras)
{
    std::unique_ptr<platform::PageSurface> surface = platform::printing().open();
    if (!surface)
        return;
    frmMain &study = platform::form<frmMain>();
    printing::QuestionWalk walk(study);
    printing::PageFrame frame(
        *surface, w.printLook(),
        {.title = [&w] { return w.title(); },
         .pageBegun = [&study](int page) { study.setText(u"txtP", data::format0(page)); }});
    printing::PrintedQuestion q;
    while (walk.next(q)) {
        study.setText(u"txtN", data::format0(walk.number()));
        QList<printing::BlockPart> block{
            {.text = study.text(u"txtN") + QStringLiteral(") ") + q.question, .linesAfter = 1},
            {.text = QStringLiteral("A) ") + q.a},
            {.text = QStringLiteral("B) ") + q.b},
            {.text = QStringLiteral("C) ") + q.c},
            {.text = QStringLiteral("D) ") + q.d, .linesAfter = 1},
        };
        if (extras & AnswerLine)
            block.append({.text = QStringLiteral("Answer -->  ") + q.answer, .linesAfter = 1});
        if (extras & NotesLine)
            block.append({.text = QStringLiteral("Notes) ") + q.notes, .linesAfter = 1});
        frame.printItem(block);
    }
    walk.showFirstQuestion();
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
