#pragma once

#include "platform/page_surface.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QQueue>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The print dialog. Every printout asks for a fresh job: open() shows the
// dialog and yields the job's page surface, or nothing when the student
// cancels. Destroying the surface ends the job and sends it.
class Printing
{
public:
    virtual ~Printing() = default;
    virtual std::unique_ptr<PageSurface> open() = 0;
};

Printing &printing();
// Installs the print service; before any is installed every dialog is cancelled.
void install(std::unique_ptr<Printing> s);

// The real one: a fresh QPrinter per job, chosen in QPrintDialog. Without an
// installed printer the dialog's "Print to File (PDF)" still works.
std::unique_ptr<Printing> makeDialogPrinting();

// Prints every accepted job into a PDF file of its own in a folder, on a page
// of a given size and orientation whose printable area lies within margins (in
// points), and keeps a record of what each job drew. Tests and the benchmark use it.
class PdfPrinting final : public Printing
{
public:
    explicit PdfPrinting(const QString &folder, QPageSize::PageSizeId paper = QPageSize::Letter,
                         QMarginsF margins = QMarginsF(18, 18, 18, 18),
                         QPageLayout::Orientation orientation = QPageLayout::Portrait);
    std::unique_ptr<PageSurface> open() override;

    struct Job
    {
        QString file; // the PDF, complete once the surface is gone
        std::shared_ptr<SurfaceRecord> record;
    };
    QQueue<bool> answers; // the next dialogs' answers: false cancels; accepted when empty
    bool recording = true;
    // Called after every drawing of every job (tests act in the middle of a job).
    std::function<void(const Drawn &)> observer;
    int dialogs = 0; // dialogs opened
    QList<Job> jobs; // accepted jobs, in order

private:
    QString m_folder;
    QPageSize::PageSizeId m_paper;
    QMarginsF m_margins;
    QPageLayout::Orientation m_orientation;
};

} // namespace platform
