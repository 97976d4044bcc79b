#include "support/x_screen.h"

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bench {

XScreen::XScreen(bool withInput)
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
    if (withInput) {
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_c, &xcb_test_id);
        if (!xtest || !xtest->present)
            return;
    }
    m_damageEvent = damage->first_event;
    free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_c);
    m_clock.start();
    m_ok = true;
}

XScreen::~XScreen()
{
    xcb_disconnect(m_c);
}

void XScreen::forget()
{
    pump(0);
    m_windows.clear();
    m_lastDrawMs = -1;
}

double XScreen::now() const
{
    return double(m_clock.nsecsElapsed()) / 1e6;
}

void XScreen::pump(int waitMs)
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

const XWindow *XScreen::waitDrawn(const std::function<bool(XWindow &)> &match, int timeoutMs)
{
    const double end = now() + timeoutMs;
    while (now() < end) {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it)
            if (it->mapped && it->drawnMs >= 0 && match(*it)) {
                if (const QRect there = geometry(it.key()); there.isValid())
                    it->geometry.moveTopLeft(there.topLeft());
                return &*it;
            }
        pump(5);
    }
    return nullptr;
}

const XWindow *XScreen::waitDrawn(const QString &title, int timeoutMs)
{
    return waitDrawn([&](XWindow &w) { return w.title.startsWith(title); }, timeoutMs);
}

double XScreen::waitSettled(int quietMs, int timeoutMs)
{
    const double end = now() + timeoutMs;
    while (now() < end) {
        const double last = std::max(m_lastDrawMs, 0.0);
        if (now() - last >= quietMs)
            return m_lastDrawMs;
        pump(10);
    }
    return m_lastDrawMs;
}

void XScreen::click(QPoint at)
{
    xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()), int16_t(at.y()),
                        0);
    free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    // The hover that the motion starts is drawn before the clock runs.
    waitSettled(150, 5000);
    m_lastDrawMs = -1;
    startClock();
    xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, m_root, 0, 0, 0);
    xcb_flush(m_c);
}

qint64 XScreen::pidOf(XWindow &w)
{
    if (w.pid != 0)
        return w.pid;
    xcb_get_property_reply_t *p = xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, w.id, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    // Not set yet before the window is mapped: asked again then.
    if (p && xcb_get_property_value_length(p) == 4)
        w.pid = *static_cast<const uint32_t *>(xcb_get_property_value(p));
    else if (w.mapped)
        w.pid = -1;
    free(p);
    return w.pid;
}

void XScreen::handle(xcb_generic_event_t *event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
        if (e->parent != m_root)
            return;
        // Watched from its creation, so that no drawing is missed. Its own map,
        // configuration and destruction are asked for too: a window manager that puts
        // it in a frame makes the frame its parent, and the root hears of the frame's alone.
        const xcb_damage_damage_t damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, e->window, XCB_CW_EVENT_MASK, &mask);
        XWindow w;
        w.id = e->window;
        w.geometry = QRect(e->x, e->y, e->width, e->height);
        m_windows.insert(e->window, w);
        // Mapped before the request above reached the server: its map was not heard.
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, e->window), nullptr);
        if (a && a->map_state != XCB_MAP_STATE_UNMAPPED)
            mapped(e->window);
        free(a);
    } else if (type == XCB_REPARENT_NOTIFY) {
        // The frame is the window manager's, not the program's.
        auto *e = reinterpret_cast<xcb_reparent_notify_event_t *>(event);
        if (e->parent != m_root)
            m_windows.remove(e->parent);
    } else if (type == XCB_MAP_NOTIFY) {
        mapped(reinterpret_cast<xcb_map_notify_event_t *>(event)->window);
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(event);
        auto it = m_windows.find(e->window);
        if (it != m_windows.end()) {
            it->geometry.setSize(QSize(e->width, e->height));
            updateDrawn(*it);
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        m_windows.remove(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window);
    } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
        auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(event);
        m_lastDrawMs = now();
        auto it = m_windows.find(e->drawable);
        if (it == m_windows.end())
            return;
        it->drawn += QRect(e->area.x, e->area.y, e->area.width, e->area.height);
        updateDrawn(*it);
    }
}

void XScreen::mapped(xcb_window_t window)
{
    auto it = m_windows.find(window);
    if (it == m_windows.end() || it->mapped)
        return;
    it->mapped = true;
    it->mappedMs = now();
    it->title = title(window);
    if (const QRect there = geometry(window); there.isValid())
        it->geometry = there;
    updateDrawn(*it);
}

void XScreen::updateDrawn(XWindow &w)
{
    const QRect whole(QPoint(0, 0), w.geometry.size());
    if (w.drawnMs < 0 && w.mapped && !whole.isEmpty() && w.drawn.intersected(whole) == QRegion(whole))
        w.drawnMs = now();
}

xcb_atom_t XScreen::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
}

QString XScreen::title(xcb_window_t window)
{
    QString text;
    xcb_get_property_reply_t *p = xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024), nullptr);
    if (p)
        text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(p)),
                                 xcb_get_property_value_length(p));
    free(p);
    return text;
}

QRect XScreen::geometry(xcb_window_t window)
{
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
    QRect r;
    if (g && t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    return r;
}

} // namespace bench
