#pragma once

#include <QString>
#include <QStringList>

// The tables of the question bank file: the shipped file is made from them, and
// the start-up repair makes a missing table again from them.
namespace app {

QStringList bankTableNames();
// The columns of a table, in order; empty for an unknown table.
QStringList bankColumns(const QString &table);
// CREATE TABLE statement of a table: ID INTEGER PRIMARY KEY, the colour
// columns INTEGER, all else TEXT; empty for an unknown table.
QString createTableStatement(const QString &table);

} // namespace app
