// Speed of the table of contents on a large bank: opening with the
// statistics of the whole bank and of one chapter, and the round trip
// Load Chapter -> Exit -> statistics.
//   bench_contents [questions]   (default 20000)

#include "app/application.h"
#include "bank/bank.h"
#include "contents/frm_contents.h"
#include "contents/study_window.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kChapters = 40;
constexpr int kRuns = 5;
constexpr double kTargetMs = 300.0;

bankgen::Bank largeBank(int questions, const QString &lastChapter)
{
    bankgen::Bank bank;
    for (int c = 0; c < kChapters; ++c)
        bank.addChapter(QStringLiteral("Chapter %1").arg(c + 1), questions / kChapters);
    for (int i = 0; i < bank.questions.size(); ++i) {
        auto &q = bank.questions[i];
        q.remember = i % 3 == 0 ? QStringLiteral("R") : QStringLiteral("X");
        q.x = i % 7 == 0 ? QStringLiteral("X") : QString();
    }
    bank.markRows = int(bank.questions.size());
    bank.settings.lastChapter = lastChapter;
    return bank;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

double openContents(int questions, const QString &lastChapter, QTemporaryDir &dir)
{
    const QString folder = dir.path() + QLatin1Char('/') + lastChapter;
    if (bankgen::createProgramFolder(folder, largeBank(questions, lastChapter)).isEmpty())
        qFatal("cannot write the bank");
    platform::Paths::setProgramFolder(folder);
    QList<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        platform::form<frmContents>();
        times << msSince(t);
        platform::Registry::closeAll();
        settle();
    }
    return median(times);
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
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    app::setQuitAction([](int) {});
    const int questions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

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
        trips << msSince(t);
        settle();
    }
    report("Load Chapter -> Exit -> statistics", median(trips));
    return ok ? 0 : 1;
}
