// The print module: Qt Print Support's printer and print dialog, kept out of
// the executable and opened with the first printout.

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

// A printer chosen in the print dialog, or null when the student cancels.
extern "C" Q_DECL_EXPORT QPagedPaintDevice *studiaryChoosePrinter(QWidget *parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer.release();
}
