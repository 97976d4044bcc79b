#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Reading the bank's change log (app::changeLogStatements): the triggers of table
// Questions record every insert, update and delete, whoever makes it, so a reader
// that knows where it stood in the log reads again only the questions changed since.
namespace data {

class Database;

// The log's table (first) and its triggers, by name, as app::changeLogStatements makes them.
QStringList changeLogNames();
// The statement that makes the log's table ("CREATE TABLE IF NOT EXISTS").
QString changeLogTableStatement();

// Where a reader stands in the change log: its last entry, and the schema and file
// it was read under. Another schema (the log or its triggers dropped or made again,
// so changes may have gone unrecorded meanwhile) or another file (one put in place of
// the bank, whose log is another's) cannot say what changed since.
struct ChangeMark
{
    qint64 seq = -1; // -1: no log could be read
    qint64 schema = -1;
    quint64 file = 0; // files the connection followed since it was opened
    bool known() const { return seq >= 0; }
};

struct ChangesSince
{
    enum class Answer {
        Answered,     // ids are every question changed since the mark
        CannotAnswer, // no log, or it cannot vouch for it: read whole again
        Refused,      // the bank refused the read (error says why)
    };
    Answer answer = Answer::CannotAnswer;
    ChangeMark now;              // the log's end, read with what changed
    std::vector<qint64> ids;     // the questions changed since, ascending, each once
    bool addedOrDeleted = false; // a question was added or deleted: the bank's count may differ
    QString error;
};

// The log's end now, one statement: where a reader starts before it reads questions.
ChangeMark readChangeMark(Database &db);
// What changed since the mark, read with the log's end in one statement, so that
// rows read after it are at least as new as what it names. It answers only while
// the log holds every entry since the mark (none trimmed or removed), with its
// triggers, under the same schema and file. A log table another program dropped
// while its triggers stayed (every write of a question would fail on them) is made
// again empty here, outside a change, and cannot say.
ChangesSince readChangesSince(Database &db, const ChangeMark &since);

} // namespace data
