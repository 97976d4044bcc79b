#pragma once

#include <QStringList>

namespace data {
class Database;
}

namespace app {

// Mends at start what a damaged or grown bank lacks and the program cannot
// work without: the one settings row (made again with its defaults) and the
// position marks (Mark holds a row for every position of the largest set, the
// whole bank; it is grown, never shrunk). Returns one line for each repair,
// none for a sound bank; a repair that cannot be stored is left for the next start.
QStringList repairBank(data::Database &db);

// The one notice that lists the repairs.
QString repairNotice(const QStringList &repairs);

} // namespace app
