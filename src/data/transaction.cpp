/*
 * Wraps one write change of the bank: the constructor begins it with BEGIN IMMEDIATE and checks
 * the premise inside it, commit stores it, and the destructor rolls back any change still open.
 * While open, the database points to the transaction and the connection is marked as owning the
 * change. inOneTransaction ties these together for a single block of writes.
 */
#include "data/transaction.h"

#include "data/connection.h"
#include "data/database.h"
#include "data/premise.h"

#include <QtDebug>

namespace data {

void runBeforeChangeHook(Database &db); // premise.cpp

const char *const kNestedChange = "A change of the question bank was begun inside another one that is not "
                                  "finished yet; nothing of it was written.";

Transaction::Transaction(Database &db, Premise &premise) : m_db(db)
{
    // Committing the open change here would store the outer change half done.
    if (m_db.inTransaction()) {
        // A nested change is refused before BEGIN, so the outer change is left untouched.
        m_error = QString::fromLatin1(kNestedChange);
        qWarning("data::Transaction: %s", kNestedChange);
        return;
    }
    runBeforeChangeHook(m_db);
    // IMMEDIATE takes SQLite's write lock at once, so the premise is checked against a bank no
    // other writer can change before this commit.
    m_open = m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    if (!m_open) {
        m_error = m_db.lastError();
        return;
    }
    m_db.m_change = this;
    m_db.m_connection->ownedChange = true;
    // The premise is checked only after the change is registered, so its reads run inside this
    // change.
    if (!premise.holds(m_db)) {
        m_db.m_connection->ownedChange = false;
        m_premiseBroken = premise.broken();
        m_error = premise.whatChanged();
        m_db.m_change = nullptr;
        // The premise failed, so the change is rolled back at once and the destructor does
        // nothing.
        m_db.rollback();
        m_open = false;
    }
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // The connection may already be gone; only the flag is skipped then, and the rollback still
    // runs.
    if (m_db.m_connection)
        m_db.m_connection->ownedChange = false;
    m_db.m_change = nullptr;
    m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    // A failed commit leaves the change open, so the destructor rolls it back.
    if (!m_db.commitChange()) {
        m_error = m_db.lastError();
        return false;
    }
    if (m_db.m_connection)
        m_db.m_connection->ownedChange = false;
    m_open = false;
    return true;
}

bool Transaction::execute(const Query &query)
{
    return m_open && m_db.execute(query);
}

bool Transaction::insert(const QString &table, const QList<QPair<QString, QString>> &columns)
{
    return m_open && m_db.insert(table, columns);
}

bool inOneTransaction(Database &db, Premise &premise,
                      const std::function<bool(Transaction &change, QString *error)> &writes, QString *error)
{
    Transaction change(db, premise);
    QString reason;
    // Short-circuits: writes run only on a begun change, and commit only after they succeed;
    // otherwise the destructor rolls back.
    const bool ok = change.begun() && writes(change, &reason) && change.commit();
    if (!ok && error)
        *error = !reason.isEmpty() ? reason : change.lastError();
    return ok;
}

} // namespace data
