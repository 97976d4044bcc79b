#pragma once

#include "bank/bank.h"

#include <QList>
#include <QString>

class QElapsedTimer;
class frmMain;

// What the benchmarks of the windows share: the start of a run, a large bank
// and the timing.
namespace bench {

// Runs offscreen when no display is set; call before the QApplication is made.
void preferOffscreen();

// The number of questions the first argument asks for, else 20,000.
int questionCount(int argc, char *argv[]);

// chapters chapters "Chapter 1".. of questions / chapters simple questions
// each, and a row of Mark for every question.
bankgen::Bank largeBank(int questions, int chapters);

// Marks the questions as long use leaves them: every third one unanswered,
// the others answered, and every seventh one in the memory of wrong answers.
void markAnswers(bankgen::Bank &bank);

// Writes bank as a new program folder and makes it the program's folder; a
// bank that cannot be written ends the run.
void useProgramFolder(const QString &folder, const bankgen::Bank &bank);

// Lets pending events and deferred deletes run, as after closing windows.
void settle();

double msSince(const QElapsedTimer &timer);

// The median of the times; 0 when there are none.
double median(QList<double> times);

// The median time of making the study window on chapter, over runs runs: each
// after every window is closed, the table of contents made before the clock starts.
// The last study window stays open. Not the student's road: the window is built but
// never shown or painted, with whatever pictures the caller installed, in a process
// that has opened it before; bench_first and bench/road/run time the road itself.
double timeStudyWindowOpening(const QString &chapter, int runs);

// One answer cycle as the student makes it: the label of A chosen, which
// answers at once (B instead on even cycles whose answer is A, so that wrong
// answers, which write every marker, come often), then Next and the clearing
// after the move.
void answerCycle(frmMain &w, int cycle);

} // namespace bench
