#include "data/database.h"

#include "data/connection.h"
#include "data/question_count.h"
#include "data/statements.h"
#include "data/values.h"

#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace data {

QHash<QString, quint64> &rowsRead()
{
    static QHash<QString, quint64> rows;
    return rows;
}

quint64 Database::rowsReadFrom(const QString &table)
{
    return rowsRead().value(table.toLower());
}

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database &&other) noexcept = default;
Database &Database::operator=(Database &&other) noexcept = default;

bool Database::fail(const QString &message)
{
    m_lastError = message;
    // The message is of the call that just failed on the connection: damage it met is
    // noted, and a change refused for damage says so rather than "not authorized".
    if (m_connection) {
        const int rc = sqlite3_errcode(m_connection->db);
        m_connection->noteResult(rc);
        if (rc == SQLITE_AUTH && m_connection->damaged())
            m_lastError = QString::fromLatin1(kDamagedBank);
        else if (sqlite3_extended_errcode(m_connection->db) == SQLITE_READONLY_DBMOVED)
            m_lastError = QString::fromLatin1(kReplacedBankWrite);
    }
    return false;
}

bool Database::failOpen(OpenFailure why, const QString &message)
{
    m_openFailure = why;
    return fail(message);
}

bool Database::open(const QString &path, int busyTimeoutMs)
{
    close();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return failOpen(OpenFailure::Missing,
                        QStringLiteral("The database file %1 does not exist.").arg(path));
    if (!info.isFile())
        return failOpen(OpenFailure::NotAFile, QStringLiteral("%1 is not a file.").arg(path));

    // Looked at before SQLite opens it, so a replacement in between is followed, never missed.
    const Connection::FileId file = Connection::fileIdOf(QFile::encodeName(path));
    sqlite3 *handle = nullptr;
    // A connection belongs to one window and is used by the thread of the windows
    // only, so SQLite need not lock it on every call.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto connection = std::make_shared<Connection>(handle); // closes the handle on every way out
    connection->file = file;
    if (rc != SQLITE_OK)
        return failOpen(OpenFailure::Other,
                        QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
    if (sqlite3_db_readonly(handle, "main") == 1)
        return failOpen(OpenFailure::ReadOnly,
                        QStringLiteral("The database file %1 cannot be written.").arg(path));
    // Every write needs its journal beside the file: a folder that cannot be written refuses them all.
    if (faccessat(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), W_OK, AT_EACCESS) != 0)
        return failOpen(OpenFailure::ReadOnly,
                        QStringLiteral("The folder of the database file %1 cannot be written.").arg(path));
    sqlite3_busy_timeout(handle, busyTimeoutMs);

    // SQLite reads the header lazily; look at the schema now so that a file which is
    // not a database, or an empty one, is refused here rather than at the first select.
    sqlite3_stmt *stmt = nullptr;
    const auto failure = [&connection](int code) {
        connection->noteResult(code);
        switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFailure::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenFailure::NotADatabase;
        default:
            return OpenFailure::Other;
        }
    };
    if (const int prepared = sqlite3_prepare_v2(
            handle, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr);
        prepared != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(stmt);
        return failOpen(failure(prepared), message);
    }
    const int step = sqlite3_step(stmt);
    const qint64 tables = step == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    const QString stepError = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(stmt);
    if (step != SQLITE_ROW)
        return failOpen(failure(step), stepError);
    if (tables == 0)
        return failOpen(OpenFailure::Empty, QStringLiteral("The file %1 holds no tables.").arg(path));
    sqlite3_busy_timeout(handle, BusyTimeoutMs);
    connection->busyTimeoutMs = BusyTimeoutMs;

    m_connection = std::move(connection);
    m_lastError.clear();
    m_openFailure = OpenFailure::None;
    return true;
}

void Database::close()
{
    m_connection.reset();
}

bool Database::isOpen() const
{
    return m_connection != nullptr;
}

bool Database::damaged() const
{
    return m_connection && m_connection->damaged();
}

qint64 Database::dataVersion() const
{
    if (!m_connection)
        return -1;
    followReplacedFile(*m_connection);
    return m_connection->dataVersion();
}

void Database::followReplacedFile(Connection &looking)
{
    if (!looking.fileReplaced())
        return;
    const QByteArray path = looking.fileName();
    // Opening adds connections to the run's list; the ones to follow are those of now.
    const std::vector<Connection *> connections = Connection::all();
    for (Connection *connection : connections) {
        // A change under way is finished, or rolled back, on the file it began on.
        if (connection->fileName() != path || connection->inTransaction() || !connection->fileReplaced())
            continue;
        Database fresh;
        if (!fresh.open(QFile::decodeName(path)))
            return;
        connection->adopt(*fresh.m_connection);
        if (connection->file != Connection::lastFollowed) {
            Connection::lastFollowed = connection->file;
            Connection::replacedUntold = true;
        }
    }
}

bool Database::takeReplacedNotice()
{
    return std::exchange(Connection::replacedUntold, false);
}

