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
// read of the whole table does (an index keeps equal keys in rowid order). Each is
// "CREATE INDEX IF NOT EXISTS", by the name chapterIndexName().
QString chapterIndexName();
QStringList indexStatements();

// The tables whose rows a window holds by ID while the student works (the visit's
// questions, a loaded session's rows, the visit's chapter, the term being edited):
// each gives an ID once, never again after its row was deleted, also to another
// program's plain INSERT, so a row held by ID is that row or gone.
QStringList tablesGivingIdsOnce();

} // namespace app
