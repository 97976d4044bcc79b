#pragma once

#include "data/record_set.h"
#include "platform/page_surface.h"
#include "printing/page_frame.h"

#include <QList>
#include <QString>

#include <memory>

class frmMain;

namespace printing {

// One question of the study window's set as the printouts read it.
struct PrintedQuestion
{
    QString question, a, b, c, d, answer, notes, chapter, qnum, picture;
    QString snoop; // the letter last chosen
};

// The correct letter of an answer ("A" to "D", any case), as a capital; empty for any other text.
QString answerLetter(const QString &answer);
// The text of the option that the answer names; empty when it names none.
QString answerText(const PrintedQuestion &q);

// Walks a copy of the study window's current set from its first row, so the
// study window keeps showing its question while a printout runs; only its
// progress bar follows the walk, repainted at once where its bar grows (no
// event is processed).
class QuestionWalk
{
public:
    explicit QuestionWalk(frmMain &study);
    // Walks rows from the row they stand on, a set the study window may not hold.
    QuestionWalk(frmMain &study, data::RecordSet rows);
    bool isEmpty() const { return m_rows.recordCount() == 0; }
    // Reads the texts of every question still to come, in one read, before anything is
    // printed: false, with the not-read notice naming what, when the bank refuses them.
    // The walk then reads nothing more, so a printout is whole or not begun.
    [[nodiscard]] bool holdTexts(const QString &what = QStringLiteral("The questions to print"));
    // The next question, or false after the last; never reads past the last row.
    bool next(PrintedQuestion &q);
    // The answer column of the next row alone (the answer grids read no more).
    bool nextAnswer(QString &answer);
    // 1-based number of the question given last.
    int number() const { return m_number; }
    // The study window on its set's first question, in step with its position
    // ("First" without reading aloud). Nothing for an empty set, or while typing
    // there is not stored.
    void showFirstQuestion();

private:
    void showProgress();

    frmMain &m_study;
    data::RecordSet m_rows;
    int m_number = 0;
};

// A printout of the study window's set: the accepted job's surface and the walk.
struct SetJob
{
    std::unique_ptr<platform::PageSurface> surface;
    frmMain &study;
    QuestionWalk walk;
    // The item field of the study window, and its page field as a frame's pageBegun.
    void writeItemNumber();
    std::function<void(int)> pageField();
};

// What the study window shows once a printout of its set is done.
enum class AfterPrint { SameQuestion, FirstQuestion };

// What a printout of the set reads of each question.
enum class Reads { Texts, AnswersOnly };

// Opens the print dialog for a printout of the study window's set (creating
// the study window when it is closed); nothing when the student cancels. A
// printout that returns to the first question is refused, with a notice, while
// the set may not move (typing on screen that is not stored). The texts are read
// before the dialog opens; a bank that refuses them is told and nothing is printed.
std::unique_ptr<SetJob> openSetJob(AfterPrint after = AfterPrint::SameQuestion, Reads reads = Reads::Texts);

// A question's block in the printed tests: its number and text, one blank
// line, the four options and one blank line.
QList<BlockPart> questionBlock(const QString &number, const PrintedQuestion &q);

} // namespace printing
