/*
 * Sets up the print window's tests and reads back what they printed. begin starts the program
 * doubles, makes a temporary folder and installs a PdfPrinting service writing into it. The
 * fixture keeps only a raw pointer to that service. end tears this down in the reverse order. open
 * builds a program folder from a bank, picks a chapter in the contents form and presses the study
 * window's build button. record, file and the body-text helpers all read the current service's
 * last job. The free helpers run pdftotext and parse its page text or word boxes.
 */
#include "print_fixture.h"

#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "printing/page_frame.h"
#include "study/frm_main.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testing {

namespace {

// Between cases every print dialog is cancelled.
class Cancelling final : public platform::Printing
{
public:
    // Returning null makes every print after end act as a cancelled dialog.
    std::unique_ptr<platform::PageSurface> open() override { return nullptr; }
};

} // namespace

PrintFixture::PrintFixture() = default;
PrintFixture::~PrintFixture() = default;

Doubles PrintFixture::begin()
{
    const Doubles doubles = m_program.begin();
    m_pdfs = std::make_unique<QTemporaryDir>();
    auto printing = std::make_unique<testing::PdfPrinting>(m_pdfs->path());
    // Ownership moves into platform::install, so the raw pointer is cleared in end and replaced in
    // usePaper.
    m_printing = printing.get();
    platform::install(std::move(printing));
    return doubles;
}

void PrintFixture::end()
{
    m_program.end();
    // The cancelling service is installed before the folder is removed, so no later job writes
    // into a deleted path.
    platform::install(std::make_unique<Cancelling>());
    m_printing = nullptr;
    m_pdfs.reset();
}

void PrintFixture::usePaper(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    // Needs begin first because it reads m_pdfs. Jobs of the replaced service are no longer
    // visible to record or file.
    auto printing =
        std::make_unique<testing::PdfPrinting>(m_pdfs->path(), paper, QMarginsF(18, 18, 18, 18), orientation);
    m_printing = printing.get();
    platform::install(std::move(printing));
}

frmBuild &PrintFixture::open(const bankgen::Bank &bank, const QString &chapter)
{
    m_program.makeProgramFolder(bank);
    platform::form<frmContents>().chooseChapter(chapter);
    frmMain &w = platform::form<frmMain>();
    w.press(u"cmdBuild");
    return *platform::existing<frmBuild>();
}

frmMain &PrintFixture::study()
{
    return platform::form<frmMain>();
}

const platform::SurfaceRecord &PrintFixture::record() const
{
    // A static empty record lets callers hold a reference even when no job ran.
    static const platform::SurfaceRecord none;
    if (m_printing->jobs.isEmpty()) {
        qWarning("no print job");
        return none;
    }
    return *m_printing->jobs.constLast().record;
}

QString PrintFixture::file() const
{
    if (m_printing->jobs.isEmpty())
        return {};
    return m_printing->jobs.constLast().file;
}

QStringList PrintFixture::bodyTexts() const
{
    QStringList out;
    // Texts whose top sits on the title or footer line are skipped, so the page number on the
    // footer line goes too.
    for (const platform::Drawn &d : record().texts())
        if (d.y != printing::kTitleTop && d.y != printing::kFooterTop)
            out.append(d.text);
    return out;
}

QStringList PrintFixture::bodyLines() const
{
    QStringList out;
    for (const QString &t : bodyTexts())
        out += t.split(QLatin1Char('\n'));
    return out;
}

QString PrintFixture::pictures() const
{
    return m_program.path(QStringLiteral("Pictures"));
}

bankgen::Bank circuitsBank(int count)
{
    bankgen::Bank bank;
    bank.addChapter(QStringLiteral("Circuits"), count);
    bank.addChapter(QStringLiteral("Road Signs"), 2);
    return bank;
}

QStringList pdfPagesText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished();
    // pdftotext ends each page with a form feed (12), so splitting leaves a blank last piece,
    // which is dropped.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(12));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<PdfPage> pdfWords(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // Only the page alternative fills group 1; words seen before any page tag are ignored.
        if (!m.captured(1).isEmpty())
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        else if (!pages.isEmpty())
            pages.last().words.append({m.captured(7), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                       m.captured(5).toDouble(), m.captured(6).toDouble()});
    }
    return pages;
}

} // namespace testing
