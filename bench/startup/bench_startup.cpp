// Start-up: from starting the process to its first window on the screen, for
// the program (its start window) and for a bare Qt Widgets program that shows
// the same splash picture. Runs on an X server (Xvfb is enough, with or without
// a window manager):
//   DISPLAY=:N bench_startup [RUNS [SIZES [OTHER-PROGRAM ...]]]
// RUNS fresh processes of each (default 7), taken in turn, so that a change in
// the machine's load falls on all of them alike. SIZES is a comma list of bank
// sizes ("-" for none): the program also starts on a copy of its folder whose
// bank holds that many questions in chapters of 1,000. Other programs (say, an
// earlier build's executable in a copy of its program folder) are timed in the
// same run, on their own bank and on each size, for a before-and-after figure.
//
// "Mapped" ends at the X server's MapNotify of the process's first top-level
// window; "drawn" when the drawing that window received covers it whole (the X
// DAMAGE extension: the program's first complete paint has reached the server;
// Qt gives its windows no background, so the server paints nothing itself).

#include "bank/bank.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QRegion>
#include <QTemporaryDir>
#include <QTextStream>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

int bareProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel splash;
    splash.setPixmap(QPixmap(QStringLiteral(STUDIARY_SPLASH)));
    splash.show();
    return app.exec();
}

// The bank of a long use: chapters of 1,000 questions, every third one
// unanswered, every seventh in the memory of wrong answers (as bench::markAnswers).
bankgen::Bank largeBank(int questions)
{
    bankgen::Bank bank;
    const int chapters = std::max(1, questions / 1000);
    for (int c = 0; c < chapters; ++c)
        bank.addChapter(QStringLiteral("Chapter %1").arg(c + 1), questions / chapters);
    bank.markRows = int(bank.questions.size());
    for (int i = 0; i < bank.questions.size(); ++i) {
        auto &q = bank.questions[i];
        q.remember = i % 3 == 0 ? QStringLiteral("R") : QStringLiteral("X");
        q.x = i % 7 == 0 ? QStringLiteral("X") : QString();
    }
    return bank;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? -1 : times[times.size() / 2];
}

struct Times
{
    double mapped = -1;
    double drawn = -1;
};

// Watches every window made on the screen for its mapping and its drawing.
class Screen
{
public:
    Screen()
    {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_c))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        m_damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        xcb_intern_atom_reply_t *pid =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, 11, "_NET_WM_PID"), nullptr);
        if (!pid)
            return;
        m_pidAtom = pid->atom;
        free(pid);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_ok = true;
    }
    ~Screen() { xcb_disconnect(m_c); }
    bool ok() const { return m_ok; }

    void forget()
    {
        pump(0);
        m_windows.clear();
    }

    // Milliseconds since timer until a window of process pid is mapped and
    // until one is drawn whole; -1 for what did not happen within timeoutMs.
    Times waitDrawn(const QElapsedTimer &timer, qint64 pid, int timeoutMs)
    {
        Times t;
        while (timer.elapsed() < timeoutMs && t.drawn < 0) {
            pump(5);
            for (Window &w : m_windows) {
                if (w.pid == 0 && w.mapped)
                    w.pid = windowPid(w.id);
                if (w.pid != pid)
                    continue;
                if (w.mapped && t.mapped < 0)
                    t.mapped = w.mappedMs;
                if (w.drawnMs >= 0)
                    t.drawn = w.drawnMs;
            }
        }
        if (t.drawn >= 0)
            for (const Window &w : std::as_const(m_windows))
                if (w.pid == pid && w.mapped)
                    t.mapped = std::min(t.mapped, w.mappedMs);
        return t;
    }

    void startClock(const QElapsedTimer *timer) { m_timer = timer; }

private:
    struct Window
    {
        xcb_window_t id = 0;
        QSize size;
        QRegion drawn;
        bool mapped = false;
        double mappedMs = -1;
        double drawnMs = -1;
        qint64 pid = 0;
    };

    double now() const { return m_timer ? double(m_timer->nsecsElapsed()) / 1e6 : 0; }

    void pump(int waitMs)
    {
        pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
        xcb_generic_event_t *event = xcb_poll_for_event(m_c);
        if (!event && waitMs > 0 && poll(&fd, 1, waitMs) > 0)
            event = xcb_poll_for_event(m_c);
        while (event) {
            handle(event);
            free(event);
            event = xcb_poll_for_event(m_c);
        }
    }

    void handle(xcb_generic_event_t *event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (e->parent != m_root)
                return;
            // Watched from its creation, so that no drawing is missed; its own
            // structure events too, since a window manager's frame takes its MapNotify.
            const xcb_damage_damage_t damage = xcb_generate_id(m_c);
            xcb_damage_create(m_c, damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_c, e->window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(m_c);
            Window w;
            w.id = e->window;
            w.size = QSize(e->width, e->height);
            m_windows.insert(e->window, w);
        } else if (type == XCB_MAP_NOTIFY) {
            auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            auto it = m_windows.find(e->window);
            if (it == m_windows.end() || it->mapped)
                return;
            it->mapped = true;
            it->mappedMs = now();
            updateDrawn(*it);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event);
            auto it = m_windows.find(e->window);
            if (it != m_windows.end())
                it->size = QSize(e->width, e->height);
        } else if (type == XCB_DESTROY_NOTIFY) {
            m_windows.remove(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
        } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            auto it = m_windows.find(e->drawable);
            if (it == m_windows.end())
                return;
            it->drawn += QRect(e->area.x, e->area.y, e->area.width, e->area.height);
            updateDrawn(*it);
        }
    }

    void updateDrawn(Window &w)
    {
        const QRect whole(QPoint(0, 0), w.size);
        if (w.drawnMs < 0 && w.mapped && !whole.isEmpty() && w.drawn.intersected(whole) == QRegion(whole))
            w.drawnMs = now();
    }

    qint64 windowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *p = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        qint64 pid = -1;
        if (p && xcb_get_property_value_length(p) == 4)
            pid = *static_cast<const uint32_t *>(xcb_get_property_value(p));
        free(p);
        return pid;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    uint8_t m_damageEvent = 0;
    bool m_ok = false;
    QHash<xcb_window_t, Window> m_windows;
    const QElapsedTimer *m_timer = nullptr;
};

