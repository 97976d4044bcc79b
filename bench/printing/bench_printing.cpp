// Speed and memory of printing to PDF on a large bank, side by side with Qt's
// own rich-text printing (QTextDocument::print of the same texts to a PDF
// QPrinter): the test without answers of a 1,000-question chapter, the answer
// key of the whole bank, and the test with pictures of a chapter where every
// question has a picture. Each case runs in a process of its own, so its peak
// memory is its own; times are the median of three runs.
//   bench_printing [questions]   (default 20000)

#include "app/application.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/registry.h"
#include "printing/frm_build.h"
#include "printing/question_walk.h"
#include "study/frm_main.h"
#include "support/bench_support.h"
#include "support/pdf_printing.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

namespace {

// Prints a generated bank to PDF in several cases, each through the program's own print window and
// through QTextDocument::print, and reports pages, time, pages per second and peak memory. main
// writes the bank and one drawn picture into a temporary folder, then for each entry of kCases
// starts itself with --case, once for ours and, except for testAll, once for the baseline. In that
// child, runCase opens the contents and study windows on the case's set, prints three times and
// writes one line "ms pages peakKiB", which spawn parses back into a Result.
constexpr int kChapters = 20;
constexpr int kRuns = 3; // the median of three
const QString kPicture = QStringLiteral("circuit.png");
const QString kPictureChapter = QStringLiteral("Chapter 3");
const QString kTestChapter = QStringLiteral("Chapter 7");

struct Case
{
    // Matched against the case name after --case; it also picks the branch that prints in runCase
    // and in fillDocument.
    const char *name;
    const char *chapter; // the study window's set
    const char *what;
};

// The pictures case uses Chapter 3, the chapter whose every question main gives the picture;
// testAll gets no baseline row in main.
const Case kCases[] = {
    {"test", "Chapter 7", "test without answers, one chapter"},
    {"key", "All", "answer key, whole bank"},
    {"pictures", "Chapter 3", "test with pictures, one chapter"},
    {"testAll", "All", "test without answers, whole bank"},
};

// VmHWM is the process's resident high-water mark, in kB; 0 when the file cannot be opened or has
// no such line.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression re(QStringLiteral("VmHWM:\\s+(\\d+)"));
    const auto m = re.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}

// Counts pages by running pdfinfo and reading its "Pages:" line, waiting without a time limit; 0
// when pdfinfo prints no such line, which also makes the pages/s column 0.
int pdfPages(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(-1);
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The same texts as the program prints, as one rich-text document.
void fillDocument(QTextDocument &doc, const QString &caseName, frmMain &study)
{
    // The walk goes through the questions of the study window's current set, so the window must
    // already be open on the case's chapter.
    QTextCursor cursor(&doc);
    QTextBlockFormat spaced;
    spaced.setBottomMargin(12);
    printing::QuestionWalk walk(study);
    printing::PrintedQuestion q;
    const QString picture =
        QDir(platform::Paths::programFolder()).filePath(QStringLiteral("Pictures/") + kPicture);
    // The key case writes one line per answer, number and letter, and returns before any options
    // or pictures.
    if (caseName == QLatin1String("key")) {
        QString answer;
        while (walk.nextAnswer(answer))
            cursor.insertText(
                QStringLiteral("%1)  %2\n").arg(walk.number()).arg(printing::answerLetter(answer)));
        return;
    }
    while (walk.next(q)) {
        cursor.insertText(QStringLiteral("%1) %2\n\n").arg(walk.number()).arg(q.question));
        for (const QString &option : {QStringLiteral("A) ") + q.a, QStringLiteral("B) ") + q.b,
                                      QStringLiteral("C) ") + q.c, QStringLiteral("D) ") + q.d})
            cursor.insertText(option + QLatin1Char('\n'));
        cursor.insertText(QStringLiteral("\n"));
        // Only the pictures case inserts the image, followed by blank lines as spacing.
        if (caseName == QLatin1String("pictures")) {
            cursor.insertImage(QImage(picture));
            cursor.insertText(QStringLiteral("\n\n\n"));
        }
    }
}

// One case in this process: prints ours or the baseline; writes "ms pages peakKiB".
int runCase(const QString &folder, const QString &caseName, bool baseline)
{
    // Set before any window is created, so every window opens the bank main wrote into this
    // folder.
    platform::Paths::setProgramFolder(folder);
    app::setQuitAction([](int) {});
    const Case *c = nullptr;
    for (const Case &k : kCases)
        if (caseName == QLatin1String(k.name))
            c = &k;
    // An unknown case name prints nothing; spawn then finds no three fields and returns a zero
    // Result.
    if (!c)
        return 2;
    QTemporaryDir out;
    // The raw pointer is taken before ownership moves to platform::install, so the last job's file
    // can still be read after each print.
    auto printing = std::make_unique<testing::PdfPrinting>(out.path(), QPageSize::Letter);
    printing->recording = false;
    testing::PdfPrinting *pdf = printing.get();
    platform::install(std::move(printing));

    platform::form<frmContents>().setText(u"txtK", QString::fromLatin1(c->chapter));
    frmMain &study = platform::form<frmMain>();
    frmBuild &w = platform::form<frmBuild>();
    QString file;
    QList<double> runs;
    // Every run prints a new file, but the page count is taken from the last run's file only.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        if (baseline) {
            file = QDir(out.path()).filePath(QStringLiteral("baseline%1.pdf").arg(run));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            // Letter portrait with 18-point margins, a quarter inch on every side.
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                              QMarginsF(18, 18, 18, 18), QPageLayout::Point));
            QTextDocument doc;
            QFont font;
            font.setPointSize(10); // the printouts' body size, in points
            doc.setDefaultFont(font);
            // Building the document is inside the timed span, so the baseline's time includes
            // filling it, as ours includes walking the questions.
            fillDocument(doc, caseName, study);
            doc.print(&printer);
        } else {
            // test and testAll both go through PrintQuestions; which questions come out depends on
            // the set opened above.
            if (caseName == QLatin1String("key"))
                w.cmdAnswers_Action();
            else if (caseName == QLatin1String("pictures"))
                w.cmdPrintPictures_Action();
            else
                w.PrintQuestions();
            file = pdf->jobs.constLast().file;
        }
        runs.append(bench::msSince(t));
    }
    const double ms = bench::median(runs);
    // The peak is read after all three runs, so it covers the whole child, window opening
    // included.
    QTextStream(stdout) << ms << ' ' << pdfPages(file) << ' ' << peakKiB() << '\n';
    return 0;
}

