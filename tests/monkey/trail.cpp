/*
 * Keeps a rolling text record of the walk's last actions and the notes each raised, writes every
 * step as one JSON line to a trail file, reads such a file back into entries for replay, and
 * reports crashes and hung steps on stderr. Trail renders its text into m_raw after every change,
 * so the signal handler writes text that is already built. A trail file holds a header line
 * carrying "trail", then action lines, each followed by its die lines and the widget it reached,
 * with restart lines between. installCrashReport sets the signal handlers and may start a watch
 * thread that stepDone feeds after each step; removeCrashReport stops it and restores the default
 * handlers.
 */
#include "monkey/trail.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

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

// Drops the oldest entries beyond m_keep; with m_keep 3, beginning step 4 removes step 1.
void Trail::begin(int step, const QString &action)
{
    m_entries.push_back({step, action, {}});
    while (int(m_entries.size()) > m_keep)
        m_entries.pop_front();
    render();
}

void Trail::note(const QString &line)
{
    // A note that comes before any begin gets a step-0 "(start)" entry to hold it.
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
        // The step number is right-aligned in six columns.
        out += QStringLiteral("  %1: %2\n").arg(e.step, 6).arg(e.action);
        // A step that runs a long handler chain can ask many questions; the first few tell the road.
        for (qsizetype i = 0; i < e.notes.size() && i < 8; ++i)
            out += QStringLiteral("          ") + e.notes.at(i) + QLatin1Char('\n');
        // With 11 notes, 8 are shown, then "... 3 more".
        if (e.notes.size() > 8)
            out += QStringLiteral("          ... %1 more\n").arg(e.notes.size() - 8);
    }
    return out;
}

void Trail::render()
{
    // The crash report writes this prepared text through raw(), so the signal handler builds no
    // strings of its own.
    m_raw = text().toStdString();
}

namespace {

// The names written to and read from the "kind" field; reading matches them exactly, so a renamed
// entry makes older trails unreadable.
const QList<QPair<Action::Kind, QString>> kKindNames{
    {Action::Kind::Mouse, "mouse"},
    {Action::Kind::Key, "key"},
    {Action::Kind::Type, "type"},
    {Action::Kind::Commit, "commit"},
    {Action::Kind::CloseBox, "close box"},
    {Action::Kind::Time, "time"},
    {Action::Kind::ClearClipboard, "clear clipboard"},
    {Action::Kind::SetClipboard, "set clipboard"},
    {Action::Kind::ClosePopup, "close popup"},
    {Action::Kind::OtherProgram, "other program"},
};

} // namespace

bool TrailFile::open(const QString &path, const QJsonObject &header)
{
    // Any earlier file is closed first, and the new one is truncated.
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QJsonObject first = header;
    // 2: every step not held draws first the die that lets the other program write
    // between a decision and its write.
    first.insert(QStringLiteral("trail"), 2);
    // The header is the first line; read rejects a file whose first line lacks "trail".
    write(first);
    return true;
}

void TrailFile::write(const QJsonObject &line)
{
    // Without an open file, every write is dropped, so a walk with no trail file records nothing.
    if (!m_file.isOpen())
        return;
    m_file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    m_file.flush(); // a crash in the next step keeps this one
}

void TrailFile::action(int step, const Action &a)
{
    QJsonObject line{{"step", step}, {"do", a.description}};
    for (const auto &[kind, name] : kKindNames)
        if (kind == a.kind)
            line.insert("kind", name);
    if (!a.window.isEmpty())
        line.insert("window", a.window);
    // Mouse fields are written only for mouse actions, and key, modifiers and text only when set;
    // read gives absent fields 0, no modifiers or an empty string.
    if (a.kind == Action::Kind::Mouse) {
        line.insert("x", a.at.x());
        line.insert("y", a.at.y());
        line.insert("button", int(a.button));
        if (a.twice)
            line.insert("twice", true);
    }
    if (a.key != 0)
        line.insert("key", a.key);
    if (a.modifiers != Qt::NoModifier)
        line.insert("modifiers", int(a.modifiers.toInt()));
    if (!a.text.isEmpty())
        line.insert("text", a.text);
    write(line);
}

void TrailFile::die(int value)
{
    // A die line belongs to the action line before it; read appends it to that action's drawn
    // values.
    write(QJsonObject{{"die", value}});
}

void TrailFile::reached(const QString &widget)
{
    write(QJsonObject{{"reached", widget}});
}

void TrailFile::restart(bool freshBank)
{
    write(QJsonObject{{"restart", freshBank ? "fresh bank" : "same bank"}});
}

