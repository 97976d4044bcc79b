// Start-up: from starting the process to its first window on the screen, for
// the program (its start window) and for a bare Qt Widgets program that shows
// the same splash picture. Runs on an X server (Xvfb is enough, with or without
// a window manager):
//   DISPLAY=:N bench_startup [RUNS [SIZES [OTHER-PROGRAM ...]]]
// RUNS fresh processes of each (default 7), taken in turn, so that a change in
// the machine's load falls on all of them alike. SIZES is a comma list of bank
// sizes ("-" for none): the program also starts on a copy of its folder whose
// bank holds that many questions in chapters of 1,000. Other programs (say, an
// earlier build's executable in a copy of its program folder) are timed in the
// same run, on their own bank and on each size, for a before-and-after figure.
//
// "Mapped" ends at the X server's MapNotify of the process's first top-level
// window; "drawn" when the drawing that window received covers it whole (the X
// DAMAGE extension: the program's first complete paint has reached the server;
// Qt gives its windows no background, so the server paints nothing itself).

#include "bank/bank.h"
#include "support/x_screen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

int bareProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel splash;
    splash.setPixmap(QPixmap(QStringLiteral(STUDIARY_SPLASH)));
    splash.show();
    return app.exec();
}

// The bank of a long use: chapters of 1,000 questions, every third one
// unanswered, every seventh in the memory of wrong answers (as bench::markAnswers).
bankgen::Bank largeBank(int questions)
{
    bankgen::Bank bank;
    const int chapters = std::max(1, questions / 1000);
    for (int c = 0; c < chapters; ++c)
        bank.addChapter(QStringLiteral("Chapter %1").arg(c + 1), questions / chapters);
    bank.markRows = int(bank.questions.size());
    for (int i = 0; i < bank.questions.size(); ++i) {
        auto &q = bank.questions[i];
        q.remember = i % 3 == 0 ? QStringLiteral("R") : QStringLiteral("X");
        q.x = i % 7 == 0 ? QStringLiteral("X") : QString();
    }
    return bank;
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? -1 : times[times.size() / 2];
}

struct Times
{
    double mapped = -1;
    double drawn = -1;
};

// The times of the first window of process pid: mapped, and drawn whole.
Times waitDrawn(bench::XScreen &screen, qint64 pid, int timeoutMs)
{
    Times t;
    const bench::XWindow *drawn =
        screen.waitDrawn([&](bench::XWindow &w) { return screen.pidOf(w) == pid; }, timeoutMs);
    if (drawn)
        t.drawn = drawn->drawnMs;
    for (bench::XWindow &w : screen.windows())
        if (w.mapped && screen.pidOf(w) == pid && (t.mapped < 0 || w.mappedMs < t.mapped))
            t.mapped = w.mappedMs;
    return t;
}

// One start of program; its times, -1 where it did not happen.
Times startOnce(bench::XScreen &screen, const QString &program, const QStringList &arguments)
{
    screen.forget();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.setStandardErrorFile(QProcess::nullDevice());
    screen.startClock();
    child.start(program, arguments);
    child.waitForStarted();
    const Times t = waitDrawn(screen, child.processId(), 30000);
    child.kill();
    child.waitForFinished();
    return t;
}

// A copy of the folder of program whose bank holds questions questions.
QString copyWithBank(const QString &program, const QString &to, const QString &bank)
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareProgram(argc, argv);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    bench::XScreen screen;
    if (!screen.ok()) {
        out << "needs an X display with the DAMAGE extension: DISPLAY=:N with Xvfb :N running\n";
        return 1;
    }
    const QStringList args = QCoreApplication::arguments();
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 7;
    QList<int> sizes;
    if (args.size() > 2)
        for (const QString &size : args[2].split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (size.toInt() > 0)
                sizes.append(size.toInt());
    QStringList programs{QStringLiteral(STUDIARY_PROGRAM)};
    programs += args.mid(3);

    // The banks of the sizes asked for, written once; each program gets a folder with each.
    QTemporaryDir work;
    QHash<int, QString> banks;
    for (int size : sizes) {
        const bankgen::Bank bank = largeBank(size);
        const QString folder = work.filePath(QStringLiteral("bank%1").arg(size));
        QString error;
        banks.insert(size, bankgen::createProgramFolder(folder, bank, &error));
        if (banks.value(size).isEmpty())
            qFatal("cannot write the bank: %s", qPrintable(error));
    }

    struct Subject
    {
        QString name;
        QString program;
        QStringList arguments;
        QList<double> mapped, drawn;
    };
    QList<Subject> subjects{{QStringLiteral("bare Qt Widgets program, the splash picture"),
                             QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--bare")},
                             {},
                             {}}};
    for (int p = 0; p < programs.size(); ++p) {
        const QString name = p == 0 ? QStringLiteral("the program") : programs[p];
        subjects.append({name + QStringLiteral(", its own bank"), programs[p], {}, {}, {}});
        for (int size : sizes)
            subjects.append(
                {name + QStringLiteral(", %1 questions").arg(size),
                 copyWithBank(programs[p], work.filePath(QStringLiteral("program%1-%2").arg(p).arg(size)),
                              banks.value(size)),
                 {},
                 {},
                 {}});
    }
    for (int i = 0; i < runs; ++i)
        for (Subject &s : subjects) {
            const Times t = startOnce(screen, s.program, s.arguments);
            if (t.mapped >= 0)
                s.mapped.append(t.mapped);
            if (t.drawn >= 0)
                s.drawn.append(t.drawn);
        }
    const double bareMapped = median(subjects[0].mapped);
    const double bareDrawn = median(subjects[0].drawn);
    const auto ratio = [](double ms, double floor) {
        return QStringLiteral("%1").arg(floor > 0 ? ms / floor : 0.0, 5, 'f', 2);
    };
    out << QStringLiteral("start to first window, median of %1 runs taken in turn (ms; ratio to the bare "
                          "program)\n")
               .arg(runs);
    out << QStringLiteral("  %1 %2 %3 %4 %5\n")
               .arg(QString(), -56)
               .arg(QStringLiteral("mapped"), 8)
               .arg(QString(), 5)
               .arg(QStringLiteral("drawn"), 8)
               .arg(QString(), 5);
    for (const Subject &s : subjects) {
        const double mapped = median(s.mapped);
        const double drawn = median(s.drawn);
        out << QStringLiteral("  %1 %2 %3 %4 %5\n")
                   .arg(s.name + u':', -56)
                   .arg(mapped, 8, 'f', 1)
                   .arg(&s == &subjects[0] ? QString(5, u' ') : ratio(mapped, bareMapped))
                   .arg(drawn, 8, 'f', 1)
                   .arg(&s == &subjects[0] ? QString(5, u' ') : ratio(drawn, bareDrawn));
    }
    return 0;
}
