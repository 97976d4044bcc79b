#pragma once

#include <QString>

#include <memory>

namespace data {
class Database;
}

namespace testing {

// Another program holding the bank busy with a connection of its own, while
// the window's connection waits only briefly for it.
class BusyBank
{
public:
    // Write: BEGIN IMMEDIATE, a pending write; others may still read, not write.
    // Exclusive: BEGIN EXCLUSIVE, as a program holds the bank while it commits
    // or writes a large change; others can neither read nor write.
    enum class Lock { Write, Exclusive };

    BusyBank();
    ~BusyBank();

    // Takes the lock on bankFile and shortens windowConnection's wait to well
    // under the time the lock is held. False, with a warning why, when the lock
    // could not be taken: QVERIFY(busy.hold(...)).
    [[nodiscard]] bool hold(const QString &bankFile, data::Database &windowConnection,
                            Lock lock = Lock::Write);
    // Gives the lock up again, writing nothing; harmless when none is held.
    void release();

private:
    std::unique_ptr<data::Database> m_holder;
};

} // namespace testing
