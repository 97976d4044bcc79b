#pragma once

#include "platform/page_surface.h"

#include <memory>

namespace platform {

// The print dialog. Every printout asks for a fresh job: open() shows the
// dialog and yields the job's page surface, or nothing when the student
// cancels or nothing can be printed (the student is told why). Destroying the
// surface ends the job and sends it. The real one is in real_services.h; tests
// print into PDF files (tests/support/pdf_printing.h).
class Printing
{
public:
    virtual ~Printing() = default;
    virtual std::unique_ptr<PageSurface> open() = 0;
};

Printing &printing();
// Installs the print service; before any is installed every dialog is cancelled.
void install(std::unique_ptr<Printing> s);

} // namespace platform
