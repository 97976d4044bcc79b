#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace data {

class Database;
class Premise;
struct Query;

// Why a Transaction begun inside an open one was refused.
extern const char *const kNestedChange;

// A change of the question bank: one or several rows, as one. Begun at
// construction, rolled back at destruction unless commit() succeeded. After a
// failed row, or a crash in the middle, the change is wholly absent; after
// commit() it is wholly there. It begins IMMEDIATE, so a bank that another
// program holds busy is found before the first row is written.
// It carries the premise its writes were decided on and reads it again right
// after it began, before anything is written: a premise another program broke
// meanwhile ends the change unbegun (begun() false, premiseBroken() true,
// lastError() saying what changed). Every write of the data layer runs inside one
// (Transaction::execute, insert, RecordSet::update and deleteRecord take it), so
// no write is made without a premise; numbers it gives (QNUM, Call, IDs) are read
// inside it too.
// A change never begins inside one that is still open on the same connection:
// the constructor then refuses (begun() is false, lastError() says why, and a
// warning is logged) and leaves the open change as it was, neither committed nor
// rolled back, so the outer change still stands or falls whole. Write the inner
// rows into the outer change instead of opening a second one.
class Transaction
{
public:
    Transaction(Database &db, Premise &premise);
    // A premise the caller need not ask about afterwards (Premise::notNeeded()).
    Transaction(Database &db, Premise &&premise) : Transaction(db, premise) {}
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool begun() const { return m_open; }
    bool premiseBroken() const { return m_premiseBroken; }
    [[nodiscard]] bool commit();
    QString lastError() const { return m_error; }
    Database &db() const { return m_db; }

    // The change's writes: one statement with its values, or one new row of table
    // (a null QString stores NULL, "" the empty text). False with the bank's reason
    // in lastError() of the Database.
    [[nodiscard]] bool execute(const Query &query);
    [[nodiscard]] bool insert(const QString &table, const QList<QPair<QString, QString>> &columns);

private:
    Database &m_db;
    bool m_open = false;
    bool m_premiseBroken = false;
    QString m_error;
};

// Runs writes in one change carrying premise and commits it; on any failure nothing
// of it stays and error (when given) says why (what changed, when premise.broken()).
// Refused, writing nothing, inside an open one.
bool inOneTransaction(Database &db, Premise &premise,
                      const std::function<bool(Transaction &change, QString *error)> &writes, QString *error);
inline bool inOneTransaction(Database &db, Premise &&premise,
                             const std::function<bool(Transaction &change, QString *error)> &writes,
                             QString *error)
{
    return inOneTransaction(db, premise, writes, error);
}

} // namespace data
