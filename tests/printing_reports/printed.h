#pragma once

#include "platform/printing.h"

#include <QString>
#include <QStringList>

// Print jobs of the tests: printed into PDF files and read back.
namespace testing {

// Installs a print service that prints every accepted job into a PDF of its
// own in folder (US Letter) and records what each job drew; owned by the platform.
platform::PdfPrinting &installPdfPrinting(const QString &folder);

// The text of each page of a PDF, as pdftotext lays it out.
QStringList pdfPages(const QString &file);

// Every drawn text of a job on page (1-based), in drawing order.
QStringList textsOnPage(const platform::SurfaceRecord &record, int page);

} // namespace testing
