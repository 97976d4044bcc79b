#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace data {

class Database;
class Premise;
class RecordSet;
struct Query;

// Single-row writes, each one change of its own that carries premise (what the
// write was decided on) and ends in a commit. Each returns whether the row was
// stored; when not, error (when given) holds the bank's reason, or what changed
// when premise.broken().

// The current row of set takes the values, then is updated.
bool updateRow(Database &db, RecordSet &set, const QList<QPair<QString, QVariant>> &values, Premise &premise,
               QString *error);
// The current row of set is deleted.
bool deleteRow(Database &db, RecordSet &set, Premise &premise, QString *error);
// One statement (it may change many rows) as one change.
bool executeOnce(Database &db, const Query &query, Premise &premise, QString *error);
// One new row of table with the given columns.
bool insertRow(Database &db, const QString &table, const QList<QPair<QString, QString>> &columns,
               Premise &premise, QString *error);

// The same for a premise the caller need not ask about afterwards (Premise::notNeeded()).
inline bool insertRow(Database &db, const QString &table, const QList<QPair<QString, QString>> &columns,
                      Premise &&premise, QString *error)
{
    return insertRow(db, table, columns, premise, error);
}
inline bool updateRow(Database &db, RecordSet &set, const QList<QPair<QString, QVariant>> &values,
                      Premise &&premise, QString *error)
{
    return updateRow(db, set, values, premise, error);
}

} // namespace data
