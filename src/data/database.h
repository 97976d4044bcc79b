#pragma once

#include "data/query.h"
#include "data/record_set.h"
#include "data/row_count.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace data {

struct Connection;
class Transaction;

// The reason a change is refused in a bank known damaged (Database::damaged).
inline constexpr const char *kDamagedBank = "The question bank is damaged: nothing more is written into it.";
// Why a commit inside a data::Transaction's change was refused.
inline constexpr const char *kCommitInsideChange =
    "A change of the question bank was to be committed before it was finished; nothing was committed.";
// What the student is told once when the bank file was replaced under the program
// (Database::takeReplacedNotice).
inline constexpr const char *kBankReplaced =
    "The question bank was replaced by another program; it is read again from the new file.";
// The reason a change is refused on a connection still holding the file that was replaced.
inline constexpr const char *kReplacedBankWrite =
    "The question bank file was replaced by another program since it was opened.";
// Whether a refused statement's reason is a lock held elsewhere (another program's,
// or a table locked on a shared cache): a later try may succeed.
inline bool isBusyError(const QString &error)
{
    return error.contains(QLatin1String("database is locked")) ||
           error.contains(QLatin1String("database is busy")) ||
           error.contains(QLatin1String("database table is locked"));
}

// One connection to the question bank. It opens existing files only: a missing
// bank must be reported, never replaced by an empty one.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;

    // Why the last open() failed, so the student can be told "damaged" from "try again".
    enum class OpenFailure { None, Missing, NotAFile, NotADatabase, Empty, ReadOnly, Busy, Other };

    // busyTimeoutMs is how long the open waits for another program's exclusive
    // lock while it reads the schema; later statements wait BusyTimeoutMs.
    bool open(const QString &path, int busyTimeoutMs = BusyTimeoutMs);
    OpenFailure openFailure() const { return m_openFailure; }
    void close();
    bool isOpen() const;
    QString path() const;
    // Commits of other connections (other programs, other windows) so far, by PRAGMA
    // data_version: a cheap look that says whether anything must be read again. -1 when
    // it cannot be read at once (a writer is committing).
    // When another file now stands at the bank's path (a sync tool wrote a new bank and
    // renamed it over this one), every connection of the run to that path, but one
    // inside a transaction, is first opened again on the new file: what was read before
    // then never matches the version given (RecordSet::readAtVersion), and
    // takeReplacedNotice() says so once. A new file that cannot be opened now leaves the
    // connections as they were, and the next look tries again; one that is not a
    // database marks the bank damaged (damaged()) until a sound one is followed.
    qint64 dataVersion() const;
    // True once after a look found the bank file replaced and followed it, for the
    // whole run: the one window that asks first tells the student (kBankReplaced).
    static bool takeReplacedNotice();
    // Whether a connection of the program met damaged pages in this bank (SQLite said
    // corrupt or not a database). Nothing is written into it then: every change is
    // refused with kDamagedBank as its reason.
    bool damaged() const;

    // Reads every row at once and finishes the statement, so no lock outlives the call.
    // The same statement again, with nothing written since by any connection, shares
    // the rows still held by the earlier set instead of reading them again.
    // A query's values are bound to its "?" parameters, in order, as text byte for
    // byte (data::textForBank); the same text with the same values shares as the same
    // statement does.
    RecordSet select(const Query &query);
    RecordSet select(const QString &sql) { return select(Query(sql)); }
    RecordSet select(const QString &sql, const QVariantList &parameters)
    {
        return select(Query(sql, parameters));
    }
    // A copy of set (one table's rows with their IDs) with the rows of these IDs
    // (ascending; others of the bank are passed over) read again as stored now, in one
    // statement by ID: rows the bank no longer holds leave it, every other row stays as
    // the set holds it (the caller knows them unchanged, from the bank's change log).
    // It is what a select of the set's rows by ID now would give, standing on its first
    // row: read at this version, the columns read on demand left in the bank. A read the
    // bank refused sets lastError(); none when the read does not give the set's columns
    // alike (read it whole again instead). rows, when given, gets the set's rows read
    // again, gone those of them that left it (both ascending, rows of set).
    std::optional<RecordSet> readAgain(const RecordSet &set, const std::vector<qint64> &ids,
                                       std::vector<int> *rows = nullptr, std::vector<int> *gone = nullptr);
    // Rows read into sets from each table (lower-case name) so far in this process: what
    // a test counts to see what a look read.
    static quint64 rowsReadFrom(const QString &table);

    // A statement run at once, outside any premise: the start's repairs, a pragma, a
    // test's other program. The program's writes go through a data::Transaction, which
    // carries what they were decided on. Says whether it ran (lastError() says why not);
    // text alone may hold several statements, a query with values is one.
    [[nodiscard]] bool executeWithoutPremise(const Query &query) { return execute(query); }
    // The same for one new row, and for ending a transaction begun so (never one a
    // data::Transaction owns: that is refused, as below).
    [[nodiscard]] bool insertWithoutPremise(const QString &table,
                                            const QList<QPair<QString, QString>> &columns)
    {
        return insert(table, columns);
    }
    [[nodiscard]] bool commitWithoutPremise() { return commit(); }
    // The number of rows select(query) would give, counted by SQLite; 0 on failure.
    // The same count again, with nothing written since by any connection, is not taken again.
    RowCount count(const Query &query);
    RowCount count(const QString &sql) { return count(Query(sql)); }
    // Drops an open transaction's changes; with none open there is nothing to do.
    void rollback();
    bool inTransaction() const;
    qint64 lastInsertId() const;

    QString lastError() const { return m_lastError; }

    // Selects on this connection from table leave these columns in the bank: a set reads
    // them for its current row when one is asked for (RecordSet::currentRowRead says
    // whether it could). For sets that show one row at a time and would hold long texts.
    // The identity columns and the record's own text tell a row from another record that
    // took its ID since it was read (SQLite hands a deleted last ID to the next insert):
    // RecordSet::moveToStored counts a row as gone only when its identity changed and its
    // own text (ownText, held as a fingerprint per row, not as text) reads otherwise too.
    // So a renamed chapter or a renumbered bank keeps its questions, and an edit of the
    // text alone stays an edit. Without ownText any change of identity counts as gone.
    void readOnDemand(const QString &table, const QStringList &columns, const QStringList &identity = {},
                      const QStringList &ownText = {});

    static constexpr int BusyTimeoutMs = 5000;
    // How long a write waits for another program's lock before it fails.
    void setBusyTimeout(int ms);

    // The connection this Database holds (to tell a change's connection from another's).
    const Connection *connection() const { return m_connection.get(); }

private:
    friend class Transaction;
    [[nodiscard]] bool execute(const QString &sql);
    [[nodiscard]] bool execute(const Query &query);
    // Ends an open transaction; with none open (autocommit) there is nothing to do.
    // While a data::Transaction owns the open change it is refused, loudly (a
    // critical warning, and false with kCommitInsideChange): committed here the
    // change would be stored half done. Only the Transaction commits it. The same
    // holds for a COMMIT or END passed to execute().
    [[nodiscard]] bool commit();
    // Inserts one row with the given columns; a null QString stores NULL, "" the empty text.
    [[nodiscard]] bool insert(const QString &table, const QList<QPair<QString, QString>> &columns);
    // The owning Transaction's commit: the whole change, or nothing when it was ended meanwhile.
    bool commitChange();
    bool refusedInsideChange(const char *what);
    static void followReplacedFile(Connection &looking);
    bool fail(const QString &message);
    bool failOpen(OpenFailure why, const QString &message);
    RecordSet recentSelect(const Query &query, qint64 dataVersion);

    std::shared_ptr<Connection> m_connection;
    QString m_lastError;
    OpenFailure m_openFailure = OpenFailure::None;
    const Transaction *m_change = nullptr; // the Transaction that owns the open change
};

} // namespace data
