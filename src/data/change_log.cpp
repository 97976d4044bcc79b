#include "data/change_log.h"

#include "data/connection.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/row_writes.h"

#include <algorithm>
#include <limits>

namespace data {

QStringList changeLogNames()
{
    return {QStringLiteral("Changes"),         QStringLiteral("QuestionInserted"),
            QStringLiteral("QuestionUpdated"), QStringLiteral("QuestionDeleted"),
            QStringLiteral("ChangesTrimmed"),  QStringLiteral("ChangesKept"),
            QStringLiteral("ChangesFixed")};
}

QString changeLogTableStatement()
{
    return QStringLiteral(
               "CREATE TABLE IF NOT EXISTS %1 (\"Seq\" INTEGER PRIMARY KEY, \"ID\" INTEGER NOT NULL, "
               "\"Op\" TEXT NOT NULL)")
        .arg(quoted(changeLogNames()[0]));
}

namespace {

// The log's table made again when another program dropped it and left a trigger that
// writes into it: until then every write of a question fails. Not inside another
// change, which may yet roll back; a refusal waits for the next look.
void mendDroppedLog(Database &db)
{
    if (db.inTransaction())
        return;
    const QStringList names = changeLogNames();
    const RecordSet left = db.select(Query(
        QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?), "
                       "(SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (?, ?, ?))"),
        {names[0], names[1], names[2], names[3]}));
    if (!db.lastError().isEmpty() || left.value(0).toInt() > 0 || left.value(1).toInt() == 0)
        return;
    Premise none = Premise::notNeeded(); // the log is the bank's own bookkeeping
    QString error;
    executeOnce(db, changeLogTableStatement(), none, &error);
}

// The IDs of a comma list of whole numbers, as SQLite's group_concat gives them.
void appendIds(QStringView list, std::vector<qint64> *ids)
{
    qint64 id = 0;
    bool negative = false;
    bool any = false;
    for (const QChar c : list) {
        if (c == QLatin1Char(',')) {
            ids->push_back(negative ? -id : id);
            id = 0;
            negative = false;
            continue;
        }
        any = true;
        if (c == QLatin1Char('-'))
            negative = true;
        else
            id = id * 10 + (c.unicode() - u'0');
    }
    if (any)
        ids->push_back(negative ? -id : id);
}

// One snapshot, one row: the log's end, the schema, the log's parts present, and of the
// entries after seq their number, whether one is not an update, and their IDs.
ChangesSince readLog(Database &db, qint64 seq)
{
    const QStringList names = changeLogNames();
    const QString log = quoted(names[0]);
    const RecordSet read = db.select(Query(
        QStringLiteral("SELECT (SELECT max(Seq) FROM %1) AS Top, "
                       "(SELECT schema_version FROM pragma_schema_version) AS Version, "
                       "(SELECT count(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?, ?, ?)) AS Parts, "
                       "count(*) AS Entries, max(Op IS NOT 'U') AS AddedOrDeleted, "
                       "group_concat(CAST(ID AS INTEGER)) AS Ids FROM %1 WHERE Seq > ?")
            .arg(log),
        {names[0], names[1], names[2], names[3], names[4], names[5], names[6], seq}));
    ChangesSince changes;
    if (!db.lastError().isEmpty()) {
        // A bank without the log cannot say; one held by another program refuses.
        const bool busy = isBusyError(db.lastError());
        changes.answer = busy ? ChangesSince::Answer::Refused : ChangesSince::Answer::CannotAnswer;
        changes.error = db.lastError();
        if (!busy)
            mendDroppedLog(db);
        return changes;
    }
    const int topColumn = 0, versionColumn = 1, partsColumn = 2, entriesColumn = 3, addedColumn = 4,
              idsColumn = 5;
    if (read.atEnd() || read.value(partsColumn).toInt() != names.size())
        return changes;
    changes.now.seq = read.value(topColumn).isNull() ? 0 : read.value(topColumn).toLongLong();
    changes.now.schema = read.value(versionColumn).toLongLong();
    const qint64 entries = read.value(entriesColumn).toLongLong();
    changes.addedOrDeleted = read.value(addedColumn).toLongLong() > 0;
    changes.ids.reserve(size_t(entries));
    appendIds(read.field(idsColumn), &changes.ids);
    if (const Connection *connection = db.connection())
        changes.now.file = connection->generation();
    std::sort(changes.ids.begin(), changes.ids.end());
    changes.ids.erase(std::unique(changes.ids.begin(), changes.ids.end()), changes.ids.end());
    changes.answer = entries == changes.now.seq - seq ? ChangesSince::Answer::Answered
                                                      : ChangesSince::Answer::CannotAnswer;
    return changes;
}

} // namespace

ChangeMark readChangeMark(Database &db)
{
    return readLog(db, std::numeric_limits<qint64>::max()).now;
}

ChangesSince readChangesSince(Database &db, const ChangeMark &since)
{
    ChangesSince changes = readLog(db, since.known() ? since.seq : std::numeric_limits<qint64>::max());
    if (changes.answer == ChangesSince::Answer::Answered &&
        (!since.known() || since.schema != changes.now.schema || since.file != changes.now.file ||
         changes.now.seq < since.seq)) {
        changes.answer = ChangesSince::Answer::CannotAnswer;
        changes.ids.clear();
    }
    return changes;
}

} // namespace data
