#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// The floor of the benchmarks: the same statements through the SQLite C API,
// on a connection of its own, with the least work that still keeps the rows.
namespace bench {

class RawConnection
{
public:
    explicit RawConnection(const QString &path);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    // Steps through the rows and copies every value into one flat buffer; the row count.
    // values are bound to the statement's "?" parameters as text, in order.
    int selectCopy(const QString &sql, const QStringList &values = {});
    // The first column of the first row as a number.
    qint64 scalar(const QString &sql);
    // Runs one statement (autocommit) and fails the run if it fails.
    void exec(const QString &sql);

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// The rows one answer cycle writes to question id, each committed: the
// verdict's markers, the choice, the position mark.
void rawCycleWrites(RawConnection &raw, int id);

} // namespace bench
