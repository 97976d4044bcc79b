#pragma once

#include <memory>

namespace platform {

class Dialogs;

// The message boxes, file choosers and colour picker of the real program.
std::unique_ptr<Dialogs> makeMessageBoxDialogs();

// Installs the real dialogs, speech, cursor, media and printing services and the
// picture catalogue as the source of declared pictures.
void installRealServices();

} // namespace platform
