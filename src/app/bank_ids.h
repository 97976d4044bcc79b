#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class Database;
}

// A bank made before its tables gave each ID once (app::tablesGivingIdsOnce) is
// brought to it at the start: SQLite hands a deleted last rowid to the next
// insert of such a table, so a row held by ID could turn into another record.
namespace app {

// The stored CREATE TABLE statement of a table, for a table of that definition named
// name whose ID column is AUTOINCREMENT; every column keeps its name, place, type
// and constraints as written. Empty when there is nothing to change, or nothing
// that may be changed so: the ID column is AUTOINCREMENT already, is not the table's
// rowid (declared other than "INTEGER PRIMARY KEY" in its own definition), the
// table has no rowid, or the statement cannot be read.
QString withIdsGivenOnce(const QString &createStatement, const QString &name);

// Rebuilds each table of tablesGivingIdsOnce() that can still give an ID twice, all
// in one transaction: the new table is made, every row copied with its ID, the old
// table dropped and the new one renamed in its place, with the table's indexes and
// triggers made again and sqlite_sequence at its largest ID. Nothing else of the
// bank changes; when the bank refuses any step (held, damaged) nothing has changed
// and unstored says why. True when there was nothing to do or it was done. The
// names of the tables made anew go to rebuilt (when given); beforeRebuild (when
// given) is called once before a rebuild begins, which takes a while in a large bank.
bool giveIdsOnce(data::Database &db, QString *unstored, QStringList *rebuilt = nullptr,
                 const std::function<void()> &beforeRebuild = {});

} // namespace app
