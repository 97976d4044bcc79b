#pragma once

#include <sqlite3.h>

class QVariant;

namespace data {

// The open handle shared by a Database and its record sets; record sets hold it
// weakly, so closing the Database really closes the file.
struct Connection
{
    explicit Connection(sqlite3 *handle) : db(handle) {}
    ~Connection() { sqlite3_close_v2(db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *db;
};

// Binds value to parameter index (from 1): integers and reals as numbers, byte
// arrays as blobs, a null as NULL, everything else as text.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);

} // namespace data
