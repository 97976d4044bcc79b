#pragma once

#include "platform/printing.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace testing {

// Prints every accepted job into a PDF file of its own in a folder, on a page
// of a given size and orientation whose printable area lies within margins (in points), and
// keeps a record of what each job drew. Tests and the benchmarks use it.
class PdfPrinting final : public platform::Printing
{
public:
    explicit PdfPrinting(const QString &folder, QPageSize::PageSizeId paper = QPageSize::Letter,
                         QMarginsF margins = QMarginsF(18, 18, 18, 18),
                         QPageLayout::Orientation orientation = QPageLayout::Portrait);
    std::unique_ptr<platform::PageSurface> open() override;

    struct Job
    {
        QString file; // the PDF, complete once the surface is gone
        std::shared_ptr<platform::SurfaceRecord> record;
    };
    QQueue<bool> answers; // the next dialogs' answers: false cancels; accepted when empty
    bool recording = true;
    // Called after every drawing of every job (tests act in the middle of a job).
    std::function<void(const platform::Drawn &)> observer;
    int dialogs = 0; // dialogs opened
    QList<Job> jobs; // accepted jobs, in order

private:
    QString m_folder;
    QPageSize::PageSizeId m_paper;
    QMarginsF m_margins;
    QPageLayout::Orientation m_orientation;
};

// A printed text's lines, whichever line ends it was drawn with (the program's texts
// keep the carriage returns of the reports), without the empty lines at its end.
QStringList textLines(const QString &text);

} // namespace testing
