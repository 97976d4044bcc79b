#pragma once

#include <QObject>

#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace platform {

// Qt Print Support lives in a module of its own (libstudiary_print, see
// modules.h), opened with the first printout. Its root object:
class PrintModule
{
public:
    static constexpr char kModule[] = "studiary_print";
    virtual ~PrintModule() = default;
    // A fresh printer chosen in the print dialog; null when the student cancels.
    virtual std::unique_ptr<QPagedPaintDevice> choosePrinter(QWidget *parent) = 0;
};

} // namespace platform

Q_DECLARE_INTERFACE(platform::PrintModule, "org.studiary.PrintModule/1")
