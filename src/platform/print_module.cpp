// The print module: Qt Print Support's printer and print dialog.

#include "platform/print_module.h"

#include <QPrintDialog>
#include <QPrinter>

class PrintSupportModule final : public QObject, public platform::PrintModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.studiary.PrintModule/1")
    Q_INTERFACES(platform::PrintModule)
public:
    std::unique_ptr<QPagedPaintDevice> choosePrinter(QWidget *parent) override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), parent);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer;
    }
};

#include "print_module.moc"
