#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

struct Connection;
class Transaction;

// The rows of one select, read into memory. It stands on its first row (or at its
// end when empty); a field read without a current row, or a NULL, gives "".
// Writes go back by the row's ID to the one table the set was selected from.
// Columns its connection reads on demand (Database::readOnDemand) stay in the
// bank: the set reads them for its current row, by ID, when one is asked for.
class RecordSet
{
public:
    RecordSet() = default;

    bool atEnd() const { return m_position < 0 || m_position >= m_rowCount; }
    // False after deleteRecord() until the next move: the deleted row left no current row.
    bool hasCurrentRow() const { return !atEnd() && !m_deletedHere; }
    int recordCount() const { return m_rowCount; }
    // 0-based index of the current row; -1 before the first, recordCount() past the last.
    // Right after a delete it names the row that followed the deleted one.
    int position() const { return m_position; }

    void moveFirst();
    void moveNext();
    void moveLast();
    // Stands on the row at position (0-based), or at the end past the last: the same as
    // moveFirst() and position times moveNext(), without the walk.
    void moveTo(int position);

    // What reading a row as it is stored now found.
    enum class Stored { Read, Refused, Gone };
    // Stands on the row at position as it is stored now. A set that reads columns on
    // demand reads the whole row by its ID, so what it shows, judges and writes against
    // is one stored version of it (another program may have changed it since the
    // select). Refused when the bank refused the read, Gone when the row was deleted or
    // its ID now holds another record (its identity columns and its own text both
    // differ; a row renamed or renumbered, or whose text alone changed, is the same
    // record and what the set holds of it is refreshed): the set then stays
    // where it was, lastError() says why; the row it read last is shown as read when the
    // bank refuses it again. Any other set just moves there.
    Stored moveToStored(int position);
    // Leaves the rows at these positions out of the set, all at once, writing nothing
    // (rows found Gone). The set stays on its row; when that row is left out, its
    // follower stands at its index, as after deleteRecord().
    void leaveOut(const std::vector<int> &positions);

    int columnCount() const { return m_columns.size(); }
    QStringList columnNames() const { return m_columns; }
    bool hasColumn(const QString &name) const { return columnIndex(name) >= 0; }

    // Whether the current row's columns read on demand could be read: false when the
    // bank refused them or the row is gone (lastError() says why). They then read as ""
    // and are not asked for again until the set moves. True when there are none.
    bool currentRowRead() const;
    // Reads the columns read on demand (only those named in columns, when any are
    // named) of the current row and every row after it, all in one statement, and
    // holds them from then on: a walk over those rows reads nothing more, so it cannot
    // fail half way. False, with the set as it was, when the bank refuses them or a
    // row is gone (lastError() says why). True at once for a set that reads none.
    [[nodiscard]] bool holdOnDemandColumns(const QStringList &columns = {});

    QString field(const QString &name) const;
    QVariant value(const QString &name) const;
    QString field(int column) const;
    QVariant value(int column) const;

    // Changing the current row: edit, setField..., update. Moving drops unsaved changes.
    bool edit();
    bool setField(const QString &name, const QVariant &value);
    // The writes say whether they were stored; a caller must look (lastError() says why not).
    // Each is one write of change, the open Transaction of this set's connection that
    // carries what it was decided on; outside it nothing is written.
    // A failed write leaves the set's row as stored; the pending changes are dropped.
    // With Guard::IfUnchanged the row is written only while it still holds every value
    // the set shows (of the columns named in compared, when any are): when another writer
    // changed it since, nothing is written and changedByOthers() is true.
    enum class Guard { None, IfUnchanged };
    [[nodiscard]] bool update(Transaction &change, Guard guard = Guard::None,
                              const QStringList &compared = {});
    bool changedByOthers() const { return m_changedByOthers; }
    // Deletes the current row. The set then has no current row until it moves, and
    // moveNext() reaches the row that followed: "delete, move next" walks every row.
    [[nodiscard]] bool deleteRecord(Transaction &change);

    // Stands on the first row whose field reads text, or at the end when none does:
    // the same as moveFirst() and moveNext() until it is found, without the walk.
    void moveToFirst(const QString &column, const QString &text);
    // True when the field of some row reads other than "": what reading field(column)
    // on every row from moveFirst() on would find, without the walk.
    bool anyFieldNotEmpty(const QString &column) const;

