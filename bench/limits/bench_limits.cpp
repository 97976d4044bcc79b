// Every study action beside the raw SQLite work it needs, at several bank sizes
// in one run: each figure, its floor (the same rows through the C API on a
// connection of its own) and their ratio. Medians of repeated runs in one process,
// windows never shown, blank pictures: figures to find causes (processor time, the
// statistics alone); bench_first and bench/road/run time what the student waits for.
//   bench_limits [questions ...]   (default 2000 20000 100000)
// Peak memory is taken in a child process per size (bench_limits --memory <folder>).

#include "app/application.h"
#include "contents/frm_contents.h"
#include "contents/statistics.h"
#include "data/database.h"
#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "study/frm_main.h"
#include "support/bench_support.h"
#include "support/raw_sqlite.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

#include <time.h>

namespace {

constexpr int kChapters = 20;
constexpr int kCycles = 40;
const QString kChapter = QStringLiteral("Chapter 7");

int runsFor(int questions)
{
    return questions >= 100000 ? 3 : questions >= 20000 ? 5 : 9;
}

// Ours and its floor in turns, so both meet the same load of the machine; medians of both.
QPair<double, double> timePair(int runs, const std::function<void()> &ours,
                               const std::function<void()> &floor)
{
    QList<double> a;
    QList<double> b;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        ours();
        a.append(bench::msSince(t));
        t.restart();
        floor();
        b.append(bench::msSince(t));
    }
    return {bench::median(a), bench::median(b)};
}

// Processor time of this thread in milliseconds: the work without waiting for the disk.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void installPictures()
{
    static const auto on = std::make_shared<const QPixmap>(22, 21);
    static const auto off = std::make_shared<const QPixmap>(22, 21);
    platform::setPictureSource([](const QString &name) -> platform::Picture {
        return name == QLatin1String("radOn") ? on : name == QLatin1String("radOff") ? off : nullptr;
    });
    app::setQuitAction([](int) {});
}

// The bank of the benchmarks: kChapters chapters, answered as long use leaves them.
QString writeBank(const QString &folder, int questions)
{
    bankgen::Bank bank = bench::largeBank(questions, kChapters);
    bench::markAnswers(bank);
    bank.settings.state = QStringLiteral("Bypass Answer Button");
    bank.settings.lastChapter = QStringLiteral("Chapter 1");
    bench::useProgramFolder(folder, bank);
    return QDir(folder).filePath(QStringLiteral("QVR1D.rsd"));
}

// Opening alone, without the closing and the table of contents before it.
double timeOpeningOnly(const QString &chapter, int runs)
{
    const double ms = bench::timeStudyWindowOpening(chapter, runs);
    platform::Registry::closeAll();
    bench::settle();
    return ms;
}

struct CycleTimes
{
    double wall = 0;
    double writesWall = 0;
    double cpu = 0;
    double writesCpu = 0;
    double check = 0;     // one look of the study window for other connections' commits
    double move = 0;      // Next, nothing changed
    double moveAfter = 0; // Next after another connection committed: the set is read again
};

// The study window's look for other connections' commits before an action, when none
// came: one PRAGMA data_version on its own connection. Median of many, in ms.
double timeChangeCheck(frmMain &w)
{
    constexpr int kLooks = 2000;
    QList<double> looks;
    for (int round = 0; round < 9; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kLooks; ++i)
            w.QVR1D.dataVersion();
        looks.append(bench::msSince(t) / kLooks);
    }
    return bench::median(looks);
}

// Choose (a wrong letter every other time), judge, Answer, Next, as the student does;
// each cycle followed by its raw writes (to a copy of the bank), so both meet the same disk. Medians of both,
// as wall time and as processor time (which leaves out the waits for the disk).
CycleTimes timeAnswerCycle(bench::RawConnection &raw, bench::RawConnection &other, int questions)
{
    platform::Registry::closeAll();
    bench::settle();
    platform::form<frmContents>().setText(u"txtK", QStringLiteral("All"));
    frmMain &w = platform::form<frmMain>();
    // As Load All leaves it: the table of contents hidden behind the study window (a
    // shown one takes its statistics again after every answer).
    platform::form<frmContents>().hide();
    QList<double> cycles, writes, cycleCpu, writesCpu;
    for (int i = 0; i < kCycles; ++i) {
        QElapsedTimer t;
        t.start();
        double cpu = cpuMs();
        bench::answerCycle(w, i);
        cycles.append(bench::msSince(t));
        cycleCpu.append(cpuMs() - cpu);
        t.restart();
        cpu = cpuMs();
        bench::rawCycleWrites(raw, questions - i);
        writes.append(bench::msSince(t));
        writesCpu.append(cpuMs() - cpu);
    }
    const double check = timeChangeCheck(w);
    QList<double> moves, movesAfter;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        w.press(u"cmdNext");
        moves.append(bench::msSince(t));
        // Another copy of the program answers a question: one committed row.
        other.exec(
            QStringLiteral("UPDATE Questions SET Remember = CASE WHEN Remember = 'R' THEN '' ELSE 'R' END "
                           "WHERE ID = %1")
                .arg(1 + i));
        t.restart();
        w.press(u"cmdNext");
        movesAfter.append(bench::msSince(t));
    }
    platform::Registry::closeAll();
    bench::settle();
    return {bench::median(cycles),
            bench::median(writes),
            bench::median(cycleCpu),
            bench::median(writesCpu),
            check,
            bench::median(moves),
            bench::median(movesAfter)};
}

