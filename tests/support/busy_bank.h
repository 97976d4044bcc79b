#pragma once

#include <QString>

#include <memory>

namespace data {
class Database;
}

namespace testing {

// Another program holding the bank's write lock: a connection of its own in
// BEGIN IMMEDIATE, while the window's connection waits only briefly for it.
class BusyBank
{
public:
    BusyBank();
    ~BusyBank();

    // Takes the lock on bankFile and shortens windowConnection's wait to well
    // under the time the lock is held. False, with a warning why, when the lock
    // could not be taken: QVERIFY(busy.hold(...)).
    [[nodiscard]] bool hold(const QString &bankFile, data::Database &windowConnection);
    // Gives the lock up again, writing nothing; harmless when none is held.
    void release();

private:
    std::unique_ptr<data::Database> m_holder;
};

} // namespace testing