// One start of program; its times, -1 where it did not happen.
Times startOnce(Screen &screen, const QString &program, const QStringList &arguments)
{
    screen.forget();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    screen.startClock(&timer);
    timer.start();
    child.start(program, arguments);
    child.waitForStarted();
    const Times t = screen.waitDrawn(timer, child.processId(), 30000);
    screen.startClock(nullptr);
    child.kill();
    child.waitForFinished();
    return t;
}

// A copy of the folder of program whose bank holds questions questions.
QString copyWithBank(const QString &program, const QString &to, const QString &bank)
{
    QDir().mkpath(to);
    QProcess cp;
    cp.start(QStringLiteral("cp"),
             {QStringLiteral("-a"), QFileInfo(program).absolutePath() + QStringLiteral("/."), to});
    cp.waitForFinished(-1);
    QFile::remove(to + QStringLiteral("/QVR1D.rsd"));
    if (!QFile::copy(bank, to + QStringLiteral("/QVR1D.rsd")))
        qFatal("cannot copy the bank to %s", qPrintable(to));
    return to + QLatin1Char('/') + QFileInfo(program).fileName();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareProgram(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Screen screen;
    if (!screen.ok()) {
        out << "needs an X display with the DAMAGE extension: DISPLAY=:N with Xvfb :N running\n";
        return 1;
    }
    const QStringList args = QCoreApplication::arguments();
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 7;
    QList<int> sizes;
    if (args.size() > 2)
        for (const QString &size : args[2].split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (size.toInt() > 0)
                sizes.append(size.toInt());
    QStringList programs{QStringLiteral(STUDIARY_PROGRAM)};
    programs += args.mid(3);

    // The banks of the sizes asked for, written once; each program gets a folder with each.
    QTemporaryDir work;
    QHash<int, QString> banks;
    for (int size : sizes) {
        const bankgen::Bank bank = largeBank(size);
        const QString folder = work.filePath(QStringLiteral("bank%1").arg(size));
        QString error;
        banks.insert(size, bankgen::createProgramFolder(folder, bank, &error));
        if (banks.value(size).isEmpty())
            qFatal("cannot write the bank: %s", qPrintable(error));
    }

    struct Subject
    {
        QString name;
        QString program;
        QStringList arguments;
        QList<double> mapped, drawn;
    };
    QList<Subject> subjects{{QStringLiteral("bare Qt Widgets program, the splash picture"),
                             QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--bare")},
                             {},
                             {}}};
    for (int p = 0; p < programs.size(); ++p) {
        const QString name = p == 0 ? QStringLiteral("the program") : programs[p];
        subjects.append({name + QStringLiteral(", its own bank"), programs[p], {}, {}, {}});
        for (int size : sizes)
            subjects.append(
                {name + QStringLiteral(", %1 questions").arg(size),
                 copyWithBank(programs[p], work.filePath(QStringLiteral("program%1-%2").arg(p).arg(size)),
                              banks.value(size)),
                 {},
                 {},
                 {}});
    }
    for (int i = 0; i < runs; ++i)
        for (Subject &s : subjects) {
            const Times t = startOnce(screen, s.program, s.arguments);
            if (t.mapped >= 0)
                s.mapped.append(t.mapped);
            if (t.drawn >= 0)
                s.drawn.append(t.drawn);
        }
    const double bareMapped = median(subjects[0].mapped);
    const double bareDrawn = median(subjects[0].drawn);
    const auto ratio = [](double ms, double floor) {
        return QStringLiteral("%1").arg(floor > 0 ? ms / floor : 0.0, 5, 'f', 2);
    };
    out << QStringLiteral("start to first window, median of %1 runs taken in turn (ms; ratio to the bare "
                          "program)\n")
               .arg(runs);
    out << QStringLiteral("  %1 %2 %3 %4 %5\n")
               .arg(QString(), -56)
               .arg(QStringLiteral("mapped"), 8)
               .arg(QString(), 5)
               .arg(QStringLiteral("drawn"), 8)
               .arg(QString(), 5);
    for (const Subject &s : subjects) {
        const double mapped = median(s.mapped);
        const double drawn = median(s.drawn);
        out << QStringLiteral("  %1 %2 %3 %4 %5\n")
                   .arg(s.name + u':', -56)
                   .arg(mapped, 8, 'f', 1)
                   .arg(&s == &subjects[0] ? QString(5, u' ') : ratio(mapped, bareMapped))
                   .arg(drawn, 8, 'f', 1)
                   .arg(&s == &subjects[0] ? QString(5, u' ') : ratio(drawn, bareDrawn));
    }
    return 0;
}
