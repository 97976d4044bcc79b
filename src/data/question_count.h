#pragma once

#include <QString>
#include <QStringList>

// The bank's count of its questions (app::questionCountStatements): one row that the
// bank's own triggers on table Questions keep, whoever inserts or deletes, so the
// whole bank is counted without reading it.
namespace data {

class Database;

// The count's table (first) and its triggers, by name, as app::questionCountStatements makes them.
QStringList questionCountNames();
// The statement that makes the count's table ("CREATE TABLE IF NOT EXISTS").
QString questionCountTableStatement();
// The statements that put the count right: its one row, the rows of Questions now.
QStringList questionCountFillStatements();

// The number of questions the bank keeps, read in one statement with its parts; -1
// when it keeps none it can vouch for (no table, no row or more than one, a trigger
// missing) or the read failed: the caller counts the table itself. A count table
// another program dropped while its triggers stayed (every insert and delete of a
// question would fail on them), or whose row was removed, is made again here with
// the count, outside a change, and says nothing this time.
int keptQuestionCount(Database &db);

} // namespace data