// The statistics floor: every count in one scan, then the wrong questions' texts.
void rawStatistics(bench::RawConnection &raw, const QString &choice)
{
    const bool all = data::isAll(choice);
    const QString chapter = QStringLiteral("'") + choice.toUpper() + QStringLiteral("'");
    const QString in = all ? QStringLiteral("1") : QStringLiteral("UPPER(Chapter) = ") + chapter;
    raw.selectCopy(QStringLiteral("SELECT count(*), count(CASE WHEN UPPER(Chapter) = %1 THEN 1 END), "
                                  "count(CASE WHEN %2 AND UPPER(Remember) = 'R' THEN 1 END), "
                                  "count(CASE WHEN %2 AND UPPER(Remember) = 'X' THEN 1 END) FROM Questions")
                       .arg(chapter, in));
    raw.selectCopy(QStringLiteral("SELECT Question FROM Questions WHERE UPPER(X) = 'X'") +
                   (all ? QString() : QStringLiteral(" And UPPER(Chapter) = ") + chapter));
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// In a child: the table of contents, then the study window on "All"; prints the peak in kB.
int memoryChild(const QString &folder)
{
    platform::Paths::setProgramFolder(folder);
    platform::form<frmContents>().setText(u"txtK", QStringLiteral("All"));
    platform::form<frmMain>();
    bench::settle();
    QTextStream(stdout) << peakKilobytes() << Qt::endl;
    platform::Registry::closeAll();
    bench::settle();
    return 0;
}

qint64 childPeak(const QString &folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), folder});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().toLongLong();
}

