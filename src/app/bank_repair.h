#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class Database;
}

namespace app {

// Mends at start what a damaged or grown bank lacks and the program cannot
// work without: a missing table that holds no student work (the settings, the
// position marks, the chapter list, saved sessions, the terminology library,
// the vocabulary test) is made again; the one settings row is made again with
// its defaults, and of several rows only the first is kept; the position marks are grown to a row for every
// position of the largest set, the whole bank (never shrunk). Returns one line for each repair, none for a
// sound bank. It stops at the first repair the bank does not take and puts the bank's reason in unstored
// (when given); the rest is left for the next try. Tables Questions, Chapters and Settings1 are read before
// anything is written in them, so damage in one stops the repair before it
// writes (db.damaged() then says so).
QStringList repairBank(data::Database &db, QString *unstored = nullptr);

// Removes the question rows that hold nothing at all: every column but ID NULL or
// empty text (another program's half-made row). No student could study, answer
// or count one, and nothing is lost with it. Adds one line naming them to repairs;
// false (the bank's reason in unstored, when given) when the bank refuses.
bool removeEmptyQuestions(data::Database &db, QStringList *repairs, QString *unstored = nullptr);

// Whether the bank holds the table (names match ignoring case, as in SQL): a
// table that is not there (found false) told from a bank that could not be read
// (false, the bank's reason in error when given).
bool lookUpTable(data::Database &db, const QString &table, bool *found, QString *error);
// The columns of table Questions the program reads that the bank's table lacks, in
// their order; false (the bank's reason in error) when the table could not be read.
bool missingQuestionColumns(data::Database &db, QStringList *missing, QString *error);

// Whether the bank open in db can serve the program, from what is cheap to see:
// table Questions with every column the program reads, and no damaged page met by
// any read so far. Busy: another program holds the bank (why is its reason);
// Unusable: why says in words what is wrong with the bank file named file.
enum class BankCheck { Sound, Busy, Unusable };
BankCheck checkQuestions(data::Database &db, const QString &file, QString *why);

// The one notice that lists the repairs.
QString repairNotice(const QStringList &repairs);

// What the start found, after waiting for nothing: the bank is ready (any
// repairs made), another program holds it (try again shortly), or it cannot
// serve (the table of contents says why when it opens). A bank that cannot
// serve (no table Questions, a column of it missing, a damaged page met) is
// left exactly as it was: nothing is repaired in it.
enum class StartBank { Ready, Busy, Unusable };

// Opens the bank file at path into db, waiting at most busyTimeoutMs for a
// lock another program holds, and repairs it. New repair lines are appended to
// repairs; a repair the bank refused for another reason than a lock is said
// there too. A bank made before its tables gave each ID once is brought to it
// (told, its space given back afterwards); beforeLongRepair (when given) is called
// first, since that takes a while in a large bank. A bank made before the chapter
// index gets it, untold.
StartBank openAndRepair(data::Database &db, const QString &path, int busyTimeoutMs, QStringList *repairs,
                        const std::function<void()> &beforeLongRepair = {});

} // namespace app
