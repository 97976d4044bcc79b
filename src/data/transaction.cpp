#include "data/transaction.h"

#include "data/database.h"

namespace data {

Transaction::Transaction(Database &db) : m_db(db)
{
    // Whatever an earlier write left open is ended first, as commit() ends it anywhere.
    m_open = m_db.commit() && m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    if (!m_open)
        m_error = m_db.lastError();
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    if (!m_db.commit()) {
        m_error = m_db.lastError();
        return false;
    }
    m_open = false;
    return true;
}

bool inOneTransaction(Database &db, const std::function<bool(QString *error)> &writes, QString *error)
{
    Transaction change(db);
    QString reason;
    const bool ok = change.begun() && writes(&reason) && change.commit();
    if (!ok && error)
        *error = !reason.isEmpty() ? reason : change.lastError();
    return ok;
}

} // namespace data
