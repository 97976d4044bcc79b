// The print module: Qt Print Support's printer and print dialog.

#include "platform/print_module.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

class PrintSupportModule final : public QObject, public platform::PrintModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.studiary.PrintModule/2")
    Q_INTERFACES(platform::PrintModule)
public:
    bool hasPrinter() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    std::unique_ptr<QPagedPaintDevice> choosePrinter(QString *file) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!file->isEmpty())
            printer->setOutputFileName(*file);
        QPrintDialog dialog(printer.get(), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        *file = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
        return printer;
    }
};

#include "print_module.moc"
