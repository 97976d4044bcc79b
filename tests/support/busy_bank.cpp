/*
 * Keeps a bank file locked from a second connection: hold begins an immediate or exclusive
 * transaction on it and shortens the window connection's busy timeout to 20. release rolls back
 * and drops that connection; the destructor calls release, and so does a failed hold.
 */
#include "support/busy_bank.h"

#include "data/database.h"

#include <QtGlobal>

namespace testing {

BusyBank::BusyBank() = default;

BusyBank::~BusyBank()
{
    release();
}

bool BusyBank::hold(const QString &bankFile, data::Database &windowConnection, Lock lock)
{
    m_holder = std::make_unique<data::Database>();
    const QString begin =
        lock == Lock::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE");
    if (!m_holder->open(bankFile) || !m_holder->executeWithoutPremise(begin)) {
        qWarning("cannot hold the bank %s busy: %s", qPrintable(bankFile), qPrintable(m_holder->lastError()));
        m_holder.reset();
        return false;
    }
    windowConnection.setBusyTimeout(20);
    return true;
}

void BusyBank::release()
{
    if (m_holder)
        m_holder->rollback();
    m_holder.reset();
}

} // namespace testing
