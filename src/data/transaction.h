#pragma once

#include <QString>

#include <functional>

namespace data {

class Database;

// Why a Transaction begun inside an open one was refused.
extern const char *const kNestedChange;

// A change of several rows as one: begun at construction, rolled back at
// destruction unless commit() succeeded. After a failed row, or a crash in the
// middle, the change is wholly absent; after commit() it is wholly there.
// It begins IMMEDIATE, so a bank that another program holds busy is found
// before the first row is written.
// A change never begins inside one that is still open on the same connection:
// the constructor then refuses (begun() is false, lastError() says why, and a
// warning is logged) and leaves the open change as it was, neither committed nor
// rolled back, so the outer change still stands or falls whole. Write the inner
// rows into the outer change instead of opening a second one.
// While it is open the change is its own: Database::commit() (and so every write
// that commits by itself, such as data::updateRow) is refused with a critical
// warning, so commit() here is the one way the change is stored.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool begun() const { return m_open; }
    bool commit();
    QString lastError() const { return m_error; }

private:
    Database &m_db;
    bool m_open = false;
    QString m_error;
};

// Runs writes in one transaction and commits it; on any failure nothing of it
// stays and error (when given) says why. Refused, writing nothing, inside an open one.
bool inOneTransaction(Database &db, const std::function<bool(QString *error)> &writes, QString *error);

} // namespace data
