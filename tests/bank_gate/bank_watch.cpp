#include "bank_watch.h"

#include <sqlite3.h>

#include <atomic>

namespace testing {

namespace {

std::atomic<quint64> g_statements{0};
std::atomic<quint64> g_waits{0};
sqlite3_vfs g_watching;
sqlite3_vfs *g_real = nullptr;

int traced(unsigned kind, void *, void *, void *)
{
    if (kind == SQLITE_TRACE_STMT)
        ++g_statements;
    return 0;
}

int watchConnection(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &traced, nullptr);
    return SQLITE_OK;
}

// SQLite's busy timeout sleeps 1 ms first, then longer: each wait begins with one
// sleep of 1 ms, and no later sleep of the same wait is that short.
int sleep(sqlite3_vfs *, int microseconds)
{
    if (microseconds == 1000)
        ++g_waits;
    return g_real->xSleep(g_real, microseconds);
}

} // namespace

void BankWatch::install()
{
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_watching = *g_real;
    g_watching.zName = "studiary-bank-watch";
    g_watching.xSleep = &sleep;
    sqlite3_vfs_register(&g_watching, 1);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchConnection));
}

quint64 BankWatch::statements()
{
    return g_statements;
}

quint64 BankWatch::waits()
{
    return g_waits;
}

} // namespace testing
