#include "data/transaction.h"

#include "data/database.h"

namespace data {

Transaction::Transaction(Database &db) : m_db(db)
{
    m_begun = m_db.begin();
    if (!m_begun)
        m_error = m_db.lastError();
}

Transaction::~Transaction()
{
    if (m_begun && !m_done)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_begun)
        return false;
    if (!m_db.commit()) {
        m_error = m_db.lastError();
        return false;
    }
    m_done = true;
    return true;
}

} // namespace data