    // True while nothing changed the tables the select read since it was made, apart
    // from this set's own update and delete (which refreshed their rows): a fresh
    // select would give these very rows, if the set's own writes cannot have moved a
    // row in or out of it (a statement without a condition or order on what it wrote).
    bool unchangedSinceRead() const;
    // Its connection's Database::dataVersion() when the set was read; -1 unknown. A
    // set read again (or compared with the bank) at another version may differ.
    qint64 readAtVersion() const { return m_dataVersion; }
    // The fingerprint of the current row's own text (Database::readOnDemand's ownText),
    // as the set read it; 0 when the set keeps none.
    quint64 ownTextPrint() const;

    // The one table every column comes from; empty when there is none or several.
    QString table() const { return m_table; }
    QString lastError() const { return m_lastError; }

    // Installed on every connection: before a row of a table that live sets read on
    // demand is rewritten or deleted, the sets that hold the row keep the old values of
    // those columns, so they go on showing what they read, as if they held them. A
    // set's own update then refreshes its row from the bank, as for every set.
    static void watchWrites(sqlite3 *db);

private:
    friend class Database;
    bool outsideChange(const Transaction &change);
    friend struct Connection;

    // One value of a row as its record holds it.
    struct Cell
    {
        enum Kind : quint8 { Null, Integer, Real, Text, Blob, OnDemand };
        Kind kind;
        qint32 length;
        union {
            qint64 integer;
            double real;
            const char *bytes; // Text and Blob
        };
    };
    // The rows, shared by the copies of a set and by identical selects until one writes.
    struct Rows;

    // Reads every row of a prepared statement; the caller finalises it.
    static RecordSet fromStatement(const std::shared_ptr<Connection> &connection, sqlite3_stmt *stmt,
                                   QString *error);
    // A set standing on the first of rows, with the columns and table of shape.
    static RecordSet sharing(const RecordSet &shape, std::shared_ptr<Rows> rows);
    // Stores the statement's current row in rows and returns its record.
    // Columns marked in onDemand get no value.
    static const char *readRow(sqlite3_stmt *stmt, Rows &rows, const QList<bool> *onDemand = nullptr);
    static void beforeRowChange(void *, sqlite3 *db, int op, const char *database, const char *table,
                                qint64 key, qint64);
    // New rows of this set's shape: watched for writes when the set reads columns on demand.
    std::shared_ptr<Rows> newRows(const Rows *copyOf = nullptr) const;
    QList<bool> onDemandColumns() const;
    // The set's columns of its table's own text, whose fingerprint each row keeps.
    std::vector<int> printedColumns() const;
    bool loadCurrentRow() const;
    // Reads every column of the row of this ID into a one-row store.
    std::shared_ptr<const Rows> readStoredRow(qint64 id, Stored *found) const;
    // Whether the ID of row now holds another record than the set read there: its
    // identity columns changed and so did its own text (print, of stored).
    bool anotherRecord(int row, const Rows &stored, quint64 print) const;
    // The old values of the row of this ID that another writer changed since the rows were read.
    std::shared_ptr<const Rows> keptRow(qint64 id) const;
    QString rowStatement() const;
    int columnIndex(const QString &name) const;
    std::optional<Cell> cell(int column) const;
    QVariant cellValue(const Cell &cell) const;
    void dropEdit();
    bool fail(const QString &message);
    bool refreshRow(int row);
    // The rows for changing in place: copied first while another set shares them.
    Rows &ownRows();
    quint64 writesToReadTables() const;
    bool idIsRowid() const;
    void keepCurrent(bool wasCurrent);

    std::weak_ptr<Connection> m_connection;
    QStringList m_columns;
    QStringList m_originColumns; // column names in the table, for writing back
    QString m_table;
    int m_idColumn = -1;
    QStringList m_readTables; // every table the statement reads, lower case
    std::shared_ptr<Rows> m_rows;
    quint64 m_writesSeen = 0;  // the connection's writes to m_readTables when read
    qint64 m_dataVersion = -1; // other connections' commits when read; -1 unknown
    int m_rowCount = 0;
    int m_position = -1;
    bool m_deletedHere = false; // the current row was deleted; m_position names its follower

    QList<bool> m_onDemand; // by column; empty when the set reads none on demand
    // The row whose on-demand columns were read last: every column, one row.
    mutable std::shared_ptr<const Rows> m_loaded;
    mutable qint64 m_loadedId = 0;
    mutable bool m_loadFailed = false; // for the current row, until the set moves

    int m_editRow = -1;
    QList<QPair<int, QVariant>> m_pending;
    bool m_changedByOthers = false; // the last guarded update met another writer's change
    mutable QString m_lastError;
};

} // namespace data
