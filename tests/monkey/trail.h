#pragma once

#include "monkey/action.h"

#include <QFile>
#include <QJsonObject>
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

// Every step of a walk as it was played, to play it again exactly: one JSON object
// a line, the header first, then each action as it resolved (window, point, keys,
// text) before it runs, the widget its input reached, each die the step draws
// (message-box answers, the other program's choices, a context menu's entry) as it
// is drawn, and each restart after a known fault. A play of the trail notes where
// its input reached another widget. Written as the walk goes, so a crash leaves
// the trail whole up to the step that crashed.
class TrailFile
{
public:
    struct Entry
    {
        int step = 0;
        enum class What { Action, Restart } what = What::Action;
        bool freshBank = false;
        Action action;
    };

    bool open(const QString &path, const QJsonObject &header);
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }
    void action(int step, const Action &a);
    void die(int value);
    // The widget the running action's input reached.
    void reached(const QString &widget);
    void restart(bool freshBank);

    // The header and the entries of a trail; false with the reason in *error.
    static bool read(const QString &path, QJsonObject *header, QList<Entry> *entries, QString *error);

private:
    void write(const QJsonObject &line);
    QFile m_file;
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
