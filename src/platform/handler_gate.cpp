/*
 * Keeps a process-wide, numbered list of gates and runs a handler through them. A HandlerPass asks
 * each gate's before in the order the gates were added, until one refuses. When the pass is
 * destroyed, it calls the after of every gate it asked, in reverse order. g_passing counts the
 * passes still alive, so a gate can tell the outermost handler from nested ones. InputLook turns a
 * window's callbacks into a gate that acts only for that window and only at the outermost pass,
 * and removes the gate when it is destroyed.
 */
#include "platform/handler_gate.h"

#include "platform/form.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct Registered
{
    int id;
    HandlerGate gate;
};

// Kept in the order added. Ids count up from 1 and are not reused, so gateOf never finds an id
// once it has been removed.
std::vector<Registered> g_gates;
int g_lastId = 0;
int g_passing = 0; // passes alive, nested

// Looks a gate up by its number each time instead of holding a pointer, because push_back or erase
// may move or drop entries. Returns null once the gate is removed.
const HandlerGate *gateOf(int id)
{
    const auto it =
        std::find_if(g_gates.cbegin(), g_gates.cend(), [id](const Registered &r) { return r.id == id; });
    return it == g_gates.cend() ? nullptr : &it->gate;
}

} // namespace

int addHandlerGate(HandlerGate gate)
{
    g_gates.push_back({++g_lastId, std::move(gate)});
    return g_lastId;
}

void removeHandlerGate(int id)
{
    std::erase_if(g_gates, [id](const Registered &r) { return r.id == id; });
}

HandlerPass::HandlerPass(Form *acting, const QString &handler) : m_acting(acting), m_handler(handler)
{
    ++g_passing;
    // By number, since a gate may add or remove gates while it looks.
    QList<int> ids;
    for (const Registered &r : g_gates)
        ids.append(r.id);
    for (const int id : std::as_const(ids)) {
        const HandlerGate *gate = gateOf(id);
        if (!gate)
            continue;
        // Recorded before the gate is asked, so a gate that refuses is still told after.
        m_told.append(id);
        // A copy: the gate may remove itself (its window closing) while it looks.
        const auto before = gate->before;
        if (before && !before(acting, handler)) {
            m_admitted = false;
            break;
        }
    }
}

HandlerPass::~HandlerPass()
{
    // Reverse order: the gates asked first are told last. A gate removed meanwhile is skipped,
    // because gateOf no longer finds it.
    for (auto it = m_told.crbegin(); it != m_told.crend(); ++it)
        if (const HandlerGate *gate = gateOf(*it); gate && gate->after) {
            const auto after = gate->after;
            after(m_acting, m_handler);
        }
    // Decremented only after every after has run, so outermost() still holds inside the afters of
    // the outermost pass.
    --g_passing;
}

bool HandlerPass::outermost()
{
    return g_passing == 1;
}

InputLook::InputLook(Form *window, std::function<void(const QString &)> before, std::function<void()> after)
{
    m_gate = addHandlerGate({[window, before = std::move(before)](Form *acting, const QString &handler) {
                                 // The look never refuses: it returns true whatever before does.
                                 // It only looks while the window is shown, and when handlers
                                 // nest, only the first one counts.
                                 if (acting == window && HandlerPass::outermost() && window->isVisible())
                                     before(handler);
                                 return true;
                             },
                             [window, after = std::move(after)](Form *acting, const QString &) {
                                 // There is no visibility check here, so after() still runs when
                                 // the handler has hidden the window.
                                 if (after && acting == window && HandlerPass::outermost())
                                     after();
                             }});
}

InputLook::~InputLook()
{
    removeHandlerGate(m_gate);
}

bool cameToFront(const QWidget *window, const QEvent *event)
{
    // True only when no HandlerScope is current, that is, outside any handler.
    return event->type() == QEvent::ActivationChange && window->isActiveWindow() && !HandlerScope::current();
}

} // namespace platform
