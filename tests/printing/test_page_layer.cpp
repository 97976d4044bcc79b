#include "platform/dialog_printing.h"
#include "platform/print_module.h"
#include "printing/page_frame.h"
#include "support/core_test_main.h"
#include "support/doubles.h"
#include "support/pdf_printing.h"

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QQueue>
#include <QTemporaryDir>

using platform::Drawn;
using platform::PageSurface;
using testing::PdfPrinting;

namespace {

// The words of a PDF's page in reading order, with their boxes in points.
struct Word
{
    QString text;
    double x, y;
};

QList<Word> pdfWords(const QString &pdf, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished();
    QList<Word> words;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The print module's dialog as the student answers it: each answer takes the
// file offered (a printer when none is), cancels ("cancel"), chooses the
// printer ("printer") or types a file name relative to the home folder.
class AnsweredPrintModule final : public platform::PrintModule
{
public:
    AnsweredPrintModule(const QString &home, const QString &printerJobs)
        : m_home(home), m_printerJobs(printerJobs)
    {
    }
    bool hasPrinter() override { return printer; }
    std::unique_ptr<QPagedPaintDevice> choosePrinter(QString *file) override
    {
        offered.append(file->isEmpty() ? QString() : QDir(m_home).relativeFilePath(*file));
        const QString answer = answers.isEmpty() ? QString() : answers.dequeue();
        if (answer == QLatin1String("cancel"))
            return nullptr;
        if (answer == QLatin1String("printer"))
            file->clear();
        else if (!answer.isEmpty())
            *file = QDir(m_home).filePath(answer);
        if (file->isEmpty())
            return std::make_unique<QPdfWriter>(QDir(m_printerJobs).filePath(QStringLiteral("printer.pdf")));
        return std::make_unique<QPdfWriter>(*file);
    }
    bool printer = false;
    QQueue<QString> answers;
    QStringList offered; // relative to the home folder; empty: no file offered

private:
    QString m_home, m_printerJobs;
};

} // namespace

class TestPageLayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PdfPrinting> m_printing;

    std::unique_ptr<PageSurface> open() { return m_printing->open(); }
    const PdfPrinting::Job &job() const { return m_printing->jobs.constLast(); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_printing = std::make_unique<PdfPrinting>(m_dir->path());
    }

