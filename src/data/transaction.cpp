#include "data/transaction.h"

#include "data/database.h"

#include <QtDebug>

namespace data {

const char *const kNestedChange = "A change of the question bank was begun inside another one that is not "
                                  "finished yet; nothing of it was written.";

Transaction::Transaction(Database &db) : m_db(db)
{
    // Committing the open change here would store the outer change half done.
    if (m_db.inTransaction()) {
        m_error = QString::fromLatin1(kNestedChange);
        qWarning("data::Transaction: %s", kNestedChange);
        return;
    }
    m_open = m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
    if (!m_open)
        m_error = m_db.lastError();
    else
        m_db.m_change = this;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    m_db.m_change = nullptr;
    m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    if (!m_db.commitChange()) {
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
