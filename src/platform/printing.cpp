#include "platform/printing.h"

#include "platform/modules.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>

namespace platform {

namespace {

class NoPrinting final : public Printing
{
public:
    std::unique_ptr<PageSurface> open() override { return nullptr; }
};

class DialogPrinting final : public Printing
{
public:
    std::unique_ptr<PageSurface> open() override
    {
        static const auto choose = reinterpret_cast<ChoosePrinter>(
            moduleSymbol(kPrintModule, kChoosePrinter, "Nothing can be printed"));
        if (!choose)
            return nullptr;
        std::unique_ptr<QPagedPaintDevice> printer(choose(QApplication::activeWindow()));
        if (!printer)
            return nullptr;
        return std::make_unique<PageSurface>(std::move(printer));
    }
};

std::unique_ptr<Printing> &slot()
{
    static std::unique_ptr<Printing> service = std::make_unique<NoPrinting>();
    return service;
}

} // namespace

Printing &printing()
{
    return *slot();
}

void install(std::unique_ptr<Printing> s)
{
    slot() = std::move(s);
}

std::unique_ptr<Printing> makeDialogPrinting()
{
    return std::make_unique<DialogPrinting>();
}

PdfPrinting::PdfPrinting(const QString &folder, QPageSize::PageSizeId paper, QMarginsF margins,
                         QPageLayout::Orientation orientation)
    : m_folder(folder), m_paper(paper), m_margins(margins), m_orientation(orientation)
{
}

std::unique_ptr<PageSurface> PdfPrinting::open()
{
    ++dialogs;
    if (!answers.isEmpty() && !answers.dequeue())
        return nullptr;
    Job job;
    job.file = QDir(m_folder).filePath(QStringLiteral("job%1.pdf").arg(jobs.size() + 1));
    auto writer = std::make_unique<QPdfWriter>(job.file);
    writer->setPageLayout(QPageLayout(QPageSize(m_paper), m_orientation, m_margins, QPageLayout::Point));
    writer->setResolution(1200);
    auto surface = std::make_unique<PageSurface>(std::move(writer));
    if (recording) {
        job.record = std::make_shared<SurfaceRecord>();
        job.record->observer = observer;
        surface->setRecord(job.record);
    }
    jobs.append(job);
    return surface;
}

} // namespace platform
