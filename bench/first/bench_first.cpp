// The student's road timed inside the program, each figure the first of a
// fresh process: the real pictures and services, the window shown and drawn
// (exposed and its first paint done), the click sent to the real button, and
// nothing timed twice. Beside each figure its floor, also the first of a
// fresh process: the raw SQLite statement, and a bare Qt window of the same
// size showing the same backdrop.
//   DISPLAY=:N bench_first [SIZES [ROUNDS]]   (runs offscreen without a display)
// SIZES is a comma list (default 2000,20000,100000); banks as bench_road makes them.

#include "contents/frm_contents.h"
#include "data/statements.h"
#include "look/picture_catalogue.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "support/bare_window.h"
#include "support/bench_support.h"
#include "support/raw_sqlite.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {

const QString kSearch = QStringLiteral("7 of Chapter 1");
constexpr int kCycles = 20;

// Paints of any widget of one window.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void reset() { m_painted = false; }
    // Until a paint of the window has been done and the loop is back.
    bool wait(int timeoutMs = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (!m_painted && t.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            m_painted = true;
        return false;
    }

private:
    QWidget *m_window;
    bool m_painted = false;
};

bool shownAndDrawn(QWidget *window)
{
    PaintWatch watch(window);
    return QTest::qWaitForWindowExposed(window, 60000) && watch.wait();
}

void quietFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void setUp(const QString &folder)
{
    platform::installRealServices();
    platform::setPictureSource(&look::PictureCatalogue::byName);
    platform::Paths::setProgramFolder(folder);
}

frmContents &shownContents()
{
    frmContents &contents = platform::form<frmContents>();
    contents.show();
    if (!shownAndDrawn(&contents))
        qFatal("the table of contents was not drawn");
    quietFor(200);
    return contents;
}

void click(platform::Form &form, QStringView button)
{
    QWidget *w = form.control(button);
    if (!w)
        qFatal("no %s", qPrintable(button.toString()));
    QTest::mouseClick(w, Qt::LeftButton);
}

// Clicks a button of the table of contents until the study window is drawn; ms.
double openStudy(QStringView button)
{
    frmContents &contents = shownContents();
    QElapsedTimer t;
    t.start();
    click(contents, button);
    frmMain *study = platform::existing<frmMain>();
    if (!study || !shownAndDrawn(study))
        qFatal("the study window was not drawn");
    return bench::msSince(t);
}

frmMain &studyOnAll()
{
    openStudy(u"cmdLoadAll");
    quietFor(300);
    return *platform::existing<frmMain>();
}

double search()
{
    frmMain &w = studyOnAll();
    click(w, u"cmdSearch");
    QWidget *field = w.control(u"txtInput");
    QTest::keyClicks(field, kSearch);
    PaintWatch watch(&w);
    QElapsedTimer t;
    t.start();
    QTest::keyClick(field, Qt::Key_Return);
    watch.wait();
    const double ms = bench::msSince(t);
    if (!w.text(u"txtQuestion").contains(kSearch))
        qFatal("the search found nothing");
    return ms;
}

double randomTest()
{
    frmMain &w = studyOnAll();
    w.menuItem(u"RandomAll")->trigger();
    frmInput *prompt = platform::existing<frmInput>();
    if (!prompt || !QTest::qWaitForWindowExposed(prompt))
        qFatal("no count prompt");
    QTest::keyClicks(prompt->control(u"txtInput"), QStringLiteral("50"));
    PaintWatch watch(&w);
    QElapsedTimer t;
    t.start();
    click(*prompt, u"cmdOK");
    watch.wait();
    const double ms = bench::msSince(t);
    if (w.text(u"txtCount") != QLatin1String("50"))
        qFatal("the random test has %s questions", qPrintable(w.text(u"txtCount")));
    return ms;
}

