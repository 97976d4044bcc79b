#pragma once

#include <QString>
#include <QStringList>

#include <deque>

// The last steps of a walk with what the program asked on each, kept ready to
// print from a crash handler: the rendered text is rebuilt after every change.
namespace monkey {

class Trail
{
public:
    explicit Trail(int keep = 30) : m_keep(keep) {}

    void begin(int step, const QString &action);
    // A line under the running step (a message box answered, a restart).
    void note(const QString &line);
    QString text() const;
    // The same text as one C string, valid until the next change.
    const char *raw() const { return m_raw.c_str(); }
    void setHeader(const QString &header);
    void clear();

private:
    void render();

    struct Entry
    {
        int step;
        QString action;
        QStringList notes;
    };
    int m_keep;
    QString m_header;
    std::deque<Entry> m_entries;
    std::string m_raw;
};

// Prints the header and the trail when the process dies from a signal or a
// step hangs: keeps the walk's thread working for more than hangSeconds of
// processor time, or waits ten times that on the wall clock. Then lets the
// process die as it would.
void installCrashReport(const Trail *trail, int hangSeconds);
// Called after every step, so the hang watch knows the walk moves on.
void stepDone();
void removeCrashReport();

} // namespace monkey