struct Result
{
    double ms = 0;
    int pages = 0;
    long peak = 0;
};

Result spawn(const QString &self, const QString &folder, const QString &caseName, bool baseline)
{
    QProcess p;
    // Only standard output is parsed; anything the child writes to standard error is thrown away.
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(self,
            {QStringLiteral("--case"), folder, caseName, baseline ? QStringLiteral("baseline") : QString()});
    p.waitForFinished(-1);
    const QStringList parts = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    // A child that fails or prints anything other than three fields yields an all-zero Result.
    if (parts.size() != 3)
        return {};
    return {parts[0].toDouble(), parts[1].toInt(), parts[2].toLong()};
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Set before the arguments are looked at, so parent and children alike get no pictures from
    // this source.
    platform::setPictureSource([](const QString &) -> platform::Picture { return nullptr; });
    const QStringList args = application.arguments();
    // Child mode: args[2] is the folder, args[3] the case name.
    if (args.size() >= 4 && args[1] == QLatin1String("--case"))
        return runCase(args[2], args[3], args.size() > 4 && args[4] == QLatin1String("baseline"));

    const int questions = bench::questionCount(argc, argv);
    QTemporaryDir dir;
    bankgen::Bank bank = bench::largeBank(questions, kChapters);
    // Lengthens every question so it wraps, and names the picture on every question of Chapter 3.
    for (bankgen::Question &q : bank.questions) {
        // Questions of a usual length: a sentence or two, wrapping once or twice.
        q.question += QStringLiteral(": which of the following statements about this circuit is the one that "
                                     "holds when the supply voltage doubles and the load stays the same?");
        if (q.chapter == kPictureChapter)
            q.picture = kPicture;
    }
    bench::useProgramFolder(dir.path(), bank);
    // A white 360×240 image with a blue pixel every 12 columns at row (x*7)%240; for x = 36 that
    // is 252 % 240 = 12.
    QImage picture(360, 240, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 360; x += 12)
        picture.setPixel(x, (x * 7) % 240, qRgb(0, 0, 160));
    picture.save(QDir(dir.path()).filePath(QStringLiteral("Pictures/") + kPicture));

    QTextStream out(stdout);
    out << "bank: " << bank.questions.size() << " questions in " << kChapters << " chapters; Letter, PDF\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("case"), -36)
               .arg(QStringLiteral("pages"), 6)
               .arg(QStringLiteral("ms"), 9)
               .arg(QStringLiteral("pages/s"), 9)
               .arg(QStringLiteral("peak MiB"), 9);
    const QString self = QCoreApplication::applicationFilePath();
    for (const Case &c : kCases) {
        const Result ours = spawn(self, dir.path(), QString::fromLatin1(c.name), false);
        // testAll has no baseline; its peak is meant to be compared with the chapter test's, to
        // see whether memory grows with pages.
        const bool withBaseline = QLatin1String(c.name) != QLatin1String("testAll");
        const Result base =
            withBaseline ? spawn(self, dir.path(), QString::fromLatin1(c.name), true) : Result{};
        auto row = [&](const QString &label, const Result &r) {
            out << QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(label, -36)
                       .arg(r.pages, 6)
                       .arg(r.ms, 9, 'f', 0)
                       .arg(r.ms > 0 ? r.pages * 1000.0 / r.ms : 0, 9, 'f', 1)
                       .arg(r.peak / 1024.0, 9, 'f', 1);
        };
        row(QString::fromLatin1(c.what), ours);
        if (withBaseline) {
            row(QStringLiteral("  QTextDocument::print baseline"), base);
            // Ratio of pages per second: ours 40 pages in 800 ms (50/s) against the baseline's 40
            // in 1600 ms (25/s) gives 2.00; the time ratio differs from it only when the two page
            // counts differ.
            const double ratio = (ours.pages * 1000.0 / ours.ms) / (base.pages * 1000.0 / base.ms);
            out << QStringLiteral("  ratio ours / baseline: %1 in pages/s, %2 in time for the same texts\n")
                       .arg(ratio, 0, 'f', 2)
                       .arg(base.ms / ours.ms, 0, 'f', 2);
        }
        out.flush();
    }
    out << "targets: at least the baseline's pages/s; the 1,000-question test under 3000 ms; peak memory\n"
           "not growing with the page count (compare the chapter test with the whole-bank test)\n";
    return 0;
}