// Choose, judge, Next, each until drawn, each followed by its raw writes to a copy of
// the bank, so both meet the same disk (whose commits wander most on a shared machine).
// Prints the first cycle, the median of the others, and the same of the raw writes.
int cycles(const QString &copy)
{
    frmMain &w = studyOnAll();
    bench::RawConnection raw(copy);
    raw.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    PaintWatch watch(&w);
    QList<double> times, writes;
    for (int i = 0; i < kCycles; ++i) {
        watch.reset();
        QElapsedTimer t;
        t.start();
        bench::answerCycle(w, i);
        watch.wait();
        times.append(bench::msSince(t));
        t.restart();
        bench::rawCycleWrites(raw, i + 1);
        writes.append(bench::msSince(t));
    }
    const double first = times.takeFirst();
    const double firstWrites = writes.takeFirst();
    QTextStream(stdout) << first << ' ' << bench::median(times) << ' ' << firstWrites << ' '
                        << bench::median(writes) << '\n';
    return 0;
}

double bareWindow(const QString &picture, QSize size)
{
    // A first window makes the process ready, as the table of contents does the program.
    QWidget launcher;
    launcher.resize(200, 100);
    launcher.show();
    if (!shownAndDrawn(&launcher))
        qFatal("the first window was not drawn");
    quietFor(200);
    QElapsedTimer t;
    t.start();
    bench::BareWindow w(picture, size);
    w.show();
    if (!shownAndDrawn(&w))
        qFatal("the bare window was not drawn");
    return bench::msSince(t);
}

int child(const QStringList &args)
{
    const QString figure = args.value(1);
    const QString folder = args.value(2);
    QTextStream out(stdout);
    if (figure == QLatin1String("--raw")) {
        bench::RawConnection raw(folder);
        raw.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        QElapsedTimer t;
        t.start();
        raw.selectCopy(args.value(3));
        out << bench::msSince(t) << '\n';
        return 0;
    }
    if (figure == QLatin1String("--bare")) {
        out << bareWindow(folder, QSize(args.value(3).toInt(), args.value(4).toInt())) << '\n';
        return 0;
    }
    setUp(folder);
    if (figure == QLatin1String("--all"))
        out << openStudy(u"cmdLoadAll") << '\n';
    else if (figure == QLatin1String("--chapter"))
        out << openStudy(u"cmdLoadChapter") << '\n';
    else if (figure == QLatin1String("--search"))
        out << search() << '\n';
    else if (figure == QLatin1String("--random"))
        out << randomTest() << '\n';
    else if (figure == QLatin1String("--cycles"))
        return cycles(args.value(3));
    out.flush();
    // The process ends here: closing windows could store a test.
    std::_Exit(0);
}

QList<double> runChild(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(600000);
    QList<double> values;
    for (const QByteArray &v : p.readAllStandardOutput().trimmed().split(' '))
        values.append(v.toDouble());
    return values;
}

QString folderWithBank(const QString &to, int questions, bool answerAtOnce = false)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(STUDIARY_PROGRAM_DIR "/."), to});
    cp.waitForFinished(-1);
    QFile::remove(to + QStringLiteral("/QVR1D.rsd"));
    bankgen::Bank bank = bench::largeBank(questions, std::max(1, questions / 1000));
    bench::markAnswers(bank);
    // Answers judged on the click, as the answer cycle wants them.
    if (answerAtOnce)
        bank.settings.state = QStringLiteral("Bypass Answer Button");
    QString error;
    if (!bankgen::createBank(to + QStringLiteral("/QVR1D.rsd"), bank, &error))
        qFatal("cannot write the bank: %s", qPrintable(error));
    return to;
}

