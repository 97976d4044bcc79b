#pragma once

#include <QString>

class QKeyEvent;

namespace platform {

// The key as the program's key handlers see it: the typed character, or the
// classic control character of a special key (Return 13, arrows 28 to 31, ...).
QString keyText(const QKeyEvent *event);

// A modifier pressed alone (Shift, Ctrl, Alt, Meta) is no key to the program:
// it only changes the key pressed with it.
bool isModifierOnly(const QKeyEvent *event);

} // namespace platform
