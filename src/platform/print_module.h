#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QPagedPaintDevice;

namespace platform {

// Qt Print Support lives in a module of its own (libstudiary_print, see
// modules.h), opened with the first printout. Its root object:
class PrintModule
{
public:
    static constexpr char kModule[] = "studiary_print";
    virtual ~PrintModule() = default;
    // Whether a printer is installed; without one the dialog can only write a PDF file.
    virtual bool hasPrinter() = 0;
    // A fresh printer chosen in the print dialog, over the active window; null
    // when the student cancels. *file: in, the PDF file the dialog offers, with
    // "Print to File (PDF)" chosen (empty: the dialog's own choice); out, the
    // PDF file the pages go to, empty when they go to a printer.
    virtual std::unique_ptr<QPagedPaintDevice> choosePrinter(QString *file) = 0;
};

} // namespace platform

Q_DECLARE_INTERFACE(platform::PrintModule, "org.studiary.PrintModule/2")
