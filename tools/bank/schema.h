#pragma once

#include <QString>
#include <QStringList>

// The tables of the question bank file, as the program defines them (app/bank_schema.h),
// for the shipped file and for test fixtures alike.
namespace bankgen {

QStringList tableNames();
// The columns of a table, in order; empty for an unknown table.
QStringList columns(const QString &table);
// CREATE TABLE statements: ID INTEGER PRIMARY KEY, the colour columns INTEGER, all else TEXT.
// With idsGivenOnce the tables of app::tablesGivingIdsOnce() declare ID AUTOINCREMENT and the
// bank has its indexes (app::indexStatements()), as the program makes them; without, as banks
// were made before: no AUTOINCREMENT and no index.
QStringList schemaStatements(bool idsGivenOnce = true);

} // namespace bankgen
