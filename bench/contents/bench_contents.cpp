// Speed of the table of contents on a large bank: opening with the
// statistics of the whole bank and of one chapter, and the round trip
// Load Chapter -> Exit -> statistics.
//   bench_contents [questions]   (default 20000)

#include "app/application.h"
#include "contents/frm_contents.h"
#include "contents/study_window.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kChapters = 40;
constexpr int kRuns = 5;
constexpr double kTargetMs = 300.0;

double openContents(int questions, const QString &lastChapter, QTemporaryDir &dir)
{
    bankgen::Bank bank = bench::largeBank(questions, kChapters);
    bench::markAnswers(bank);
    bank.settings.lastChapter = lastChapter;
    bench::useProgramFolder(dir.filePath(lastChapter), bank);
    QList<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        platform::form<frmContents>();
        times << bench::msSince(t);
        platform::Registry::closeAll();
        bench::settle();
    }
    return bench::median(times);
}

// Leaves the study window by its Exit: last test stored, table of contents
// shown with its last session and statistics recomputed.
void leaveStudyWindow()
{
    platform::Form *study = contents::existingStudyWindow();
    if (!study)
        qFatal("Load Chapter opened no study window");
    study->press(u"cmdExit");
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::setQuitAction([](int) {});
    const int questions = bench::questionCount(argc, argv);

    QTemporaryDir dir;
    QTextStream out(stdout);
    bool ok = true;
    auto report = [&](const char *what, double ms) {
        out << QStringLiteral("%1 %2 ms").arg(QString::fromLatin1(what), -48).arg(ms, 8, 'f', 1)
            << (ms < kTargetMs ? "" : "  (over target)") << Qt::endl;
        ok = ok && ms < kTargetMs;
    };

    out << "bank of " << questions << " questions, " << kChapters << " chapters; median of " << kRuns
        << " runs, target " << kTargetMs << " ms" << Qt::endl;
    report("open, statistics of All", openContents(questions, QStringLiteral("All"), dir));
    report("open, statistics of one chapter", openContents(questions, QStringLiteral("Chapter 7"), dir));

    frmContents &contents = platform::form<frmContents>();
    QList<double> trips;
    for (int run = 0; run < kRuns; ++run) {
        contents.ctl<platform::ListBox>(u"List1")->setListIndex(6);
        QElapsedTimer t;
        t.start();
        contents.press(u"cmdLoadChapter");
        leaveStudyWindow();
        trips << bench::msSince(t);
        bench::settle();
    }
    report("Load Chapter -> Exit -> statistics", bench::median(trips));
    return ok ? 0 : 1;
}
