#pragma once

#include "support/pdf_printing.h"
#include "support/program_fixture.h"
#include <QPageLayout>
#include <QPageSize>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;
class frmBuild;
class frmMain;

namespace bankgen {
struct Bank;
}

// The print window's tests alike: a program folder from a bank, the study
// window on a chapter, the print window opened by its "Print" button, and a
// print service that writes PDF files and records what each job drew.
namespace testing {

class PrintFixture
{
public:
    PrintFixture();
    ~PrintFixture();

    Doubles begin();
    void end();

    // The study window on chapter ("All" for the whole bank), then its "Print".
    frmBuild &open(const bankgen::Bank &bank, const QString &chapter);
    frmMain &study();
    ProgramFixture &program() { return m_program; }

    testing::PdfPrinting &printing() { return *m_printing; }
    // Prints the next jobs on paper in orientation, within 18-point margins (before any job).
    void usePaper(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);
    // The record of the last job, and its file.
    const platform::SurfaceRecord &record() const;
    QString file() const;
    // The texts of the last job's body: neither title nor footer nor page number.
    QStringList bodyTexts() const;
    // The last job's body lines one by one (wrapped texts split at their breaks).
    QStringList bodyLines() const;

    QString pictures() const;

private:
    ProgramFixture m_program;
    testing::PdfPrinting *m_printing = nullptr;
    std::unique_ptr<QTemporaryDir> m_pdfs;
};

// A bank of one chapter "Circuits" with count questions.
bankgen::Bank circuitsBank(int count);

// The words pdftotext reads from a file, page by page.
QStringList pdfPagesText(const QString &file);

// A word as poppler places it, in points from the page's top-left corner.
struct PdfWord
{
    QString text;
    double left, top, right, bottom;
};
struct PdfPage
{
    double width = 0, height = 0;
    QList<PdfWord> words; // in reading order
};
// Every page of a PDF with its words, read back by pdftotext -bbox.
QList<PdfPage> pdfWords(const QString &file);

} // namespace testing
