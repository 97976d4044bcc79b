#include "monkey/trail.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace monkey {

void Trail::begin(int step, const QString &action)
{
    m_entries.push_back({step, action, {}});
    while (int(m_entries.size()) > m_keep)
        m_entries.pop_front();
    render();
}

void Trail::note(const QString &line)
{
    if (m_entries.empty())
        m_entries.push_back({0, QStringLiteral("(start)"), {}});
    m_entries.back().notes.append(line);
    render();
}

void Trail::setHeader(const QString &header)
{
    m_header = header;
    render();
}

void Trail::clear()
{
    m_entries.clear();
    render();
}

QString Trail::text() const
{
    QString out = m_header + QLatin1Char('\n');
    out += QStringLiteral("last %1 actions:\n").arg(m_entries.size());
    for (const Entry &e : m_entries) {
        out += QStringLiteral("  %1: %2\n").arg(e.step, 6).arg(e.action);
        // A step that runs a long handler chain can ask many questions; the first few tell the road.
        for (qsizetype i = 0; i < e.notes.size() && i < 8; ++i)
            out += QStringLiteral("          ") + e.notes.at(i) + QLatin1Char('\n');
        if (e.notes.size() > 8)
            out += QStringLiteral("          ... %1 more\n").arg(e.notes.size() - 8);
    }
    return out;
}

void Trail::render()
{
    m_raw = text().toStdString();
}

namespace {

const Trail *g_trail = nullptr;
std::atomic<long> g_steps{0};
std::atomic<bool> g_hung{false};
std::atomic<bool> g_watching{false};
pthread_t g_mainThread;
std::thread g_watch;
std::mutex g_watchMutex;
std::condition_variable g_stepped;

void writeOut(const char *text)
{
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

void onSignal(int sig)
{
    // Only once: a second fault while reporting ends at once.
    std::signal(sig, SIG_DFL);
    writeOut(g_hung ? "\n*** MONKEY: a step hung; its stack:\n"
                    : "\n*** MONKEY: the program crashed (signal ");
    if (!g_hung) {
        char num[8];
        const int n = snprintf(num, sizeof num, "%d", sig);
        (void)n;
        writeOut(num);
        writeOut(")\n");
    }
    if (g_trail)
        writeOut(g_trail->raw());
    void *frames[64];
    const int depth = backtrace(frames, 64);
    writeOut("stack:\n");
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    std::raise(sig);
}

} // namespace

namespace {

// The processor time the walk's thread has used, in milliseconds.
qint64 mainThreadCpuMs()
{
    clockid_t clock{};
    timespec t{};
    if (pthread_getcpuclockid(g_mainThread, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return 0;
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace

void installCrashReport(const Trail *trail, int hangSeconds)
{
    g_trail = trail;
    g_mainThread = pthread_self();
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onSignal);
    if (hangSeconds <= 0 || g_watching)
        return;
    g_watching = true;
    g_watch = std::thread([hangSeconds] {
        // A step hangs when it works on without end, or waits for what never
        // comes. The first is told by the processor time the walk's thread
        // spends on the step, which a busy machine does not stretch; the
        // second only by the wall clock, with a bound far beyond what any
        // step of a loaded machine takes (CTest's own time limit is the last
        // resort, but it would kill the walk without its trail).
        const qint64 busyMs = qint64(hangSeconds) * 1000;
        const auto waitingBound = std::chrono::seconds(hangSeconds) * 10;
        std::unique_lock lock(g_watchMutex);
        while (g_watching) {
            const long seen = g_steps.load();
            const qint64 cpuAtStart = mainThreadCpuMs();
            const auto wallAtStart = std::chrono::steady_clock::now();
            const auto moved = [seen] { return g_steps.load() != seen || !g_watching; };
            // Looked at once a second: woken at once by the next step or by the end of the watch.
            while (!g_stepped.wait_for(lock, std::chrono::seconds(1), moved)) {
                if (mainThreadCpuMs() - cpuAtStart > busyMs ||
                    std::chrono::steady_clock::now() - wallAtStart > waitingBound) {
                    g_hung = true;
                    pthread_kill(g_mainThread, SIGABRT); // the report shows the stuck thread's stack
                    return;
                }
            }
        }
    });
}

void stepDone()
{
    ++g_steps;
    g_stepped.notify_one();
}

void removeCrashReport()
{
    if (g_watching) {
        {
            const std::lock_guard lock(g_watchMutex);
            g_watching = false;
        }
        g_stepped.notify_one();
        g_watch.join();
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, SIG_DFL);
    g_trail = nullptr;
}

} // namespace monkey
