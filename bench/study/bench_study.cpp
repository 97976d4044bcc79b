// Speed of the study window on a large bank: opening on "All" and on one
// chapter (construction and opening), one answer cycle (choose, judge, Answer,
// Next, with their commits) and "Last" over the whole bank.
//   bench_study [questions]   (default 20000)

#include "app/application.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kChapters = 20;
constexpr int kRuns = 7;
constexpr int kCycles = 50;

frmMain &openOn(const QString &chapter)
{
    platform::form<frmContents>().setText(u"txtK", chapter);
    return platform::form<frmMain>();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int questions = bench::questionCount(argc, argv);

    const auto on = std::make_shared<const QPixmap>(22, 21);
    const auto off = std::make_shared<const QPixmap>(22, 21);
    platform::setPictureSource([&](const QString &name) -> platform::Picture {
        return name == QLatin1String("radOn") ? on : name == QLatin1String("radOff") ? off : nullptr;
    });
    app::setQuitAction([](int) {});

    QTemporaryDir dir;
    bankgen::Bank bank = bench::largeBank(questions, kChapters);
    bank.settings.state = QStringLiteral("Bypass Answer Button");
    bank.settings.lastChapter = QStringLiteral("Chapter 1");
    bench::useProgramFolder(dir.path(), bank);

    const double openAll = bench::timeStudyWindowOpening(QStringLiteral("All"), kRuns);
    const double openChapter = bench::timeStudyWindowOpening(QStringLiteral("Chapter 7"), kRuns);

    platform::Registry::closeAll();
    bench::settle();
    frmMain &w = openOn(QStringLiteral("All"));
    QList<double> cycles;
    for (int i = 0; i < kCycles; ++i) {
        QElapsedTimer t;
        t.start();
        bench::answerCycle(w, i);
        cycles.append(bench::msSince(t));
    }
    QList<double> lasts;
    for (int i = 0; i < kRuns; ++i) {
        w.press(u"cmdFirst");
        QElapsedTimer t;
        t.start();
        w.press(u"cmdLast");
        lasts.append(bench::msSince(t));
    }
    const bool lastOk = w.text(u"txtKey") == w.text(u"txtCount");

    QTextStream out(stdout);
    out << "bank: " << bank.questions.size() << " questions in " << kChapters << " chapters\n";
    out << QStringLiteral("open on All:        %1 ms (target < 300)\n").arg(openAll, 0, 'f', 1);
    out << QStringLiteral("open on a chapter:  %1 ms\n").arg(openChapter, 0, 'f', 1);
    out << QStringLiteral("answer cycle:       %1 ms (target < 30)\n").arg(bench::median(cycles), 0, 'f', 2);
    out << QStringLiteral("Last on the bank:   %1 ms%2\n")
               .arg(bench::median(lasts), 0, 'f', 2)
               .arg(lastOk ? "" : " (WRONG MARK)");
    platform::Registry::closeAll();
    bench::settle();
    return 0;
}