class Report
{
public:
    explicit Report(QTextStream &out) : m_out(out) {}
    void row(const QString &what, double ms, double floorMs, const QString &floorName)
    {
        m_out << QStringLiteral("  %1 %2 ms   %3 %4 ms   ratio %5\n")
                     .arg(what, -38)
                     .arg(ms, 9, 'f', 2)
                     .arg(floorName, -34)
                     .arg(floorMs, 9, 'f', 2)
                     .arg(floorMs > 0 ? ms / floorMs : 0.0, 6, 'f', 2);
        m_out.flush();
    }

private:
    QTextStream &m_out;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installPictures();
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == QLatin1String("--memory"))
        return memoryChild(args.value(2));

    QList<int> sizes;
    for (int i = 1; i < args.size(); ++i)
        sizes.append(args[i].toInt());
    if (sizes.isEmpty())
        sizes = {2000, 20000, 100000};

    QTemporaryDir dir;
    QTextStream out(stdout);
    Report report(out);

    // The fixed cost of the window: a chapter of one question.
    const QString tinyFolder = dir.filePath(QStringLiteral("tiny"));
    writeBank(tinyFolder, kChapters);
    const double fixedMs = timeOpeningOnly(kChapter, 9);
    const qint64 basePeak = childPeak(tinyFolder);
    out << QStringLiteral("window building alone (a chapter of one question): %1 ms\n")
               .arg(fixedMs, 0, 'f', 2);
    out << QStringLiteral("peak memory with a bank of %1 questions: %2 MB\n\n")
               .arg(kChapters)
               .arg(basePeak / 1024.0, 0, 'f', 1);

    QList<double> selects;
    QList<double> cycles;
    // BENCH_MEMORY_ONLY=1: the peak memory of each size alone, without the timings.
    const bool memoryOnly = qEnvironmentVariableIntValue("BENCH_MEMORY_ONLY") == 1;
    for (int questions : sizes) {
        const QString folder = dir.filePath(QString::number(questions));
        const QString file = writeBank(folder, questions);
        if (memoryOnly) {
            const qint64 peak = childPeak(folder);
            out << QStringLiteral("bank of %1 questions: peak memory, contents + study window on All: %2 MB, "
                                  "%3 MB per 1,000 questions above the %4-question bank\n")
                       .arg(questions)
                       .arg(peak / 1024.0, 0, 'f', 1)
                       .arg((peak - basePeak) / 1024.0 / (questions / 1000.0), 0, 'f', 3)
                       .arg(kChapters);
            out.flush();
            continue;
        }
        bench::RawConnection raw(file);
        data::Database db;
        if (!db.open(file))
            qFatal("cannot open %s", qPrintable(file));
        const int runs = runsFor(questions);
        out << "bank of " << questions << " questions, " << kChapters << " chapters; medians\n";

        const QString whole = data::statements::wholeBank();
        const data::Query chapter = data::statements::chapterSet(kChapter);
        const QStringList chapterValues{chapter.values.value(0).toString()};
        const auto [selectWhole, rawWhole] = timePair(
            runs, [&] { db.select(whole); }, [&] { raw.selectCopy(whole); });
        report.row(QStringLiteral("select whole bank into a record set"), selectWhole, rawWhole,
                   QStringLiteral("raw select-and-copy"));
        selects.append(selectWhole / std::max(rawWhole, 1e-6));
        const auto [selectChapter, rawChapter] = timePair(
            runs, [&] { db.select(chapter); }, [&] { raw.selectCopy(chapter.text, chapterValues); });
        report.row(QStringLiteral("select one chapter into a record set"), selectChapter, rawChapter,
                   QStringLiteral("raw select-and-copy"));

        // Both ways: on a small bank the window's own fixed cost outweighs the select.
        const double openAll = timeOpeningOnly(QStringLiteral("All"), runs);
        report.row(QStringLiteral("open the study window on \"All\""), openAll, rawWhole + fixedMs,
                   QStringLiteral("raw whole-bank select + window"));
        report.row(QStringLiteral("  the same, beside the select alone"), openAll, rawWhole,
                   QStringLiteral("raw whole-bank select"));
        report.row(QStringLiteral("open the study window on a chapter"), timeOpeningOnly(kChapter, runs),
                   rawChapter + fixedMs, QStringLiteral("raw chapter select + window"));

        for (const QString &choice : {QStringLiteral("All"), kChapter}) {
            const auto [statistics, floorMs] = timePair(
                runs, [&] { contents::readStatistics(db, choice); }, [&] { rawStatistics(raw, choice); });
            report.row(QStringLiteral("statistics of ") + choice, statistics, floorMs,
                       QStringLiteral("raw one-scan counts + wrong texts"));
            frmContents &contents = platform::form<frmContents>();
            contents.setText(u"txtK", choice);
            const auto [withWidgets, floorAgain] = timePair(
                runs, [&] { contents.press(u"cmdGet"); }, [&] { rawStatistics(raw, choice); });
            report.row(QStringLiteral("  the same with its widgets (cmdGet)"), withWidgets, floorAgain,
                       QStringLiteral("raw one-scan counts + wrong texts"));
            platform::Registry::closeAll();
            bench::settle();
        }

        const data::Query search = data::statements::search(QStringLiteral("7 of Chapter 1"));
        QStringList searchValues;
        for (const QVariant &value : search.values)
            searchValues << value.toString();
        const auto [searchMs, rawSearch] = timePair(
            runs, [&] { db.select(search); }, [&] { raw.selectCopy(search.text, searchValues); });
        report.row(QStringLiteral("search (six-column Like)"), searchMs, rawSearch,
                   QStringLiteral("raw six-column Like"));

        // The raw writes go to a copy of the bank: written through the window's own file,
        // they would be another connection's changes, which the window must read again.
        const QString copy = QDir(folder).filePath(QStringLiteral("raw copy.rsd"));
        QFile::copy(file, copy);
        bench::RawConnection rawCopy(copy);
        const CycleTimes cycle = timeAnswerCycle(rawCopy, raw, questions);
        cycles.append(cycle.cpu);
        report.row(QStringLiteral("answer cycle (choose, judge, Next)"), cycle.wall, cycle.writesWall,
                   QStringLiteral("raw row writes, each committed"));
        report.row(QStringLiteral("  the same, processor time"), cycle.cpu, cycle.writesCpu,
                   QStringLiteral("raw row writes, processor time"));
        // A cycle looks twice (the answer and Next); opening the window does not look.
        out << QStringLiteral("  its two change checks (PRAGMA data_version)   %1 us, %2 % of the cycle\n")
                   .arg(2000 * cycle.check, 0, 'f', 2)
                   .arg(100 * 2 * cycle.check / std::max(cycle.wall, 1e-6), 0, 'f', 3);
        report.row(QStringLiteral("Next after another connection's commit"), cycle.moveAfter, cycle.move,
                   QStringLiteral("Next, nothing changed"));

        const qint64 peak = childPeak(folder);
        out << QStringLiteral(
                   "  peak memory, contents + study window on All: %1 MB, %2 MB per 1,000 questions "
                   "above the %3-question bank\n\n")
                   .arg(peak / 1024.0, 0, 'f', 1)
                   .arg((peak - basePeak) / 1024.0 / (questions / 1000.0), 0, 'f', 3)
                   .arg(kChapters);
        out.flush();
    }
    if (sizes.size() > 1 && !memoryOnly) {
        out << QStringLiteral("whole-bank select ratio, largest vs second largest bank: %1 -> %2\n")
                   .arg(selects[selects.size() - 2], 0, 'f', 2)
                   .arg(selects.last(), 0, 'f', 2);
        out << QStringLiteral("answer cycle processor time, largest vs smallest bank: %1 ms vs %2 ms (x%3)\n")
                   .arg(cycles.last(), 0, 'f', 2)
                   .arg(cycles.first(), 0, 'f', 2)
                   .arg(cycles.last() / std::max(cycles.first(), 1e-6), 0, 'f', 2);
    }
    return 0;
}
