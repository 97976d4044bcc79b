/*
 * Implements a printing service that writes each accepted job to a numbered PDF in a folder and
 * optionally records what the job drew.
 */
#include "support/pdf_printing.h"

#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>

namespace testing {

PdfPrinting::PdfPrinting(const QString &folder, QPageSize::PageSizeId paper, QMarginsF margins,
                         QPageLayout::Orientation orientation)
    : m_folder(folder), m_paper(paper), m_margins(margins), m_orientation(orientation)
{
}

std::unique_ptr<platform::PageSurface> PdfPrinting::open()
{
    // Every dialog is counted, cancelled ones too. An answer is used up only when one is queued,
    // and an empty queue accepts.
    ++dialogs;
    if (!answers.isEmpty() && !answers.dequeue())
        return nullptr;
    Job job;
    // Numbered by accepted jobs only: job1.pdf, then job2.pdf, with cancelled dialogs skipped.
    job.file = QDir(m_folder).filePath(QStringLiteral("job%1.pdf").arg(jobs.size() + 1));
    auto writer = std::make_unique<QPdfWriter>(job.file);
    writer->setPageLayout(QPageLayout(QPageSize(m_paper), m_orientation, m_margins, QPageLayout::Point));
    writer->setResolution(1200);
    auto surface = std::make_unique<platform::PageSurface>(std::move(writer));
    if (recording) {
        // The record is shared with the job, so a test can still read it after the surface is
        // gone.
        job.record = std::make_shared<platform::SurfaceRecord>();
        job.record->observer = observer;
        surface->setRecord(job.record);
    }
    jobs.append(job);
    return surface;
}

QStringList textLines(const QString &text)
{
    // CR and LF each end a line. For example, "A\rB\r" gives "A\nB\n", which splits into ["A",
    // "B", ""], and the trailing empty piece is dropped.
    QStringList lines = QString(text).replace(QChar(13), QLatin1Char('\n')).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace testing
