#pragma once

namespace platform {

// Installs the real dialogs, speech, cursor, media and printing services and the
// picture catalogue as the source of declared pictures.
void installRealServices();

} // namespace platform
