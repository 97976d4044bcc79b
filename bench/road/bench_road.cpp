// The road the student takes, timed black-box on the real program: a fresh
// process per figure, a click sent through the X server (XTEST), and the time
// until the window that click opens is drawn on the screen. Beside each figure
// its floors from the same run, each in a fresh process too: the raw SQLite
// statement the step needs, and a bare Qt window of the same size showing the
// same backdrop picture, opened by a click in the same way.
//
//   DISPLAY=:N bench_road [SIZES [ROUNDS [PROGRAM,...]]]   (bench/road/run starts Xvfb for it)
//
// SIZES is a comma list of bank sizes (default 2000,20000,100000). For each size a
// copy of the program folder gets a bank of that many questions in chapters of
// 1,000 ("Chapter 1" ..), answered as long use leaves them (bench::markAnswers).
//
// "Drawn" is measured with the X DAMAGE extension: the window counts as drawn
// when the drawing it received since it was created covers the whole window,
// that is when the program's first complete paint has reached the X server
// (Qt gives its windows no background, so the server paints nothing itself).
// "Settled" is the last drawing in any window before 400 ms without any.

#include "app/bank_schema.h"
#include "contents/statistics.h"
#include "data/statements.h"
#include "data/values.h"
#include "support/bare_window.h"
#include "support/bench_support.h"
#include "support/raw_sqlite.h"
#include "support/x_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

const QString kStudyTitle = QStringLiteral("Quorvane Veldrin Rostage Studiary Version 1.0 - Apple Version");
const QString kContentsTitle = QStringLiteral("Table Of Contents - ");
const QString kBareLauncher = QStringLiteral("bench launcher");
const QString kBareWindow = QStringLiteral("bench window");

// ---- the floors, each run in a process of its own ----

// A launcher window with one button; the button opens a window of the given size
// showing the picture.
int bareProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString picture = QString::fromLocal8Bit(argv[2]);
    const QSize size(atoi(argv[3]), atoi(argv[4]));
    QPushButton launcher(QStringLiteral("Open"));
    launcher.setWindowTitle(kBareLauncher);
    launcher.setFixedSize(200, 100);
    launcher.move(0, 0);
    QObject::connect(&launcher, &QPushButton::clicked, [&] {
        auto *w = new bench::BareWindow(picture, size, kBareWindow);
        w->move(100, 100);
        w->show();
    });
    launcher.show();
    return app.exec();
}

// Milliseconds of the statements on a fresh connection (its schema read first,
// as the program's connection has it when the student clicks).
int rawProgram(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bench::RawConnection raw(QString::fromLocal8Bit(argv[2]));
    raw.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    QElapsedTimer t;
    t.start();
    for (int i = 3; i < argc; ++i)
        raw.selectCopy(QString::fromUtf8(argv[i]));
    QTextStream(stdout) << bench::msSince(t) << '\n';
    return 0;
}

// ---- the X server side ----

using Screen = bench::XScreen;
using Window = bench::XWindow;

struct Timing
{
    double drawn = -1;   // click to the window drawn whole
    double settled = -1; // click to the last drawing
    QSize size;
    double peakMb = -1;    // the process's peak resident memory once settled
    double idleCpuMs = -1; // processor time of the process over the idle seconds after it settled
};

// User and system time of a process so far, in milliseconds.
double cpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The processor time a process takes while the screen is left alone for seconds.
double idleCpu(Screen &screen, qint64 pid, int seconds)
{
    const double before = cpuMs(pid);
    const double end = screen.now() + seconds * 1000.0;
    while (screen.now() < end)
        screen.pump(50);
    const double after = cpuMs(pid);
    return before < 0 || after < 0 ? -1 : after - before;
}

double peakMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// A process of the program or of a floor, ended when it goes out of scope.
class Child
{
public:
    Child(const QString &program, const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
    }
    ~Child()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

// The content of a program window begins under its menu bar: declared window
// coordinates become root coordinates.
QPoint at(const Window &w, int declaredHeight, QPoint declared)
{
    return w.geometry.topLeft() + QPoint(0, w.geometry.height() - declaredHeight) + declared;
}

constexpr int kTimeoutMs = 60000;

// Waits for the program's start window and returns it drawn and settled.
std::optional<Window> startWindow(Screen &screen)
{
    const Window *splash = screen.waitDrawn(QString(), kTimeoutMs);
    if (!splash)
        return std::nullopt;
    const Window shown = *splash;
    screen.waitSettled(400, kTimeoutMs);
    return shown;
}

Timing finish(Screen &screen, const QString &title)
{
    Timing t;
    if (const Window *w = screen.waitDrawn(title, kTimeoutMs)) {
        t.drawn = w->drawnMs;
        t.size = w->geometry.size();
        t.settled = screen.waitSettled(400, kTimeoutMs);
    }
    return t;
}

// Clicks Launch Program once the start window is drawn; false when it never is.
bool pressLaunch(Screen &screen)
{
    const std::optional<Window> splash = startWindow(screen);
    if (!splash)
        return false;
    screen.click(at(*splash, 612, {71, 581}));
    return true;
}

// Launch Program on the start window, until the table of contents is drawn.
Timing launch(Screen &screen, const QString &program)
{
    screen.forget();
    screen.startClock();
    Child child(program, {});
    if (!pressLaunch(screen))
        return {};
    return finish(screen, kContentsTitle);
}

// From the table of contents drawn, a click on a button of its chapter box,
// until the study window is drawn; then, with idleSeconds, its processor time
// while nothing is done for that long.
Timing openStudy(Screen &screen, const QString &program, QPoint button, int idleSeconds = 0)
{
    screen.forget();
    screen.startClock();
    Child child(program, {});
    if (!pressLaunch(screen))
        return {};
    const Window *contents = screen.waitDrawn(kContentsTitle, kTimeoutMs);
    if (!contents)
        return {};
    const Window shown = *contents;
    screen.waitSettled(400, kTimeoutMs);
    screen.click(at(shown, 778, button));
    Timing t = finish(screen, kStudyTitle);
    t.peakMb = peakMb(child.process().processId());
    if (idleSeconds > 0 && t.drawn >= 0)
        t.idleCpuMs = idleCpu(screen, child.process().processId(), idleSeconds);
    return t;
}

Timing bareWindow(Screen &screen, const QString &picture, QSize size, int idleSeconds = 0)
{
    screen.forget();
    screen.startClock();
    Child child(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--bare"), picture, QString::number(size.width()), QString::number(size.height())});
    const Window *launcher = screen.waitDrawn(kBareLauncher, kTimeoutMs);
    if (!launcher)
        return {};
    const QPoint button = launcher->geometry.center();
    screen.waitSettled(400, kTimeoutMs);
    screen.click(button);
    Timing t = finish(screen, kBareWindow);
    t.peakMb = peakMb(child.process().processId());
    if (idleSeconds > 0 && t.drawn >= 0)
        t.idleCpuMs = idleCpu(screen, child.process().processId(), idleSeconds);
    return t;
}

double raw(const QString &bank, const QStringList &statements)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--raw"), bank} + statements);
    p.waitForFinished(kTimeoutMs);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble();
}

// A statement with its values written in, as text literals: the raw floor's
// process takes statements alone. "?" takes the next value, "?N" the Nth.
QString inlined(const data::Query &query)
{
    QString text;
    int next = 0;
    for (qsizetype i = 0; i < query.text.size(); ++i) {
        if (query.text[i] != QLatin1Char('?')) {
            text += query.text[i];
            continue;
        }
        qsizetype end = i + 1;
        while (end < query.text.size() && query.text[end].isDigit())
            ++end;
        const int index = end > i + 1 ? query.text.mid(i + 1, end - i - 1).toInt() - 1 : next++;
        text += QLatin1Char('\'') +
                query.values.value(index).toString().replace(QLatin1Char('\''), QLatin1String("''")) +
                QLatin1Char('\'');
        i = end - 1;
    }
    return text;
}

// The statistics the table of contents shows for a choice: the counts and the
// wrong answers' texts, as contents::readStatistics reads them.
QStringList statisticsStatements(const QString &choice)
{
    const QString value = QLatin1Char('\'') + choice.toUpper() + QLatin1Char('\'');
    const QString chapter = QStringLiteral("UPPER(Chapter) = ") + value;
    const QString inChoice = data::isAll(choice) ? QStringLiteral("1") : chapter;
    const QString notWrong = QStringLiteral(" AND UPPER(X) IS NOT 'X'");
    const data::Query wrong = contents::wrongStatement(choice);
    return {QStringLiteral("SELECT (SELECT count(*) FROM Questions) AS bank, count(CASE WHEN ") + chapter +
                QStringLiteral(" THEN 1 END) AS chapter, count(CASE WHEN UPPER(Remember) = 'R'") + notWrong +
                QStringLiteral(" THEN 1 END) AS unanswered, count(CASE WHEN UPPER(Remember) = 'X'") +
                notWrong + QStringLiteral(" THEN 1 END) AS rightly FROM Questions WHERE ") + inChoice,
            QStringLiteral("SELECT Question FROM (") + inlined(wrong) + QLatin1Char(')')};
}

struct Series
{
    QList<double> drawn, settled, peak, idle;
    void add(const Timing &t)
    {
        if (t.peakMb >= 0)
            peak.append(t.peakMb);
        if (t.idleCpuMs >= 0)
            idle.append(t.idleCpuMs);
        if (t.drawn >= 0)
            drawn.append(t.drawn);
        if (t.settled >= 0)
            settled.append(t.settled);
    }
};

// A copy of the program's folder with the bank of the run in place of its own.
QString copyProgramFolder(const QString &program, const QString &to, const QString &bank)
{
    QDir().mkpath(to);
    QProcess cp;
    cp.start(QStringLiteral("cp"),
             {QStringLiteral("-a"), QFileInfo(program).absolutePath() + QStringLiteral("/."), to});
    cp.waitForFinished(-1);
    QFile::remove(to + QStringLiteral("/QVR1D.rsd"));
    if (!QFile::copy(bank, to + QStringLiteral("/QVR1D.rsd")))
        qFatal("cannot copy the bank to %s", qPrintable(to));
    return to + QLatin1Char('/') + QFileInfo(program).fileName();
}

QString fmt(double ms)
{
    return QStringLiteral("%1 ms").arg(ms, 8, 'f', 1);
}

QString ratio(double a, double b)
{
    return QStringLiteral("%1").arg(b > 0 ? a / b : 0.0, 5, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 4 && qstrcmp(argv[1], "--bare") == 0)
        return bareProgram(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--raw") == 0)
        return rawProgram(argc, argv);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Screen screen(true);
    if (!screen.ok()) {
        out << "needs an X display with DAMAGE and XTEST: DISPLAY=:N with Xvfb :N running\n";
        return 1;
    }
    QList<int> sizes{2000, 20000, 100000};
    if (argc > 1) {
        sizes.clear();
        for (const QString &s : QString::fromLocal8Bit(argv[1]).split(QLatin1Char(',')))
            sizes.append(s.toInt());
    }
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    // Several programs (say, an earlier build's copy) take their turns in each round.
    const QStringList programs = argc > 3 ? QString::fromLocal8Bit(argv[3]).split(QLatin1Char(','))
                                          : QStringList{QStringLiteral(STUDIARY_PROGRAM)};

    // ROAD_IDLE_S=N: at the first size, the study window of Load Chapter and the bare
    // window are each left alone for N seconds and their processor time is taken.
    const int idleSeconds = qEnvironmentVariableIntValue("ROAD_IDLE_S");

    QTemporaryDir work;
    for (const int n : sizes) {
        const QString bank = work.filePath(QStringLiteral("bank-%1.rsd").arg(n));
        {
            bankgen::Bank questions = bench::largeBank(n, std::max(1, n / 1000));
            bench::markAnswers(questions);
            QString error;
            if (!bankgen::createBank(bank, questions, &error))
                qFatal("cannot write the bank: %s", qPrintable(error));
            // A student's bank was made before the program made indexes: each program
            // meets it as it is and makes what it makes of it at its first start.
            bench::RawConnection made(bank);
            made.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(app::chapterIndexName()));
        }
        const int idle = n == sizes.first() ? idleSeconds : 0;
        struct Subject
        {
            QString program;
            Series launch, all, chapter;
            QList<double> rawAll, rawChapter, rawStats;
        };
        QList<Subject> subjects;
        for (int i = 0; i < programs.size(); ++i)
            subjects.append(
                {copyProgramFolder(programs[i], work.filePath(QStringLiteral("%1-%2").arg(n).arg(i)), bank),
                 {},
                 {},
                 {},
                 {},
                 {},
                 {}});
        const QString resources =
            QFileInfo(subjects[0].program).absolutePath() + QStringLiteral("/Resources/");

        Series bareStudy, bareContents;
        QSize studySize(1277, 784), contentsSize(1280, 797);
        // Every figure takes its turn in each round, so a change of load falls on all alike.
        for (int r = 0; r < rounds; ++r) {
            for (Subject &s : subjects) {
                const Timing l = launch(screen, s.program);
                s.launch.add(l);
                if (l.size.isValid())
                    contentsSize = l.size;
                const Timing a = openStudy(screen, s.program, {528 + 63, 728 + 10});
                s.all.add(a);
                if (a.size.isValid())
                    studySize = a.size;
                s.chapter.add(openStudy(screen, s.program, {389 + 63, 728 + 10}, idle));
                // The floors on the program's own file, as its start left it.
                const QString file = QFileInfo(s.program).absolutePath() + QStringLiteral("/QVR1D.rsd");
                s.rawAll.append(raw(file, {data::statements::wholeBank()}));
                s.rawChapter.append(
                    raw(file, {inlined(data::statements::chapterOrAll(QStringLiteral("Chapter 1")))}));
                s.rawStats.append(raw(file, statisticsStatements(QStringLiteral("Chapter 1"))));
            }
            bareStudy.add(
                bareWindow(screen, resources + QStringLiteral("TessarineNite.jpg"), studySize, idle));
            bareContents.add(bareWindow(screen, resources + QStringLiteral("Tessarine11.jpg"), contentsSize));
        }
        using bench::median;
        const double bs = median(bareStudy.drawn), bc = median(bareContents.drawn);
        out << QStringLiteral(
                   "bank of %1 questions in chapters of 1,000; medians of %2 fresh processes each\n")
                   .arg(n)
                   .arg(rounds);
        out << "  floors: bare window " << studySize.width() << 'x' << studySize.height()
            << " + TessarineNite " << fmt(bs) << ", bare window " << contentsSize.width() << 'x'
            << contentsSize.height() << " + Tessarine11 " << fmt(bc) << '\n';
        for (int i = 0; i < subjects.size(); ++i) {
            const Subject &s = subjects[i];
            const double all = median(s.all.drawn), chapter = median(s.chapter.drawn),
                         start = median(s.launch.drawn);
            const double ra = median(s.rawAll), rc = median(s.rawChapter), rs = median(s.rawStats);
            out << "  " << programs[i] << '\n';
            out << "    raw statements on its file: whole-bank select " << fmt(ra) << ", chapter select "
                << fmt(rc) << ", statistics of Chapter 1 " << fmt(rs) << '\n';
            out << "    Load All Chapters -> study window drawn " << fmt(all) << " (settled "
                << fmt(median(s.all.settled)) << ")   / raw select " << ratio(all, ra)
                << "   / (raw select + bare window) " << ratio(all, ra + bs) << '\n';
            out << "    Load Chapter -> study window drawn      " << fmt(chapter) << " (settled "
                << fmt(median(s.chapter.settled)) << ")   / (raw chapter select + bare window) "
                << ratio(chapter, rc + bs) << '\n';
            out << "    peak memory after Load All " << QString::number(median(s.all.peak), 'f', 1)
                << " MB (bare Qt window program " << QString::number(median(bareStudy.peak), 'f', 1)
                << " MB)\n";
            out << "    Launch Program -> contents drawn        " << fmt(start) << " (settled "
                << fmt(median(s.launch.settled)) << ")   / (raw statistics + bare window) "
                << ratio(start, rs + bc) << '\n';
            if (idle > 0) {
                const double cpu = median(s.chapter.idle), bare = median(bareStudy.idle);
                out << "    idle study window, " << idle << " s: processor time " << fmt(cpu) << " ("
                    << QString::number(cpu / (idle * 10.0), 'f', 2) << " % of a core)   bare window "
                    << fmt(bare) << "   ratio " << ratio(cpu, bare) << '\n';
            }
        }
        out.flush();
    }
    return 0;
}
