#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace data {

class Database;
class RecordSet;

// Single-row writes that end in a commit. Each returns whether the row was
// stored; when not, error (when given) holds the bank's reason.

// The current row of set takes the values, then is updated.
bool updateRow(Database &db, RecordSet &set, const QList<QPair<QString, QVariant>> &values, QString *error);
// The current row of set is deleted.
bool deleteRow(Database &db, RecordSet &set, QString *error);
// One new row of table with the given columns.
bool insertRow(Database &db, const QString &table, const QList<QPair<QString, QString>> &columns,
               QString *error);

} // namespace data
