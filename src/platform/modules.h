#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace platform {

// Looks up symbol in the program's module beside the executable (or in the
// folder set below); null, with a warning naming what is missing, when it cannot.
QFunctionPointer moduleSymbol(const char *module, const char *symbol, const char *missing);

// Where modules are looked for instead of the executable's folder (tests).
void setModuleFolder(const QString &folder);

// The print module's entry point: a printer chosen in the print dialog, null when cancelled.
using ChoosePrinter = QPagedPaintDevice *(*)(QWidget *parent);
inline constexpr char kChoosePrinter[] = "studiaryChoosePrinter";
inline constexpr char kPrintModule[] = "studiary_print";

} // namespace platform
