#pragma once

#include <QtGlobal>

namespace data {
class Database;
}

namespace terminology {

// Whether a window that read the rows it shows at version readAt (-1 unknown) reads them
// again now: its connection is open, no look of its own is running (following), and
// another connection committed since. Unknown while another program holds the bank, whose
// version cannot be read: the input's own read or write meets the hold and tells it.
bool readAgain(data::Database &db, qint64 readAt, bool following);

} // namespace terminology