QString Database::path() const
{
    if (!m_connection)
        return QString();
    const char *file = sqlite3_db_filename(m_connection->db, "main");
    return file ? QFile::decodeName(file) : QString();
}

RecordSet Database::select(const Query &query)
{
    if (!m_connection) {
        fail(QStringLiteral("The database is not open."));
        RecordSet empty;
        empty.m_lastError = m_lastError;
        return empty;
    }
    // Read before the rows: a commit landing in between can only make a later match fail.
    const qint64 dataVersion = m_connection->dataVersion();
    if (RecordSet shared = recentSelect(query, dataVersion); shared.m_rows) {
        m_lastError.clear();
        return shared;
    }
    Connection::Prepared prepared;
    // A statement that did not prepare says why (a locked bank, a table missing); one
    // that prepared to nothing held no statement.
    if (const int rc = m_connection->take(textForBank(query.text), &prepared);
        rc != SQLITE_OK || !prepared.stmt) {
        fail(rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(m_connection->db))
                             : QStringLiteral("Empty statement."));
        m_connection->giveBack(prepared, true);
        RecordSet empty;
        empty.m_connection = m_connection;
        empty.m_lastError = m_lastError;
        return empty;
    }
    sqlite3_stmt *stmt = prepared.stmt;
    for (int i = 0; i < query.values.size(); ++i)
        bindValue(stmt, i + 1, query.values.at(i));
    const quint64 writes = m_connection->writes();
    QString error;
    RecordSet set = RecordSet::fromStatement(m_connection, stmt, &error);
    const Connection::Reads reads = prepared.reads;
    m_connection->giveBack(prepared, !error.isEmpty());
    set.m_readTables = reads.tables;
    set.m_writesSeen = m_connection->writesTo(set.m_readTables);
    set.m_dataVersion = dataVersion;
    if (!set.m_table.isEmpty())
        rowsRead()[set.m_table.toLower()] += quint64(set.recordCount());
    if (!error.isEmpty()) {
        fail(error);
        set.m_dataVersion = -1;
        return set;
    }
    m_lastError.clear();
    if (dataVersion >= 0 && reads.repeatable) {
        auto &recent = m_connection->recent;
        std::erase_if(recent, [](const Connection::Recent &r) { return r.rows.expired(); });
        if (recent.size() >= 8)
            recent.erase(recent.begin());
        RecordSet shape = set;
        shape.m_rows.reset();
        shape.m_rowCount = 0;
        recent.push_back({query, std::move(shape), set.m_rows, writes, dataVersion});
        // A count of the same statement after it needs no second pass over the rows.
        m_connection->keepCount(query, set.recordCount(), {m_connection->stamp(dataVersion, writes)});
    }
    return set;
}

// The rows of an identical earlier select that some set still holds, when nothing
// was written since by this connection or committed by another; else no rows.
RecordSet Database::recentSelect(const Query &query, qint64 dataVersion)
{
    if (dataVersion < 0)
        return {};
    for (const Connection::Recent &r : m_connection->recent) {
        if (r.query != query || r.writes != m_connection->writes() || r.dataVersion != dataVersion)
            continue;
        auto rows = r.rows.lock();
        if (!rows)
            continue;
        RecordSet set = RecordSet::sharing(r.shape, std::move(rows));
        set.m_writesSeen = m_connection->writesTo(set.m_readTables);
        return set;
    }
    return {};
}

RowCount Database::count(const Query &query)
{
    if (!m_connection) {
        fail(QStringLiteral("The database is not open."));
        return RowCount();
    }
    // Kept for the run: the same count taken by another window's connection, with no
    // change of the file since, is not taken again.
    if (const int kept = m_connection->keptCount(query); kept >= 0) {
        m_lastError.clear();
        return RowCount(kept);
    }
    // The whole bank's questions: the bank keeps their number, which its triggers
    // hold right whoever writes; a bank without it is counted row by row.
    if (query.values.isEmpty() && query.text.trimmed() == statements::wholeBank()) {
        if (const int kept = keptQuestionCount(*this); kept >= 0) {
            m_lastError.clear();
            return RowCount(kept);
        }
    }
    Connection::Prepared prepared;
    if (m_connection->take(QByteArrayLiteral("SELECT count(*) FROM (") + textForBank(query.text) +
                               QByteArrayLiteral(")"),
                           &prepared) != SQLITE_OK ||
        !prepared.stmt) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_connection->db)));
        m_connection->giveBack(prepared, true);
        return RowCount();
    }
    sqlite3_stmt *stmt = prepared.stmt;
    for (int i = 0; i < query.values.size(); ++i)
        bindValue(stmt, i + 1, query.values.at(i));
    // Taken before the count: a commit landing in between can only make a later match fail.
    std::vector<Connection::Stamp> stamps = m_connection->quietStamps();
    const int rc = sqlite3_step(stmt);
    const int rows = rc == SQLITE_ROW ? int(sqlite3_column_int64(stmt, 0)) : 0;
    const QString error = QString::fromUtf8(sqlite3_errmsg(m_connection->db));
    const bool repeatable = prepared.reads.repeatable;
    m_connection->giveBack(prepared, rc != SQLITE_ROW);
    if (rc != SQLITE_ROW) {
        fail(error);
        return RowCount();
    }
    m_lastError.clear();
    if (repeatable)
        m_connection->keepCount(query, rows, std::move(stamps));
    return RowCount(rows);
}

