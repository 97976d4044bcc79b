#pragma once

#include <QtGlobal>

namespace testing {

// What every connection of the program does to the bank, seen from SQLite itself:
// the statements run and the busy waits begun, on every connection opened after
// install() (call it before the first window opens the bank).
class BankWatch
{
public:
    static void install();
    // Statements begun on any connection since install().
    static quint64 statements();
    // Waits for another program's lock begun (each wait of a busy timeout counts once).
    static quint64 waits();
};

} // namespace testing
