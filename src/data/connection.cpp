#include "data/connection.h"

#include "data/references.h"

#include "data/database.h"

#include <sys/stat.h>

#include <algorithm>

namespace data {

QString quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace {

// Functions whose result depends on their arguments alone (the ones the program's
// statements use); any other, such as random() or the clock, makes a select unrepeatable.
bool repeatable(const char *function)
{
    static const char *const known[] = {
        "upper",  "lower",  "like",    "glob",  "count",  "sum",          "total", "min",      "max",
        "avg",    "length", "substr",  "trim",  "ltrim",  "rtrim",        "abs",   "coalesce", "ifnull",
        "nullif", "instr",  "replace", "round", "typeof", "group_concat", "cast"};
    if (!function)
        return false;
    for (const char *name : known) {
        if (qstricmp(function, name) == 0)
            return true;
    }
    return false;
}

// One flag per bank file for the whole run: damage met through one window's
// connection holds for every other window's.
std::shared_ptr<bool> damageFlag(sqlite3 *db)
{
    static QHash<QString, std::shared_ptr<bool>> flags;
    const char *file = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (!file || !*file)
        return std::make_shared<bool>(false);
    std::shared_ptr<bool> &flag = flags[QString::fromUtf8(file)];
    if (!flag)
        flag = std::make_shared<bool>(false);
    return flag;
}

// The actions of a statement that would change the bank file.
bool changesTheBank(int action)
{
    switch (action) {
    case SQLITE_PRAGMA:
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_TRANSACTION:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_FUNCTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
        return false;
    default:
        return true; // create, drop, alter, insert, update, delete, reindex, analyze
    }
}

std::vector<Connection *> &connections()
{
    static std::vector<Connection *> all;
    return all;
}

// The counts kept for the run (Connection::keepCount), the latest last.
struct KeptCount
{
    QByteArray fileName;
    Connection::FileId file;
    Query query = QString();
    int rows = 0;
    std::vector<Connection::Stamp> stamps;
};
constexpr std::size_t kKeptCounts = 8;

std::vector<KeptCount> &keptCounts()
{
    static std::vector<KeptCount> kept;
    return kept;
}

// Forgets what a connection stamped, and the counts no connection vouches for any more.
void forgetStamps(const Connection *c)
{
    for (KeptCount &k : keptCounts())
        std::erase_if(k.stamps, [c](const Connection::Stamp &s) { return s.connection == c; });
    std::erase_if(keptCounts(), [](const KeptCount &k) { return k.stamps.empty(); });
}

// The bits the data_version of one file may take: a file adopted later counts its
// versions above them, so they never meet one read from the file before.
constexpr int kGenerationShift = 40;

// Statements kept prepared per connection: the look's and a window's usual reads. A
// longer text holds its values inline (a set read whole again by its IDs): used once.
constexpr std::size_t kKeptStatements = 24;
constexpr qsizetype kKeptTextBytes = 4096;

} // namespace

bool Connection::replacedUntold = false;
Connection::FileId Connection::lastFollowed;

Connection::Connection(sqlite3 *handle) : db(handle), m_damaged(damageFlag(handle))
{
    connections().push_back(this);
    if (!db)
        return;
    sqlite3_set_authorizer(db, &Connection::authorize, this);
    RecordSet::watchWrites(db);
    sqlite3_rollback_hook(db, &Connection::rolledBack, this);
}

Connection::~Connection()
{
    forgetStamps(this);
    finalizeKept();
    sqlite3_finalize(m_dataVersion);
    sqlite3_finalize(m_row);
    sqlite3_close_v2(db);
    std::erase(connections(), this);
    if (connections().empty()) {
        replacedUntold = false;
        lastFollowed = {};
    }
}

const std::vector<Connection *> &Connection::all()
{
    return connections();
}

Connection::FileId Connection::fileIdOf(const QByteArray &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino), true};
}

QByteArray Connection::fileName() const
{
    const char *name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? QByteArray(name) : QByteArray();
}

bool Connection::fileReplaced() const
{
    if (!file.known)
        return false;
    // A path with no file at all is no replacement: nothing stands there to be read.
    const FileId now = fileIdOf(fileName());
    return now.known && now != file;
}

