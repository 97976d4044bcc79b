/*
 * Runs each single-row write as one transaction through inOneTransaction, which checks the
 * premise, runs the write and commits. Each write's lambda returns false with the reason taken
 * from the record set or the database, and that reason takes precedence over the transaction's own
 * error.
 */
#include "data/row_writes.h"

#include "data/database.h"
#include "data/premise.h"
#include "data/transaction.h"

namespace data {

bool updateRow(Database &db, RecordSet &set, const QList<QPair<QString, QVariant>> &values, Premise &premise,
               QString *error)
{
    return inOneTransaction(
        db, premise,
        [&](Transaction &change, QString *why) {
            // edit() comes first; the && chain then stops at the first field that edit() or
            // setField refuses, and update is not tried.
            bool ok = set.edit();
            for (const auto &[column, value] : values)
                ok = ok && set.setField(column, value);
            if (ok && set.update(change))
                return true;
            *why = set.lastError();
            return false;
        },
        error);
}

bool deleteRow(Database &db, RecordSet &set, Premise &premise, QString *error)
{
    return inOneTransaction(
        db, premise,
        [&](Transaction &change, QString *why) {
            if (set.deleteRecord(change))
                return true;
            *why = set.lastError();
            return false;
        },
        error);
}

bool executeOnce(Database &db, const Query &query, Premise &premise, QString *error)
{
    return inOneTransaction(
        db, premise,
        [&](Transaction &change, QString *why) {
            // Any number of rows the statement changes are committed together or not at all.
            if (change.execute(query))
                return true;
            *why = db.lastError();
            return false;
        },
        error);
}

bool insertRow(Database &db, const QString &table, const QList<QPair<QString, QString>> &columns,
               Premise &premise, QString *error)
{
    return inOneTransaction(
        db, premise,
        [&](Transaction &change, QString *why) {
            // The row's values come as text, column by column.
            if (change.insert(table, columns))
                return true;
            *why = db.lastError();
            return false;
        },
        error);
}

} // namespace data