bool TrailFile::read(const QString &path, QJsonObject *header, QList<Entry> *entries, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    entries->clear();
    // Blank lines are counted too, so an error names the file's own line.
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty())
            continue;
        QJsonParseError parse{};
        const QJsonObject o = QJsonDocument::fromJson(line, &parse).object();
        if (parse.error != QJsonParseError::NoError) {
            // The last line of a walk that died while writing it.
            if (file.atEnd())
                break;
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(parse.errorString());
            return false;
        }
        if (lineNumber == 1) {
            if (!o.contains("trail")) {
                *error = QStringLiteral("not a trail of a walk");
                return false;
            }
            *header = o;
        } else if (o.contains("die")) {
            if (entries->isEmpty() || entries->last().what != Entry::What::Action) {
                *error = QStringLiteral("line %1: a die before any action").arg(lineNumber);
                return false;
            }
            entries->last().action.drawn.append(o.value("die").toInt());
        } else if (o.contains("reached")) {
            // A reached line with no action before it is ignored rather than refused.
            if (!entries->isEmpty() && entries->last().what == Entry::What::Action)
                entries->last().action.target = o.value("reached").toString();
        } else if (o.contains("restart")) {
            Entry e;
            e.what = Entry::What::Restart;
            e.freshBank = o.value("restart").toString() == QLatin1String("fresh bank");
            // A restart takes the step of the entry before it, or 0 at the start.
            e.step = entries->isEmpty() ? 0 : entries->last().step;
            entries->append(e);
        } else {
            Entry e;
            e.step = o.value("step").toInt();
            Action &a = e.action;
            const QString kind = o.value("kind").toString();
            bool known = false;
            for (const auto &[k, name] : kKindNames)
                if (name == kind) {
                    a.kind = k;
                    known = true;
                }
            if (!known) {
                *error = QStringLiteral("line %1: no action \"%2\"").arg(lineNumber).arg(kind);
                return false;
            }
            a.window = o.value("window").toString();
            a.at = QPoint(o.value("x").toInt(), o.value("y").toInt());
            // A missing button reads as the left button.
            a.button = Qt::MouseButton(o.value("button").toInt(int(Qt::LeftButton)));
            a.twice = o.value("twice").toBool();
            a.key = o.value("key").toInt();
            a.modifiers = Qt::KeyboardModifiers::fromInt(o.value("modifiers").toInt());
            a.text = o.value("text").toString();
            a.description = o.value("do").toString();
            entries->append(e);
        }
    }
    // A file of only blank lines, or one whose last line was cut off before the header, ends here.
    if (header->isEmpty()) {
        *error = QStringLiteral("an empty trail");
        return false;
    }
    return true;
}

namespace {

// Shared by the main thread, the watch thread and the signal handler.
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
    // Writes straight to the stderr descriptor, looping over partial writes and giving up on an
    // error or a zero-length write.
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
    // g_hung, set by the watch thread before it sends SIGABRT, makes the report say hang instead
    // of crash.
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
    // The default handler is back in place, so raising the signal again ends the process with it.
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
    // The handlers are set on every call; the watch thread starts only once.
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
        // With hangSeconds 10, a step hangs after 10 s of processor time or 100 s of wall time.
        const auto waitingBound = std::chrono::seconds(hangSeconds) * 10;
        std::unique_lock lock(g_watchMutex);
        while (g_watching) {
            const long seen = g_steps.load();
            const qint64 cpuAtStart = mainThreadCpuMs();
            const auto wallAtStart = std::chrono::steady_clock::now();
            // The step counter moving means the walk went on; the watch's end stops the wait too.
            const auto moved = [seen] { return g_steps.load() != seen || !g_watching; };
            // Looked at once a second: woken at once by the next step or by the end of the watch.
            while (!g_stepped.wait_for(lock, std::chrono::seconds(1), moved)) {
                // Both starting points are taken again after each step, so each step is measured
                // on its own.
                if (mainThreadCpuMs() - cpuAtStart > busyMs ||
                    std::chrono::steady_clock::now() - wallAtStart > waitingBound) {
                    g_hung = true;
                    // Sent to the main thread, so the signal handler runs there and backtrace
                    // shows the stuck code.
                    pthread_kill(g_mainThread, SIGABRT); // the report shows the stuck thread's stack
                    return;
                }
            }
        }
    });
}

void stepDone()
{
    // Called after each step, it starts the watch's measures afresh.
    ++g_steps;
    g_stepped.notify_one();
}

void removeCrashReport()
{
    if (g_watching) {
        {
            // Clearing the flag under the mutex means the watch thread cannot check its predicate,
            // miss the change and then sleep through the notify.
            const std::lock_guard lock(g_watchMutex);
            g_watching = false;
        }
        g_stepped.notify_one();
        // Joined before the handlers go, so the thread sends no SIGABRT after its handler is gone.
        g_watch.join();
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, SIG_DFL);
    // From here on, a crash prints no trail.
    g_trail = nullptr;
}

} // namespace monkey
