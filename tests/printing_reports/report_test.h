#pragma once

#include "printing/print_fixture.h"
#include "support/pdf_printing.h"
#include "support/program_fixture.h"

#include <QObject>

namespace testing {

// The printed-report tests alike: a print fixture begun before each case and
// ended after it, and its PDF print service with the record of every job.
class ReportTest : public QObject
{
    Q_OBJECT

protected:
    // The record of a job, the first one by default.
    const platform::SurfaceRecord &record(int job = 0) const { return *m_pdf->jobs.at(job).record; }

    PrintFixture m_print;
    Doubles m_doubles{};
    testing::PdfPrinting *m_pdf = nullptr;

private slots:
    void initTestCase() { ProgramFixture::installPictures(); }
    void init()
    {
        m_doubles = m_print.begin();
        m_pdf = &m_print.printing();
    }
    void cleanup() { m_print.end(); }
};

} // namespace testing
