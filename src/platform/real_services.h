#pragma once

namespace platform {

// Installs the real dialogs, speech, cursor and media services and the
// picture catalogue as the source of declared pictures.
void installRealServices();

} // namespace platform
