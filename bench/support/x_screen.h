#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <xcb/xcb.h>

#include <functional>

namespace bench {

// A top-level window of the X server's screen, as XScreen watched it from its creation.
struct XWindow
{
    xcb_window_t id = 0;
    QString title;  // _NET_WM_NAME when it was mapped
    QRect geometry; // in root coordinates; its size follows its configuration
    QRegion drawn;  // window coordinates
    bool mapped = false;
    double mappedMs = -1; // on the screen's clock
    double drawnMs = -1;  // when its drawing first covered it whole
    qint64 pid = 0;       // _NET_WM_PID, read on demand (pidOf); -1 when it has none
};

// Watches every top-level window made on the X server of DISPLAY for its mapping and
// its drawing: "drawn" is the moment the drawing the server received for it (the
// DAMAGE extension, raw rectangles, watched from the window's creation) covers it
// whole, the program's first complete paint (Qt gives its windows no background, so
// the server paints nothing of its own). Works under a reparenting window manager:
// each window's own structure events are asked for, since the root hears only of
// the frame's. Times are milliseconds on the screen's clock (startClock).
class XScreen
{
public:
    // withInput: also the XTEST extension, for click().
    explicit XScreen(bool withInput = false);
    ~XScreen();
    XScreen(const XScreen &) = delete;
    XScreen &operator=(const XScreen &) = delete;

    // Connected, with the extensions asked for.
    bool ok() const { return m_ok; }

    // The windows heard of so far are forgotten (events that came in are handled first).
    void forget();
    void startClock() { m_clock.start(); }
    double now() const;

    // Handles the events that came in, waiting up to waitMs for the first.
    void pump(int waitMs);

    // The first mapped window that matches and is drawn whole; waits up to timeoutMs.
    // Its place is where it stands now: a window manager may have moved its frame
    // since it was mapped.
    const XWindow *waitDrawn(const std::function<bool(XWindow &)> &match, int timeoutMs);
    // The same for the first whose title starts with title.
    const XWindow *waitDrawn(const QString &title, int timeoutMs);
    // The time of the last drawing in any window once quietMs passed without any.
    double waitSettled(int quietMs, int timeoutMs);

    // Presses and releases the first button at x, y of the root window, once the hover
    // the motion starts is drawn; the clock starts as the press is sent (XTEST).
    void click(QPoint at);

    // The windows heard of since forget(), by id.
    QHash<xcb_window_t, XWindow> &windows() { return m_windows; }
    // The process that made the window (_NET_WM_PID, read once); -1 when unknown.
    qint64 pidOf(XWindow &w);

private:
    void handle(xcb_generic_event_t *event);
    void mapped(xcb_window_t window);
    void updateDrawn(XWindow &w);
    QString title(xcb_window_t window);
    QRect geometry(xcb_window_t window);
    xcb_atom_t atom(const char *name);

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    bool m_ok = false;
    QHash<xcb_window_t, XWindow> m_windows;
    QElapsedTimer m_clock;
    double m_lastDrawMs = -1;
};

} // namespace bench
