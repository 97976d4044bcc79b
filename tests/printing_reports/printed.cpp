/*
 * Helpers for the print tests: one installs a PDF print service and hands back a reference to it,
 * one reads a PDF back as the per-page text that pdftotext lays out, and one gathers the texts
 * that a job recorded on a single page.
 */
#include "printed.h"

#include <QProcess>
#include <QTest>

namespace testing {

platform::PdfPrinting &installPdfPrinting(const QString &folder)
{
    auto printing = std::make_unique<platform::PdfPrinting>(folder);
    // The reference is taken before the move, because printing is empty once it has been handed to
    // install.
    platform::PdfPrinting &pdf = *printing;
    platform::install(std::move(printing));
    return pdf;
}

QStringList pdfPages(const QString &file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A run that exceeds thirty seconds or fails yields an empty list, so page-count checks fail
    // instead of hanging.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        qWarning("pdftotext could not read %s", qPrintable(file));
        return {};
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, the last one too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList textsOnPage(const platform::SurfaceRecord &record, int page)
{
    QStringList texts;
    for (const platform::Drawn &d : record.onPage(page))
        if (d.kind == platform::Drawn::Text)
            texts.append(d.text);
    return texts;
}

} // namespace testing
