#pragma once

#include <QString>
#include <QStringList>

// The tables of the question bank file: the shipped file is made from them, and
// the start-up repair makes a missing table again from them.
namespace app {

QStringList bankTableNames();
// The columns of a table, in order; empty for an unknown table.
QStringList bankColumns(const QString &table);
// CREATE TABLE statement of a table: ID INTEGER PRIMARY KEY (AUTOINCREMENT in the
// tables that give each ID once), the colour columns INTEGER, all else TEXT; empty
// for an unknown table.
QString createTableStatement(const QString &table);

// The indexes of a bank: the chapter lookup (UPPER(Chapter) = ?) finds a chapter's
// questions without reading the rest of the bank, and gives them in ID order as a
// read of the whole table does (an index keeps equal keys in rowid order); the
// counted marks (Mark rows whose XX is not '', NULL too) are found and cleared
// without reading the table's row per question. Each is "CREATE INDEX IF NOT
// EXISTS", by the names indexNames() (the chapter's first).
QString chapterIndexName();
QStringList indexNames();
QStringList indexStatements();

// The change log: every insert, update and delete of a question, whoever makes it
// (this program, another copy of it, a script), is recorded by the bank's own
// triggers as a row of table Changes ("Seq" ascending, the question's "ID",
// "Op" I, U or D; a changed ID is D of the old and I of the new; an update that
// leaves every column of the program as it was is none), so a window that
// read questions before reads again only those changed since (data/change_log.h).
// It keeps the last changeLogKept() entries: every thousandth trims the older ones.
// Each statement is "IF NOT EXISTS"; the log's table and triggers are named by
// data::changeLogNames().
int changeLogKept();
QStringList changeLogStatements();
// The bank's count of its questions: one row of table QuestionCount ("Rows"), kept by
// the bank's own triggers on every insert and delete of a question, whoever makes it,
// so the whole bank is counted without reading it (data/question_count.h). The
// statements make the table, count the questions into it and make the triggers
// (each "IF NOT EXISTS"; names by data::questionCountNames()): run whole in one
// transaction they put the count right in any bank.
QStringList questionCountStatements();

// The tables whose rows a window holds by ID while the student works (the visit's
// questions, a loaded session's rows, the visit's chapter, the term being edited):
// each gives an ID once, never again after its row was deleted, also to another
// program's plain INSERT, so a row held by ID is that row or gone.
QStringList tablesGivingIdsOnce();

} // namespace app
