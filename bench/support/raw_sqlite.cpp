#include "support/raw_sqlite.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace bench {

namespace {

struct RawCell
{
    int type;
    int length;
    qint64 value; // the number, or the offset of the bytes
};

} // namespace

RawConnection::RawConnection(const QString &path)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        qFatal("raw connection: %s", sqlite3_errmsg(m_db));
    sqlite3_busy_timeout(m_db, 5000);
}

RawConnection::~RawConnection()
{
    sqlite3_close_v2(m_db);
}

int RawConnection::selectCopy(const QString &sql, const QStringList &values)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        qFatal("raw select: %s", sqlite3_errmsg(m_db));
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values.at(i).toUtf8();
        sqlite3_bind_text64(stmt, i + 1, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    const int columns = sqlite3_column_count(stmt);
    std::vector<RawCell> cells;
    std::vector<char> bytes;
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            RawCell cell{type, 0, 0};
            if (type == SQLITE_INTEGER) {
                cell.value = sqlite3_column_int64(stmt, c);
            } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                const char *data = type == SQLITE_TEXT
                                       ? reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))
                                       : static_cast<const char *>(sqlite3_column_blob(stmt, c));
                cell.length = sqlite3_column_bytes(stmt, c);
                cell.value = qint64(bytes.size());
                bytes.insert(bytes.end(), data, data + cell.length);
            }
            cells.push_back(cell);
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

qint64 RawConnection::scalar(const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        qFatal("raw scalar: %s", sqlite3_errmsg(m_db));
    const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

void RawConnection::exec(const QString &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("raw exec: %s", message ? message : "");
}

void rawCycleWrites(RawConnection &raw, int id)
{
    const QString row = QString::number(id);
    raw.exec(QStringLiteral("UPDATE Questions SET X = 'X', Elephant = 'X', E = 'X' WHERE ID = ") + row);
    raw.exec(QStringLiteral("UPDATE Questions SET Snoop = 'A', Remember = 'X' WHERE ID = ") + row);
    raw.exec(QStringLiteral("UPDATE Mark SET XX = 'X' WHERE ID = ") + row);
}

} // namespace bench
