#include "data/row_writes.h"

#include "data/database.h"

namespace data {

namespace {

bool committed(Database &db, bool written, const QString &writeError, QString *error)
{
    if (written && db.commit())
        return true;
    if (error)
        *error = written ? db.lastError() : writeError;
    return false;
}

} // namespace

bool updateRow(Database &db, RecordSet &set, const QList<QPair<QString, QVariant>> &values, QString *error)
{
    bool ok = set.edit();
    for (const auto &[column, value] : values)
        ok = ok && set.setField(column, value);
    ok = ok && set.update();
    return committed(db, ok, set.lastError(), error);
}

bool deleteRow(Database &db, RecordSet &set, QString *error)
{
    const bool ok = set.deleteRecord();
    return committed(db, ok, set.lastError(), error);
}

bool insertRow(Database &db, const QString &table, const QList<QPair<QString, QString>> &columns,
               QString *error)
{
    const bool ok = db.insert(table, columns);
    return committed(db, ok, db.lastError(), error);
}

} // namespace data
