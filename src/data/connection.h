#pragma once

#include "data/query.h"
#include "data/record_set.h"

#include <QHash>
#include <QString>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

class QVariant;

namespace data {

// An identifier in double quotes, its own double quotes doubled.
QString quoted(const QString &identifier);

// The open handle shared by a Database and its record sets; record sets hold it
// weakly, so closing the Database really closes the file.
//
// It also knows what changed since a select: every statement that can change a
// table is seen by the authorizer when it is prepared, a rollback by its hook,
// and a commit of another connection by PRAGMA data_version. Counting on
// preparation errs on the safe side: a write that failed still counts.
struct Connection
{
    explicit Connection(sqlite3 *handle);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Changes made through this connection: to any table, and to the given tables
    // (a schema change or a rollback counts as a change to every table).
    quint64 writes() const { return m_writes; }
    quint64 writesTo(const QStringList &tables) const;
    // Changes committed by other connections; -1 when it cannot be read at once
    // (a writer is committing): it never waits, the select after it does.
    qint64 dataVersion();

    // What a select depends on, seen while it was prepared.
    struct Reads
    {
        QStringList tables; // lower case
        bool repeatable =
            true; // false when it calls random() or any function not known to give the same every time
    };
    int prepare(const QByteArray &sql, sqlite3_stmt **stmt, Reads *reads);

    // A statement of a select or a count, with what it reads. Statements that only
    // read are kept prepared by their text and taken again, so a statement run again
    // (the look's reads, a row by ID) is not prepared again; one that may change the
    // bank is prepared each time, so its preparation is counted as a change.
    struct Prepared
    {
        sqlite3_stmt *stmt = nullptr;
        Reads reads;
        QByteArray sql;
        sqlite3 *db = nullptr; // the handle it was prepared on
        bool keep = false;
        int reprepared = 0; // SQLite's count of its re-preparations when it was taken
    };
    int take(const QByteArray &sql, Prepared *prepared);
    // Gives the statement back reset and unbound, so no read lock stays behind. Kept
    // for the next take unless it failed, or SQLite prepared it again meanwhile (the
    // schema changed: what it reads is learnt anew), or another file was adopted.
    void giveBack(Prepared &prepared, bool failed);

    // Rows of recent selects, while some record set still holds them: an
    // identical select with no change since shares them instead of reading again.
    struct Recent
    {
        Query query = QString();
        RecordSet shape; // columns and table, without rows
        std::weak_ptr<RecordSet::Rows> rows;
        quint64 writes = 0;
        qint64 dataVersion = -1;
    };
    std::vector<Recent> recent;
    // Counts are kept for the whole run, not for one connection: a window opened
    // later has a connection of its own. A connection's look at the file at one moment:
    // the commits it had seen and the changes it had made.
    struct Stamp
    {
        const Connection *connection = nullptr;
        qint64 dataVersion = -1;
        quint64 writes = 0;
    };
    // This connection now; and every connection of the run to the same file, this one
    // included, with no transaction open (the file as every one of them reads it). A
    // connection inside a transaction stamps only itself: what it counts may include
    // its own uncommitted change.
    Stamp stamp(qint64 dataVersion, quint64 writes) const { return {this, dataVersion, writes}; }
    std::vector<Stamp> quietStamps();
    // The rows query counted on this file, while the file has not changed since: some
    // connection of the stamps has seen no commit and made no change since (this one
    // alone when it is inside a transaction). -1 when no such count is kept.
    int keptCount(const Query &query);
    void keepCount(const Query &query, int rows, std::vector<Stamp> stamps);

    // True while a data::Transaction owns the open change: the program's own write,
    // in which a column that names another row is written only by a registered writer
    // (data::references::ReferenceWrite); the authorizer refuses any other.
    bool ownedChange = false;