void Connection::adopt(Connection &fresh)
{
    finalizeKept();
    fresh.finalizeKept();
    sqlite3_finalize(m_dataVersion);
    m_dataVersion = nullptr;
    sqlite3_finalize(m_row);
    m_row = nullptr;
    m_rowSql.clear();
    sqlite3_finalize(fresh.m_dataVersion);
    fresh.m_dataVersion = nullptr;
    sqlite3_finalize(fresh.m_row);
    fresh.m_row = nullptr;
    sqlite3_close_v2(db);
    db = std::exchange(fresh.db, nullptr);
    file = fresh.file;
    // The hooks of the handle name the connection they report to.
    sqlite3_set_authorizer(db, &Connection::authorize, this);
    sqlite3_rollback_hook(db, &Connection::rolledBack, this);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // What damage was met is of the file that was replaced; this one opened whole.
    *m_damaged = false;
    ++m_generation;
    recent.clear();
    forgetStamps(this);
    changedEverything();
}

std::vector<Connection::Stamp> Connection::quietStamps()
{
    if (inTransaction())
        return {stamp(dataVersion(), writes())};
    std::vector<Stamp> stamps;
    const QByteArray name = fileName();
    for (Connection *c : connections()) {
        if (!c->db || c->inTransaction() || c->file != file || c->fileName() != name)
            continue;
        if (const qint64 version = c->dataVersion(); version >= 0)
            stamps.push_back(c->stamp(version, c->writes()));
    }
    return stamps;
}

int Connection::keptCount(const Query &query)
{
    const bool inChange = inTransaction();
    const QByteArray name = fileName();
    for (const KeptCount &k : keptCounts()) {
        if (k.file != file || k.fileName != name || k.query != query)
            continue;
        for (const Stamp &s : k.stamps) {
            // Inside a change only this connection's own look tells what it reads.
            if (inChange ? s.connection != this : s.connection->inTransaction())
                continue;
            auto *c = const_cast<Connection *>(s.connection);
            if (c->writes() == s.writes && c->dataVersion() == s.dataVersion)
                return k.rows;
        }
    }
    return -1;
}

void Connection::keepCount(const Query &query, int rows, std::vector<Stamp> stamps)
{
    std::erase_if(stamps, [](const Stamp &s) { return s.dataVersion < 0; });
    if (stamps.empty())
        return;
    const QByteArray name = fileName();
    std::vector<KeptCount> &kept = keptCounts();
    std::erase_if(
        kept, [&](const KeptCount &k) { return k.file == file && k.fileName == name && k.query == query; });
    if (kept.size() >= kKeptCounts)
        kept.erase(kept.begin());
    kept.push_back({name, file, query, rows, std::move(stamps)});
}

quint64 Connection::writesTo(const QStringList &tables) const
{
    quint64 sum = m_everyTable;
    for (const QString &table : tables)
        sum += m_tableWrites.value(table);
    return sum;
}

int Connection::prepare(const QByteArray &sql, sqlite3_stmt **stmt, Reads *reads)
{
    m_reading = reads;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), stmt, nullptr);
    m_reading = nullptr;
    return rc;
}

