#pragma once

#include "bank/bank.h"

#include <QList>
#include <QString>

// A bank in which every kind of row that names a question stands: the sample bank
// (Safety Rules: questions 0-3, Ohm's Law: 4-6, Road Signs: 7-8, by index; ID =
// index + 1), a chapter with an odd name (9-11) and two loose questions (12-13)
// filed under a name without a chapter row. Bank numbers have gaps (Call = 3 * index
// + 2), some questions are answered rightly, some wrongly, and a state adds the
// last test and saved sessions.
namespace refbank {

// Quotes, percent and underscore, letters beyond ASCII and double blanks.
inline const QString kOdd = QStringLiteral("Rock 'n' Roll \"50%_off\"  \u00dcn\u00ef  two");
inline const QString kLoose = QStringLiteral("Loose Ends");

struct SavedSession
{
    QList<int> questions; // by index, in the order saved
    int resumeAt;         // the index of the question shown at the save
};

struct State
{
    QString chapter;  // the chapter a key change acts on
    QString other;    // another chapter of the bank
    QString lastTest; // the last test's chapter, or "All"
    int lastQuestion; // the index of the question it was left on
    QList<SavedSession> sessions;
};

// The states every key change starts from, by name.
QList<QPair<QString, State>> states();

bankgen::Bank bank(const State &state);

} // namespace refbank
