#pragma once

#include <QString>

namespace data {

class Database;

// A change of several rows as one: begun with the write lock held, committed
// by commit(), rolled back when it goes out of scope uncommitted. After a
// crash the change is wholly there or wholly absent.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the bank could not be locked for writing (busy, read-only).
    bool begun() const { return m_begun; }
    [[nodiscard]] bool commit();
    // Why beginning or committing failed.
    QString error() const { return m_error; }

private:
    Database &m_db;
    bool m_begun = false;
    bool m_done = false;
    QString m_error;
};

} // namespace data