QString row(const QString &what, double ms, const QString &floorName, double floorMs)
{
    return QStringLiteral("  %1 %2 ms   %3 %4 ms   ratio %5\n")
        .arg(what, -40)
        .arg(ms, 8, 'f', 1)
        .arg(floorName, -36)
        .arg(floorMs, 8, 'f', 1)
        .arg(floorMs > 0 ? ms / floorMs : 0.0, 5, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1).startsWith(QLatin1String("--")))
        return child(args);

    QList<int> sizes{2000, 20000, 100000};
    if (args.size() > 1) {
        sizes.clear();
        for (const QString &s : args[1].split(QLatin1Char(',')))
            sizes.append(s.toInt());
    }
    const int rounds = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    QTextStream out(stdout);
    QTemporaryDir work;
    for (const int n : sizes) {
        const QString folder = folderWithBank(work.filePath(QString::number(n)), n);
        const QString bank = folder + QStringLiteral("/QVR1D.rsd");
        const QString answering = folderWithBank(work.filePath(QStringLiteral("%1-answers").arg(n)), n, true);
        const QString writes = work.filePath(QStringLiteral("%1-writes.rsd").arg(n));
        QFile::copy(bank, writes);
        const QString backdrop = folder + QStringLiteral("/Resources/TessarineNite.jpg");
        QList<double> all, chapter, find, random, firstCycle, cycle, bare, rawAll, rawChapter, rawFind,
            rawRandom, firstWrites, cycleWrites;
        for (int r = 0; r < rounds; ++r) {
            all.append(runChild({QStringLiteral("--all"), folder}).value(0));
            chapter.append(runChild({QStringLiteral("--chapter"), folder}).value(0));
            find.append(runChild({QStringLiteral("--search"), folder}).value(0));
            random.append(runChild({QStringLiteral("--random"), folder}).value(0));
            const QList<double> c = runChild({QStringLiteral("--cycles"), answering, writes});
            firstCycle.append(c.value(0));
            cycle.append(c.value(1));
            firstWrites.append(c.value(2));
            cycleWrites.append(c.value(3));
            bare.append(
                runChild({QStringLiteral("--bare"), backdrop, QStringLiteral("1277"), QStringLiteral("784")})
                    .value(0));
            rawAll.append(runChild({QStringLiteral("--raw"), bank, data::statements::wholeBank()}).value(0));
            rawChapter.append(runChild({QStringLiteral("--raw"), bank,
                                        data::statements::chapterOrAll(QStringLiteral("Chapter 1"))})
                                  .value(0));
            rawFind.append(
                runChild({QStringLiteral("--raw"), bank, data::statements::search(kSearch)}).value(0));
            rawRandom.append(
                runChild({QStringLiteral("--raw"), bank, data::statements::randomAll(50)}).value(0));
        }
        using bench::median;
        out << QStringLiteral(
                   "bank of %1 questions in chapters of 1,000; medians of %2 fresh processes each\n")
                   .arg(n)
                   .arg(rounds);
        out << row(QStringLiteral("Load All Chapters -> study window drawn"), median(all),
                   QStringLiteral("raw whole-bank select"), median(rawAll));
        out << row(QStringLiteral("  the same"), median(all), QStringLiteral("raw select + bare window"),
                   median(rawAll) + median(bare));
        out << row(QStringLiteral("Load Chapter -> study window drawn"), median(chapter),
                   QStringLiteral("raw chapter select + bare window"), median(rawChapter) + median(bare));
        out << row(QStringLiteral("first search -> drawn"), median(find),
                   QStringLiteral("raw six-column Like"), median(rawFind));
        out << row(QStringLiteral("random test of 50 from All -> drawn"), median(random),
                   QStringLiteral("raw order by random() limit 50"), median(rawRandom));
        out << row(QStringLiteral("answer cycle, the first -> drawn"), median(firstCycle),
                   QStringLiteral("raw row writes, each committed"), median(firstWrites));
        out << row(QStringLiteral("answer cycle, the next ones -> drawn"), median(cycle),
                   QStringLiteral("raw row writes, each committed"), median(cycleWrites));
        out << QStringLiteral("  bare window 1277x784 with TessarineNite shown and drawn: %1 ms\n")
                   .arg(median(bare), 0, 'f', 1);
        out.flush();
    }
    return 0;
}