bool Database::execute(const QString &sql)
{
    if (!m_connection)
        return fail(QStringLiteral("The database is not open."));
    if (m_change) {
        const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (head.startsWith(QLatin1String("COMMIT")) || head.startsWith(QLatin1String("END")))
            return refusedInsideChange("execute(COMMIT)");
    }
    char *message = nullptr;
    if (sqlite3_exec(m_connection->db, textForBank(sql).constData(), nullptr, nullptr, &message) !=
        SQLITE_OK) {
        const QString error =
            message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_connection->db));
        sqlite3_free(message);
        return fail(error);
    }
    m_lastError.clear();
    return true;
}

bool Database::execute(const Query &query)
{
    if (query.values.isEmpty())
        return execute(query.text);
    if (!m_connection)
        return fail(QStringLiteral("The database is not open."));
    Statement st;
    const QByteArray sql = textForBank(query.text);
    if (const int rc =
            sqlite3_prepare_v2(m_connection->db, sql.constData(), int(sql.size()), &st.stmt, nullptr);
        rc != SQLITE_OK || !st.stmt)
        return fail(rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(m_connection->db))
                                    : QStringLiteral("Empty statement."));
    for (int i = 0; i < query.values.size(); ++i)
        bindValue(st.stmt, i + 1, query.values.at(i));
    int rc;
    while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return fail(QString::fromUtf8(sqlite3_errmsg(m_connection->db)));
    m_lastError.clear();
    return true;
}

bool Database::commit()
{
    if (!m_connection)
        return fail(QStringLiteral("The database is not open."));
    if (m_change)
        return refusedInsideChange("commit()");
    if (sqlite3_get_autocommit(m_connection->db))
        return true;
    return execute(QStringLiteral("COMMIT"));
}

bool Database::refusedInsideChange(const char *what)
{
    // A write that commits on its own (data::updateRow, a commit() after a row) was
    // called inside a change of several rows: the change stays open, uncommitted,
    // and the caller is told, so the change can still fail whole.
    qCritical("data::Database::%s inside an open data::Transaction: %s", what, kCommitInsideChange);
    m_lastError = QString::fromLatin1(kCommitInsideChange);
    return false;
}

bool Database::commitChange()
{
    if (!m_connection)
        return fail(QStringLiteral("The database is not open."));
    // Ended meanwhile (a ROLLBACK behind the Transaction's back): nothing of it is stored.
    if (sqlite3_get_autocommit(m_connection->db))
        return fail(
            QStringLiteral("The change was ended before it was committed; nothing of it was stored."));
    const Transaction *owner = m_change;
    m_change = nullptr;
    if (execute(QStringLiteral("COMMIT")))
        return true;
    m_change = owner; // still open: the Transaction rolls it back
    return false;
}

void Database::rollback()
{
    if (inTransaction())
        sqlite3_exec(m_connection->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::inTransaction() const
{
    return m_connection && !sqlite3_get_autocommit(m_connection->db);
}

void Database::readOnDemand(const QString &table, const QStringList &columns, const QStringList &identity,
                            const QStringList &ownText)
{
    if (!m_connection)
        return;
    m_connection->onDemand.insert(table.toLower(), columns);
    m_connection->identity.insert(table.toLower(), identity);
    m_connection->ownText.insert(table.toLower(), ownText);
}

void Database::setBusyTimeout(int ms)
{
    if (!m_connection)
        return;
    m_connection->busyTimeoutMs = ms;
    sqlite3_busy_timeout(m_connection->db, ms);
}

bool Database::insert(const QString &table, const QList<QPair<QString, QString>> &columns)
{
    if (!m_connection)
        return fail(QStringLiteral("The database is not open."));
    QString sql = QLatin1String("INSERT INTO ") + quoted(table);
    if (columns.isEmpty()) {
        sql += QLatin1String(" DEFAULT VALUES");
    } else {
        QStringList names;
        QStringList marks;
        for (const auto &column : columns) {
            names.append(quoted(column.first));
            marks.append(QStringLiteral("?"));
        }
        sql += QLatin1String(" (") + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
               marks.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_connection->db, textForBank(sql).constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(m_connection->db));
        sqlite3_finalize(stmt);
        return fail(error);
    }
    int index = 1;
    for (const auto &column : columns) {
        const QByteArray value = textForBank(column.second);
        if (column.second.isNull())
            sqlite3_bind_null(stmt, index++);
        else
            sqlite3_bind_text64(stmt, index++, value.constData(), sqlite3_uint64(value.size()),
                                SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return fail(QString::fromUtf8(sqlite3_errmsg(m_connection->db)));
    m_lastError.clear();
    return true;
}

qint64 Database::lastInsertId() const
{
    return m_connection ? sqlite3_last_insert_rowid(m_connection->db) : 0;
}

} // namespace data