    // One unit is one point from the top-left of the printable area, on Letter and on A4.
    void unitsArePointsFromThePrintableArea_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("Letter") << int(QPageSize::Letter) << 576 << 756;
        QTest::newRow("A4") << int(QPageSize::A4) << 559 << 805;
    }
    void unitsArePointsFromThePrintableArea()
    {
        QFETCH(int, paper);
        QFETCH(int, width);
        QFETCH(int, height);
        PdfPrinting printing(m_dir->path(), QPageSize::PageSizeId(paper));
        QString file;
        {
            auto surface = printing.open();
            QCOMPARE(surface->pageWidth(), width);
            QCOMPARE(surface->pageHeight(), height);
            surface->setTextSize(10);
            surface->drawText(QStringLiteral("Tessarine"), 300, 730);
            file = printing.jobs.constLast().file;
        }
        const QList<Word> words = pdfWords(file, 1);
        QCOMPARE(words.size(), 1);
        // 18 points of margin; the text's y is the top of its line box.
        QVERIFY2(qAbs(words[0].x - 318) < 1.5, qPrintable(QString::number(words[0].x)));
        QVERIFY2(words[0].y >= 748 - 0.5 && words[0].y < 748 + 4, qPrintable(QString::number(words[0].y)));
    }

    // Measuring and drawing use one layout; CR, LF and CR LF break lines,
    // wrapped or not.
    void measuredHeightIsTheDrawnHeight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<int>("lines");
        const QString words = QStringLiteral("word ").repeated(60).trimmed();
        QTest::newRow("one line") << "A) Ohm" << 468 << 1;
        QTest::newRow("carriage returns unwrapped") << "one\rtwo\rthree" << 0 << 3;
        QTest::newRow("CR LF and LF") << "one\r\ntwo\nthree" << 0 << 3;
        QTest::newRow("carriage return within wrapping") << "one\rtwo" << 468 << 2;
        QTest::newRow("long text wraps") << words << 100 << -1;
        QTest::newRow("unwrapped long text stays one line") << words << 0 << 1;
        QTest::newRow("one long word breaks anywhere") << QStringLiteral("x").repeated(300) << 100 << -1;
    }
    void measuredHeightIsTheDrawnHeight()
    {
        QFETCH(QString, text);
        QFETCH(int, wrap);
        QFETCH(int, lines);
        auto surface = open();
        surface->setTextSize(10);
        const int line = surface->lineHeight();
        const int measured = surface->textHeight(text, wrap);
        surface->drawText(text, 50, 50, wrap);
        const Drawn drawn = job().record->texts().constLast();
        QCOMPARE(drawn.height, measured);
        if (lines > 0)
            QCOMPARE(measured, lines * line);
        else
            QVERIFY(measured > 3 * line);
    }

    // "System", "" and faces that are not installed give the default face; size 0
    // the default size; other sizes stay in the shared range.
    void typefaceAndSizeFallBack_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("defaultFace");
        QTest::addColumn<int>("usedSize");
        QTest::newRow("System, 0") << "System" << 0 << true << PageSurface::kDefaultSize;
        QTest::newRow("empty") << "" << 10 << true << 10;
        QTest::newRow("not installed") << "No Such Face 123" << 10 << true << 10;
        QTest::newRow("installed") << "DejaVu Serif" << 14 << false << 14;
        QTest::newRow("huge size") << "System" << 5000 << true << 72;
        QTest::newRow("negative size") << "System" << -3 << true << 6;
    }
    void typefaceAndSizeFallBack()
    {
        QFETCH(QString, face);
        QFETCH(int, size);
        QFETCH(bool, defaultFace);
        QFETCH(int, usedSize);
        auto surface = open();
        const QString standard = surface->typeface();
        surface->setTypeface(face);
        surface->setTextSize(size);
        QCOMPARE(surface->textSize(), usedSize);
        QCOMPARE(surface->typeface(), defaultFace ? standard : face);
        // A huge size must not make every line one glyph wide.
        QVERIFY(surface->layOut(QStringLiteral("Resistance in ohms"), 468).count() <= 2);
    }

    // A job that drew nothing has no page; a page break with nothing after it
    // still gives its (blank) page.
    void jobsGiveTheirPagesOnly()
    {
        QString empty, two;
        {
            auto surface = open();
            empty = job().file;
        }
        QCOMPARE(pdfPages(empty), 0);
        {
            auto surface = open();
            surface->drawText(QStringLiteral("x"), 50, 50);
            surface->nextPage();
            two = job().file;
        }
        QCOMPARE(pdfPages(two), 2);
    }

    // Every page carries the title, the footer and its number; a block never
    // splits when it fits a page.
    void frameOnEveryPage()
    {
        {
            auto surface = open();
            int titles = 0;
            printing::PageFrame frame(
                *surface, {.typeface = "DejaVu Sans", .bodySize = 10},
                {.title = [&titles] { return QStringLiteral("Title %1").arg(++titles); }});
            for (int i = 1; frame.page() < 3; ++i)
                frame.printItem({{.text = QStringLiteral("Item %1").arg(i), .linesAfter = 1},
                                 {.text = QStringLiteral("A) a")},
                                 {.text = QStringLiteral("B) b"), .linesAfter = 1}});
            QCOMPARE(frame.page(), 3);
        }
        const auto record = job().record;
        QCOMPARE(record->pages, 3);
        for (int page = 1; page <= 3; ++page) {
            const QList<Drawn> items = record->onPage(page);
            QVERIFY(items.size() >= 4);
            QCOMPARE(items[0].text, QStringLiteral("Title %1").arg(page));
            QCOMPARE(QPoint(items[0].x, items[0].y), QPoint(50, 20));
            QCOMPARE(items[0].size, 15);
            QCOMPARE(items[1].text, QStringLiteral("Tessarine Software"));
            QCOMPARE(QPoint(items[1].x, items[1].y), QPoint(50, 730));
            QCOMPARE(items[1].size, 10);
            QCOMPARE(items[2].text, QString::number(page));
            QCOMPARE(QPoint(items[2].x, items[2].y), QPoint(300, 730));
            // Each item's block stays whole on its page.
            QVERIFY(items[3].text.startsWith(QLatin1String("Item ")));
            QVERIFY(items.constLast().text.startsWith(QLatin1String("B) ")));
        }
        const QList<Word> words = pdfWords(job().file, 3);
        QCOMPARE(words.first().text, QStringLiteral("Title"));
    }

    // The break test: lead line plus 13 lines against the page height; reaching
    // it exactly stays on the page, one unit more starts a new one.
    void exactFitDoesNotBreak_data()
    {
        QTest::addColumn<int>("over");
        QTest::addColumn<int>("page");
        QTest::newRow("exact fit stays") << 0 << 1;
        QTest::newRow("one unit more breaks") << 1 << 2;
    }
    void exactFitDoesNotBreak()
    {
        QFETCH(int, over);
        QFETCH(int, page);
        auto surface = open();
        printing::PageFrame frame(*surface, {.bodySize = 10}, {});
        frame.beginFirstPage();
        frame.useBody();
        const int lead = surface->lineHeight() * 14;
        frame.setY(surface->pageHeight() - lead + over);
        frame.printItem({{.text = QStringLiteral("1) Lead")}});
        QCOMPARE(frame.page(), page);
        QCOMPARE(job().record->texts().constLast().text, QStringLiteral("1) Lead"));
    }

    // A block taller than a page goes on at a line boundary on the next page:
    // nothing is lost below the page and no line is cut.
    void tallBlockContinuesAtALineBoundary()
    {
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines.append(QStringLiteral("line%1").arg(i));
        {
            auto surface = open();
            printing::PageFrame frame(*surface, {.bodySize = 10}, {});
            frame.printItem({{.text = QStringLiteral("1) Question"), .linesAfter = 1},
                             {.text = QStringLiteral("Notes) ") + lines.join(QLatin1Char('\r'))}});
            QCOMPARE(frame.page(), 3);
        }
        QStringList printed;
        for (const Drawn &d : job().record->texts()) {
            if (d.size != 10 || d.y == 730)
                continue;
            QVERIFY2(d.y + d.height <= 730, qPrintable(d.text));
            printed += d.text.split(QLatin1Char('\n'));
        }
        QCOMPARE(printed.mid(2), lines.mid(1));
        QCOMPARE(printed.at(1), QStringLiteral("Notes) line1"));
    }

    // A title wider than the page wraps within it, and the body starts below it.
    void longTitleWrapsWithinThePage()
    {
        auto surface = open();
        const QString title = QStringLiteral("Chapter ").repeated(30);
        printing::PageFrame frame(*surface, {.bodySize = 10}, {.title = [&] { return title; }});
        frame.printItem({{.text = QStringLiteral("1) Q")}});
        const QList<Drawn> drawn = job().record->texts();
        QCOMPARE(drawn[0].width, surface->pageWidth() - 50);
        QVERIFY(drawn[0].height > 2 * 15);
        QCOMPARE(drawn[3].y, 20 + drawn[0].height);
    }

    // The block printer draws whole lines within the height and says whether text is left.
    void blockPrinterStopsAtLineBoundaries()
    {
        auto surface = open();
        surface->setTextSize(10);
        const int line = surface->lineHeight();
        printing::BlockPrinter printer(*surface, QStringLiteral("a\rb\rc\rd\re"), 200);
        QVERIFY(printer.printNext(50, 50, 2 * line + line / 2));
        QCOMPARE(printer.drawnHeight(), 2 * line);
        QVERIFY(printer.printNext(50, 50, line - 1) && printer.drawnHeight() == 0);
        QVERIFY(!printer.printNext(50, 50, 10 * line));
        QCOMPARE(printer.drawnHeight(), 3 * line);
        const QList<Drawn> drawn = job().record->texts();
        QCOMPARE(drawn.size(), 2);
        QCOMPARE(drawn[0].text, QStringLiteral("a\nb"));
        QCOMPARE(drawn[1].text, QStringLiteral("c\nd\ne"));
    }

    // Printouts without a printer: a test, then its answer key, each goes to a
    // file of its own, beside the one printed to last, and a notice says where.
    void printedFilesTakeFreeNames_data()
    {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QStringList>("before"); // files in the home folder
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("written"); // "!" before a file that could not be written
        QTest::newRow("no printer") << false << QStringList{} << QStringList{"", ""}
                                    << QStringList{"print.pdf", "print-2.pdf"}
                                    << QStringList{"print.pdf", "print-2.pdf"};
        QTest::newRow("print.pdf of an earlier session")
            << false << QStringList{"print.pdf", "print-3.pdf"} << QStringList{"", ""}
            << QStringList{"print-2.pdf", "print-4.pdf"} << QStringList{"print-2.pdf", "print-4.pdf"};
        QTest::newRow("a typed name is kept, a cancel forgets nothing")
            << false << QStringList{} << QStringList{"unit 7.pdf", "cancel", ""}
            << QStringList{"print.pdf", "unit 7-2.pdf", "unit 7-2.pdf"}
            << QStringList{"unit 7.pdf", "unit 7-2.pdf"};
        QTest::newRow("a printer") << true << QStringList{} << QStringList{"", "quiz.pdf", "", "printer", ""}
                                   << QStringList{"", "", "quiz-2.pdf", "quiz-3.pdf", ""}
                                   << QStringList{"quiz.pdf", "quiz-2.pdf"};
        QTest::newRow("a file that cannot be written")
            << false << QStringList{} << QStringList{"no folder/quiz.pdf"} << QStringList{"print.pdf"}
            << QStringList{"!no folder/quiz.pdf"};
    }
    void printedFilesTakeFreeNames()
    {
        QFETCH(bool, printer);
        QFETCH(QStringList, before);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, written);
        const QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        const testing::Doubles doubles = testing::installDoubles();
        for (const QString &name : before) {
            QFile file(QDir(home.path()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        AnsweredPrintModule module(home.path(), m_dir->path());
        module.printer = printer;
        module.answers.append(answers);
        platform::DialogPrinting printing([&module](QString *) { return &module; });
        for (qsizetype i = 0; i < answers.size(); ++i)
            if (auto surface = printing.open())
                surface->drawText(QStringLiteral("Question 1"), 50, 50);
        qputenv("HOME", oldHome);

        QCOMPARE(module.offered, offered);
        QStringList notices;
        for (QString file : written) {
            const bool unwritten = file.startsWith(QLatin1Char('!'));
            file = QDir::toNativeSeparators(QDir(home.path()).filePath(file.remove(0, unwritten ? 1 : 0)));
            QCOMPARE(QFileInfo::exists(file), !unwritten);
            notices << (unwritten ? QStringLiteral("The pages could not be written to the PDF file %1.")
                                  : QStringLiteral("The pages were written to the PDF file %1."))
                           .arg(file);
        }
        QCOMPARE(doubles.dialogs->notices, notices);
    }

    // A cancelled dialog yields no surface.
    void cancelledDialogYieldsNothing()
    {
        m_printing->answers.enqueue(false);
        QVERIFY(!open());
        QCOMPARE(m_printing->dialogs, 1);
        QVERIFY(m_printing->jobs.isEmpty());
    }
};

STUDIARY_CORE_TEST_MAIN(TestPageLayer)
#include "test_page_layer.moc"