int Connection::take(const QByteArray &sql, Prepared *prepared)
{
    for (auto k = m_kept.rbegin(); k != m_kept.rend(); ++k) {
        if (k->sql != sql)
            continue;
        *prepared = std::move(*k);
        m_kept.erase(std::next(k).base());
        prepared->reprepared = sqlite3_stmt_status(prepared->stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        return SQLITE_OK;
    }
    *prepared = {};
    prepared->sql = sql;
    prepared->db = db;
    const quint64 writesBefore = m_writes;
    const int rc = prepare(sql, &prepared->stmt, &prepared->reads);
    // Nothing counted as a change while it was prepared: it only reads.
    prepared->keep = rc == SQLITE_OK && prepared->stmt && sqlite3_stmt_readonly(prepared->stmt) &&
                     m_writes == writesBefore && sql.size() <= kKeptTextBytes;
    return rc;
}

void Connection::giveBack(Prepared &prepared, bool failed)
{
    if (!prepared.stmt)
        return;
    sqlite3_reset(prepared.stmt);
    sqlite3_clear_bindings(prepared.stmt);
    if (failed || !prepared.keep || prepared.db != db ||
        sqlite3_stmt_status(prepared.stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != prepared.reprepared) {
        sqlite3_finalize(prepared.stmt);
        prepared.stmt = nullptr;
        return;
    }
    m_kept.push_back(std::move(prepared));
    prepared.stmt = nullptr;
    if (m_kept.size() > kKeptStatements) {
        sqlite3_finalize(m_kept.front().stmt);
        m_kept.erase(m_kept.begin());
    }
}

void Connection::finalizeKept()
{
    for (Prepared &k : m_kept)
        sqlite3_finalize(k.stmt);
    m_kept.clear();
}

qint64 Connection::dataVersion()
{
    if (!m_dataVersion &&
        sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &m_dataVersion, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_busy_timeout(db, 0);
    const qint64 version =
        sqlite3_step(m_dataVersion) == SQLITE_ROW ? sqlite3_column_int64(m_dataVersion, 0) : -1;
    sqlite3_reset(m_dataVersion); // no read lock stays behind
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return version < 0 ? -1 : (qint64(m_generation) << kGenerationShift) + version;
}

Connection::RowRead Connection::readRow(const QByteArray &sql, qint64 id,
                                        const std::function<void(sqlite3_stmt *)> &take, QString *error)
{
    if (!m_row || m_rowSql != sql) {
        sqlite3_finalize(m_row);
        m_row = nullptr;
        m_rowSql.clear();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_row, nullptr) != SQLITE_OK) {
            *error = failure();
            sqlite3_finalize(m_row);
            m_row = nullptr;
            return RowRead::Failed;
        }
        m_rowSql = sql;
    }
    sqlite3_bind_int64(m_row, 1, id);
    const int rc = sqlite3_step(m_row);
    if (rc == SQLITE_ROW)
        take(m_row);
    else if (rc == SQLITE_DONE)
        *error = QStringLiteral("The row no longer exists.");
    else
        *error = failure();
    sqlite3_reset(m_row);
    return rc == SQLITE_ROW ? RowRead::Found : rc == SQLITE_DONE ? RowRead::Missing : RowRead::Failed;
}

void Connection::noteResult(int rc)
{
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        *m_damaged = true;
}

QString Connection::failure()
{
    const int rc = sqlite3_errcode(db);
    noteResult(rc);
    if (rc == SQLITE_AUTH && damaged())
        return QString::fromLatin1(kDamagedBank);
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED)
        return QString::fromLatin1(kReplacedBankWrite);
    return QString::fromUtf8(sqlite3_errmsg(db));
}

void Connection::changedEverything()
{
    ++m_writes;
    ++m_everyTable;
}

int Connection::authorize(void *self, int action, const char *a, const char *b, const char *, const char *)
{
    auto *connection = static_cast<Connection *>(self);
    if (connection->damaged() && changesTheBank(action))
        return SQLITE_DENY;
    switch (action) {
    case SQLITE_READ:
        if (connection->m_reading && a) {
            const QString table = QString::fromUtf8(a).toLower();
            if (!connection->m_reading->tables.contains(table))
                connection->m_reading->tables.append(table);
        }
        break;
    case SQLITE_FUNCTION:
        if (connection->m_reading && !repeatable(b))
            connection->m_reading->repeatable = false;
        break;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION: // BEGIN and COMMIT change nothing; a rollback calls its hook
        break;
    case SQLITE_PRAGMA:
        // The two versions read without an argument change nothing (the change log's
        // reader asks the schema's).
        if (!a || (qstricmp(a, "data_version") != 0 && (qstricmp(a, "schema_version") != 0 || b)))
            connection->changedEverything();
        break;
    case SQLITE_SAVEPOINT:
        if (a && qstricmp(a, "ROLLBACK") == 0)
            connection->changedEverything();
        break;
    case SQLITE_UPDATE:
        // A column that names another row is the key changes' own (and the last test's
        // store): written anywhere else in a change of the program, it would leave what
        // names it behind. Refused loudly, so no test passes over such a writer.
        if (connection->ownedChange && a && b && references::isReferenceColumn(a, b) &&
            !references::ReferenceWrite::active()) {
            qCritical("data: %s.%s written outside a registered writer of references (data/references.h)", a,
                      b);
            references::ReferenceWrite::noteRefused();
            return SQLITE_DENY;
        }
        [[fallthrough]];
    case SQLITE_INSERT:
    case SQLITE_DELETE:
        ++connection->m_writes;
        ++connection->m_tableWrites[QString::fromUtf8(a).toLower()];
        break;
    default:
        connection->changedEverything();
        break;
    }
    Q_UNUSED(b);
    return SQLITE_OK;
}

void Connection::rolledBack(void *self)
{
    static_cast<Connection *>(self)->changedEverything();
}

} // namespace data