    // Columns that selects leave in the bank, by lower-case table (Database::readOnDemand).
    QHash<QString, QStringList> onDemand;
    // Columns that tell one record of that table from another that took its ID since.
    QHash<QString, QStringList> identity;
    // Columns whose text, as a fingerprint, tells that a row with another identity is the same record.
    QHash<QString, QStringList> ownText;
    enum class RowRead { Found, Missing, Failed };
    // Runs the one-row statement sql with its "?" bound to id and hands its row to take.
    // Missing when it finds no row; Failed, with the reason, when it cannot be run. The
    // statement is kept prepared for the next row and reset at once, so no read lock
    // stays behind.
    RowRead readRow(const QByteArray &sql, qint64 id, const std::function<void(sqlite3_stmt *)> &take,
                    QString *error);

    // Every connection of the run, open or failed, in the order they were made.
    static const std::vector<Connection *> &all();
    // Whether a connection of the run followed a bank file replaced at its path and
    // no window has told the student yet (Database::takeReplacedNotice). Forgotten
    // when the run's last connection closes.
    static bool replacedUntold;

    // The file at a path, by device and inode; unknown when the path cannot be looked at.
    struct FileId
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool known = false;
        bool operator==(const FileId &) const = default;
    };
    static FileId fileIdOf(const QByteArray &path);
    // The file the last replacement told of led to: a connection that follows it later
    // (its change was under way) tells nothing more. Forgotten with replacedUntold.
    static FileId lastFollowed;
    // The file this connection opened, looked at before SQLite opened it: a file put in
    // its place between the look and the open is taken for a replacement once, harmlessly.
    FileId file;
    // The path of the bank file, as SQLite names it; empty without a handle.
    QByteArray fileName() const;
    // Whether another file now stands at the path of the one this connection reads (a
    // sync tool wrote a new bank and renamed it over the old): one stat(), no read.
    bool fileReplaced() const;
    bool inTransaction() const { return db && !sqlite3_get_autocommit(db); }
    // Takes over fresh's handle, a connection just opened on the file now at this one's
    // path, in place of its own, which it closes: the Database and the record sets that
    // hold this connection read and write the new file from now on, and what they read
    // before never passes for current (dataVersion counts on in a new range). Damage met
    // in the file replaced is forgotten: the new one opened whole.
    void adopt(Connection &fresh);
    // Files adopted since the connection was opened: what was read before another
    // file was followed is of that file alone.
    quint64 generation() const { return m_generation; }

    // Whether the bank file is known damaged: some connection of the program met SQLite's
    // "corrupt" or "not a database" in it. Every connection to that file then refuses to
    // change it (its authorizer denies the statement), so a damaged bank is never made worse.
    bool damaged() const { return *m_damaged; }
    // Marks the bank damaged when rc, the result of a call on db, says so.
    void noteResult(int rc);
    // Why the call on db that just failed failed, in words: SQLite's message, or, for a
    // change refused because the bank is damaged, that reason. Notes damage on the way.
    QString failure();

    sqlite3 *db;
    int busyTimeoutMs = 0;

private:
    static int authorize(void *self, int action, const char *a, const char *b, const char *, const char *);
    static void rolledBack(void *self);
    void changedEverything();

    quint64 m_writes = 0;
    quint64 m_everyTable = 0;
    QHash<QString, quint64> m_tableWrites; // by lower-case table name
    Reads *m_reading = nullptr;            // what the statement being prepared reads
    sqlite3_stmt *m_dataVersion = nullptr;
    std::vector<Prepared> m_kept; // the latest given back last
    void finalizeKept();
    QByteArray m_rowSql; // the statement m_row was prepared from
    sqlite3_stmt *m_row = nullptr;
    std::shared_ptr<bool> m_damaged; // shared by every connection to the same file
    quint64 m_generation = 0;        // files adopted since the connection was opened
};

// Rows read into sets from each table (lower-case name), for Database::rowsReadFrom.
QHash<QString, quint64> &rowsRead();

// Binds value to parameter index (from 1): integers and reals as numbers, byte
// arrays as blobs, a null as NULL, everything else as text.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

// A prepared statement, finalised when it goes.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace data
