/*
 * Finds an unused file name for printed output and runs a print through the print module.
 * freeFileName numbers a taken name's stem upward until a name is free. DialogPrinting::open gets
 * the module, offers a name from offer(), lets the module's dialog pick a device and possibly
 * change the file, remembers that file for the next offer, and wraps the device in a PageSurface
 * that reports where PDF pages went.
 */
#include "platform/dialog_printing.h"

#include "platform/print_module.h"
#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QRegularExpression>

namespace platform {

QString freeFileName(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return path;
    // A stem ending in "-N" resumes counting from N: if "test-2.pdf" exists, stem becomes "test"
    // and the first try is "test-3.pdf".
    static const QRegularExpression numbered(QStringLiteral("^(.*)-(\\d{1,6})$"));
    QString stem = info.completeBaseName();
    int n = 1;
    if (const auto m = numbered.match(stem); m.hasMatch()) {
        stem = m.captured(1);
        n = m.captured(2).toInt();
    }
    // Only the last suffix counts, so "a.tar.gz" numbers as "a.tar-2.gz".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QDir folder = info.dir();
    QString free;
    do
        free = folder.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(++n).arg(suffix));
    while (QFileInfo::exists(free));
    return free;
}

DialogPrinting::DialogPrinting(ModuleSource module) : m_module(std::move(module)) {}

QString DialogPrinting::offer(bool hasPrinter) const
{
    if (!m_lastFile.isEmpty())
        return freeFileName(m_lastFile);
    if (!hasPrinter)
        return freeFileName(QDir(QDir::homePath()).filePath(QStringLiteral("print.pdf")));
    return QString();
}

std::unique_ptr<PageSurface> DialogPrinting::open()
{
    QString reason;
    PrintModule *module = m_module(&reason);
    if (!module) {
        dialogs().notice(QStringLiteral("Printing is not available: %1").arg(reason));
        return nullptr;
    }
    QString file = offer(module->hasPrinter());
    std::unique_ptr<QPagedPaintDevice> printer = module->choosePrinter(&file);
    if (!printer)
        return nullptr;
    // An empty file here clears the remembered one, so the next offer starts over.
    m_lastFile = file;
    auto surface = std::make_unique<PageSurface>(std::move(printer));
    if (!file.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(file);
        surface->setEnded([shown](bool written) {
            dialogs().notice(
                written ? QStringLiteral("The pages were written to the PDF file %1.").arg(shown)
                        : QStringLiteral("The pages could not be written to the PDF file %1.").arg(shown));
        });
    }
    return surface;
}

} // namespace platform
