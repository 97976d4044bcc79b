#pragma once

#include <QList>

namespace platform {
class Form;
}

// Waiting until the program has nothing left to do, without a clock: what is
// pending is delivered until a whole round of the event loop delivers nothing.
namespace testing {

// Every window of the program in a fixed order (the registry's own order varies from run to run).
QList<platform::Form *> allWindows();

// Delivers posted events, deferred deletes and due timers, round by round,
// until one whole round delivers none. False when `rounds` rounds were not
// enough: something keeps posting (painting that causes painting, say).
[[nodiscard]] bool deliverPending(int rounds = 1000);

// Lets the program come to rest: delivers what is pending and makes every
// short one-shot timer of the windows come due at once (in the windows' order,
// so a random walk repeats), until nothing is pending and no such timer is
// armed. False when the program never comes to rest.
[[nodiscard]] bool settle();

} // namespace testing
