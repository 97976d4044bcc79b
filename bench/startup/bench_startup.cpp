// Start-up: from starting the process to its first window on the screen, for
// the program (its start window) and for a bare Qt Widgets program that shows
// the same splash picture. Runs on an X server (Xvfb is enough):
//   DISPLAY=:N bench_startup [runs [other-program ...]]   (default 7 runs)
// Other programs (say, an earlier build's executable in a copy of its program
// folder) are timed in the same run, for a before-and-after figure.
// The time ends at the X server's MapNotify of the process's first top-level window.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTextStream>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

int bareProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel splash;
    splash.setPixmap(QPixmap(QStringLiteral(STUDIARY_SPLASH)));
    splash.show();
    return app.exec();
}

class MapWatch
{
public:
    MapWatch()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, it.data->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ok = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    bool ok() const { return m_ok; }

    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Milliseconds since timer until the next MapNotify, or -1 after timeoutMs.
    double waitForMap(const QElapsedTimer &timer, int timeoutMs)
    {
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (timer.elapsed() < timeoutMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return double(timer.nsecsElapsed()) / 1e6;
            }
            poll(&fd, 1, 10);
        }
        return -1;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    bool m_ok = false;
};

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? -1 : times[times.size() / 2];
}

// One start of program; milliseconds to its first window, or -1.
double timeToFirstWindow(MapWatch &watch, const QString &program, const QStringList &arguments)
{
    watch.drain();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    const double ms = watch.waitForMap(timer, 30000);
    child.kill();
    child.waitForFinished();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareProgram(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    MapWatch watch;
    if (!watch.ok()) {
        out << "needs an X display: DISPLAY=:N with Xvfb :N running\n";
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    // The programs take turns, so a change in the machine's load falls on all of them alike.
    struct Subject
    {
        QString name;
        QString program;
        QStringList arguments;
        QList<double> times;
    };
    QList<Subject> subjects{
        {QStringLiteral("bare Qt Widgets program, the splash picture:"),
         QCoreApplication::applicationFilePath(),
         {QStringLiteral("--bare")},
         {}},
        {QStringLiteral("the program, its start window:"), QStringLiteral(STUDIARY_PROGRAM), {}, {}}};
    for (const QString &other : QCoreApplication::arguments().mid(2))
        subjects.append({other + u':', other, {}, {}});
    for (int i = 0; i < runs; ++i)
        for (Subject &s : subjects)
            if (const double ms = timeToFirstWindow(watch, s.program, s.arguments); ms >= 0)
                s.times.append(ms);
    const double bare = median(subjects[0].times);
    out << QStringLiteral("start to first window, median of %1 runs taken in turn\n").arg(runs);
    for (const Subject &s : subjects) {
        const double ms = median(s.times);
        out << QStringLiteral("  %1 %2 ms").arg(s.name, -44).arg(ms, 6, 'f', 1);
        if (&s != &subjects[0])
            out << QStringLiteral("   ratio %1").arg(bare > 0 ? ms / bare : 0.0, 0, 'f', 2);
        out << '\n';
    }
    return 0;
}
