#pragma once

#include <memory>

namespace platform {

class Dialogs;
class Media;
class Printing;

// The message boxes, file choosers and colour picker of the real program.
std::unique_ptr<Dialogs> makeMessageBoxDialogs();

// The start sound through the media module.
std::unique_ptr<Media> makePlayerMedia();

// The print dialog of the print module; without the module each printout tells
// the student why nothing can be printed.
std::unique_ptr<Printing> makeDialogPrinting();

// Installs the real dialogs, speech, cursor, media and printing services and the
// picture catalogue as the source of declared pictures.
void installRealServices();

} // namespace platform
