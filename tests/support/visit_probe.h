#pragma once

#include <QString>

class frmMain;

namespace testing {

class ProgramFixture;

// What a study visit has counted, read from the window and from the bank.

// Right, wrong and answered of the visit: "txtCorrect|txtIncorrect|txtCount1".
QString visitCounters(const frmMain &w);

// The visit goes on from these counters, as a resumed test brings them; the score
// box shows them.
void takeCounters(frmMain &w, const QString &right, const QString &wrong, const QString &answered,
                  const QString &score = QString());

// The IDs that table Mark marks counted ("X"), in ID order, joined by ",".
QString countedMarks(const ProgramFixture &program);

// A click on Exit, then what it stored as the last test: "Correct|Incorrect|Count";
// "<no Exit>" when Exit is not offered, "<not left>" when the window stays.
QString exitAndStored(frmMain &w, const ProgramFixture &program);

} // namespace testing
