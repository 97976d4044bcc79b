#pragma once

#include "platform/printing.h"

#include <QString>

#include <functional>

namespace platform {

class PrintModule;

// The file name that is free in path's folder: path itself when no file has
// that name, else the stem numbered on ("test.pdf", "test-2.pdf", "test-3.pdf";
// a stem that ends in "-N" already counts on from N).
QString freeFileName(const QString &path);

// Printing through the print module's dialog. With no printer installed a
// printout goes to a PDF file, and a student prints a test, then its answer key:
// the dialog offers a free name beside the file printed to last in the session
// (or beside "print.pdf" in the home folder), so no printout overwrites another
// unasked, and a notice says where the pages were written.
class DialogPrinting final : public Printing
{
public:
    // The print module, or null with the reason in words for the student.
    using ModuleSource = std::function<PrintModule *(QString *reason)>;
    explicit DialogPrinting(ModuleSource module);
    std::unique_ptr<PageSurface> open() override;

    // The file the next dialog offers; empty leaves the dialog its printer.
    QString offer(bool hasPrinter) const;

private:
    ModuleSource m_module;
    QString m_lastFile; // the PDF file of the session's last printout; empty after one to a printer
};

} // namespace platform
