// The student's road timed inside the program, each figure the first of a
// fresh process: the real pictures and services, the window shown and drawn
// (exposed and its first paint done), the click sent to the real button, and
// nothing timed twice. Beside each figure its floor, also the first of a
// fresh process: the raw SQLite statement, a bare Qt window of the same size
// showing the same backdrop, and a bare round of a small modal prompt over it.
//   DISPLAY=:N bench_first [SIZES [ROUNDS [cycles]]]   (runs offscreen without a display)
// SIZES is a comma list (default 2000,20000,100000); banks as bench_road makes them.
// "cycles" times the answer cycles alone; "commits" the first move after another
// connection's commit alone (after questions deleted, also beside a bare notice box);
// "log" what the change log costs Load All and the answer
// cycle (the bank with it and without it, in turn, each first in every other round).
// With BENCH_FIRST_KEEP=DIR the program folders are made there and kept, so that a
// child can be run again alone (under a profiler): bench_first --cycles DIR/N-answers DIR/N-writes.rsd

#include "contents/frm_contents.h"
#include "data/statements.h"
#include "look/picture_catalogue.h"
#include "platform/controls.h"
#include "platform/paths.h"
#include "platform/real_services.h"
#include "platform/registry.h"
#include "study/frm_input.h"
#include "study/frm_main.h"
#include "study/visit_follow.h"
#include "support/bare_window.h"
#include "support/bench_support.h"
#include "support/raw_sqlite.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>

namespace {

// The arguments of a raw baseline child: the statement, then the values it binds.
QStringList rawArguments(const QString &bank, const data::Query &query)
{
    QStringList args{QStringLiteral("--raw"), bank, query.text};
    for (const QVariant &value : query.values)
        args << value.toString();
    return args;
}

const QString kSearch = QStringLiteral("7 of Chapter 1");
constexpr int kCycles = 20;

// Paints of any widget of one window, waited for in a real event loop that
// sleeps when idle, as the program's own loop does (a loop that only polls
// would never reach the moment before the program's loop waits).
class PaintWatch : public QObject
{
public:
    // `finished`, when given, must hold at the paint for it to count: the
    // window has no action left to do that would change the picture.
    explicit PaintWatch(QWidget *window, std::function<bool()> finished = {})
        : m_window(window), m_finished(std::move(finished))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    void reset() { m_painted = false; }
    // Until a paint of the window has been done and the loop is back.
    bool wait(int timeoutMs = 60000)
    {
        if (!m_painted) {
            QEventLoop loop;
            m_loop = &loop;
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_loop = nullptr;
        }
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window && (!m_finished || m_finished())) {
            m_painted = true;
            if (m_loop)
                m_loop->quit();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<bool()> m_finished;
    QEventLoop *m_loop = nullptr;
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

// One half of an answer cycle: a real click on a control of the study window
// until the window is drawn with no one-shot action of it left to run; ms in
// all, and ms of that after the click's handlers had returned (the wait for
// the deferred actions and the paint).
struct Half
{
    double all = 0;
    double afterHandlers = 0;
    double cpu = 0; // processor time of the whole half
};

// Processor time of the calling thread, ms: the program's own work, without the
// waits for the disk's flush that make the wall-clock figures of a write wander.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Half clickUntilDrawn(frmMain &w, QStringView control)
{
    const auto finished = [&w] { return !w.timer(u"Timer3")->isArmed() && !w.timer(u"Timer4")->isArmed(); };
    PaintWatch watch(&w, finished);
    QElapsedTimer t;
    const double cpu = threadCpuMs();
    t.start();
    click(w, control);
    const double handlers = bench::msSince(t);
    // A button paints itself pressed at once, before its handler runs: only
    // the paints after the click count.
    watch.reset();
    if (!watch.wait())
        qFatal("the study window was not drawn after %s", qPrintable(control.toString()));
    const double all = bench::msSince(t);
    return {all, all - handlers, threadCpuMs() - cpu};
}

// One answer cycle as the student makes it, in the real event loop: a click on
// the label of an option (judged at once) until the verdict is drawn, then a
// click on Next until the next question is drawn with its answer widgets cleared.
std::pair<Half, Half> answerCycle(frmMain &w, int cycle)
{
    const bool chooseB = cycle % 2 == 0 && w.text(u"txtAnswer") == QLatin1String("A");
    const Half verdict = clickUntilDrawn(w, chooseB ? u"lblB1" : u"lblA");
    quietFor(10);
    return {verdict, clickUntilDrawn(w, u"cmdNext")};
}

// Answer cycles, each followed by its raw writes to a copy of the bank, so both
// meet the same disk (whose commits wander most on a shared machine). Prints
// the first cycle, the median of the others, the same of the raw writes, then
// the medians of the others' halves (to the verdict, to the next question) and
// of the part of each half after the handlers had returned.
int cycles(const QString &copy)
{
    frmMain &w = studyOnAll();
    bench::RawConnection raw(copy);
    raw.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    QList<double> times, verdicts, nexts, verdictWaits, nextWaits, writes, verdictCpu;
    for (int i = 0; i < kCycles; ++i) {
        const auto [verdict, next] = answerCycle(w, i);
        times.append(verdict.all + next.all);
        verdicts.append(verdict.all);
        nexts.append(next.all);
        verdictWaits.append(verdict.afterHandlers);
        nextWaits.append(next.afterHandlers);
        verdictCpu.append(verdict.cpu);
        QElapsedTimer t;
        t.start();
        bench::rawCycleWrites(raw, i + 1);
        writes.append(bench::msSince(t));
        quietFor(10);
    }
    const double first = times.takeFirst();
    const double firstWrites = writes.takeFirst();
    QTextStream out(stdout);
    out << first << ' ' << bench::median(times) << ' ' << firstWrites << ' ' << bench::median(writes);
    for (QList<double> *half : {&verdicts, &nexts, &verdictWaits, &nextWaits})
        out << ' ' << bench::median(half->mid(1));
    // The first cycle's halves: the first answer (its write) and the first Next.
    out << ' ' << verdicts.first() << ' ' << nexts.first();
    out << ' ' << verdictCpu.first() << ' ' << bench::median(verdictCpu.mid(1)) << '\n';
    return 0;
}

// What another connection commits while the study window shows "All": one question
// answered elsewhere (its Remember), or every tenth question deleted.
QString otherCommit(const QString &kind, int questions)
{
    if (kind == QLatin1String("one"))
        return QStringLiteral("UPDATE Questions SET Remember = CASE WHEN Remember = 'R' THEN '' ELSE 'R' END "
                              "WHERE ID = %1")
            .arg(questions / 2);
    return QStringLiteral("DELETE FROM Questions WHERE ID % 10 = 5");
}

// The IDs that commit changes, as a JSON array: what the raw floor reads again.
QString changedIds(const QString &kind, int questions)
{
    QStringList ids;
    if (kind == QLatin1String("one"))
        ids << QString::number(questions / 2);
    else
        for (int id = 5; id <= questions; id += 10)
            ids << QString::number(id);
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

// One click on Next, as the student gives it: from the click until its handlers have
// returned (the look, the move and its reads; the window paints after), or, when a
// notice of questions found deleted comes, until it is shown and drawn (it is closed
// then). Wall-clock and processor time, ms.
struct Move
{
    double wall = 0;
    double cpu = 0;
};

Move timedNext(frmMain &w)
{
    Move notice{-1, -1};
    QElapsedTimer t;
    double cpu = 0;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || notice.wall >= 0)
            return;
        poll.stop();
        shownAndDrawn(box);
        notice = {bench::msSince(t), threadCpuMs() - cpu};
        box->done(0);
    });
    poll.start();
    cpu = threadCpuMs();
    t.start();
    click(w, u"cmdNext");
    const Move handlers{bench::msSince(t), threadCpuMs() - cpu};
    poll.stop();
    // The move's deferred clearing and its paint, before the next click.
    quietFor(300);
    return notice.wall >= 0 ? notice : handlers;
}

// The first move after another connection's commit, in a fresh process whose study
// window on "All" is drawn: Next with nothing changed (the process's first move), the
// commit, Next, then Next once more with nothing changed. Prints the three moves,
// wall-clock and processor time.
int afterCommit(const QString &folder, const QString &kind, int questions)
{
    frmMain &w = studyOnAll();
    bench::RawConnection other(folder + QStringLiteral("/QVR1D.rsd"));
    other.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const Move before = timedNext(w);
    other.exec(otherCommit(kind, questions));
    quietFor(50);
    const Move moved = timedNext(w);
    const Move after = timedNext(w);
    QTextStream(stdout) << moved.wall << ' ' << moved.cpu << ' ' << before.wall << ' ' << before.cpu << ' '
                        << after.wall << ' ' << after.cpu << '\n';
    return 0;
}

// The same window with a few fields, as the study window shows a set's.
class BareFields : public bench::BareWindow
{
public:
    BareFields(const QString &picture, QSize size) : BareWindow(picture, size)
    {
        for (int i = 0; i < 7; ++i) {
            auto *field = new QLineEdit(this);
            field->setGeometry(40 + 160 * (i % 4), 600 + 40 * (i / 4), 120, 26);
            m_fields.append(field);
        }
    }
    // Sets the fields a new set of count questions changes.
    void showSet(const QString &count)
    {
        const QStringList texts{count,
                                QStringLiteral("1"),
                                QStringLiteral("1457"),
                                QStringLiteral("3"),
                                QStringLiteral("2"),
                                QStringLiteral("60"),
                                QStringLiteral("12/13/2026")};
        for (int i = 0; i < m_fields.size(); ++i)
            m_fields[i]->setText(texts.value(i));
    }
    QString count() const { return m_fields.first()->text(); }

private:
    QList<QLineEdit *> m_fields;
};

// A small modal prompt of the count prompt's size and controls, centred on the
// screen; Ok hands the count to the window and closes the prompt.
class BarePrompt : public QWidget
{
public:
    explicit BarePrompt(BareFields &window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(Qt::ApplicationModal);
        setWindowTitle(QStringLiteral("Bare prompt"));
        setFixedSize(421, 190);
        auto *title = new QLabel(QStringLiteral("How many?"), this);
        title->setGeometry(20, 22, 381, 25);
        title->setAlignment(Qt::AlignCenter);
        m_field = new QLineEdit(this);
        m_field->setGeometry(179, 84, 62, 20);
        m_ok = new QPushButton(QStringLiteral("Ok"), this);
        m_ok->setGeometry(123, 141, 73, 20);
        m_ok->setDefault(true);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(225, 141, 73, 20);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        connect(m_ok, &QPushButton::clicked, this, [this, &window] {
            window.showSet(m_field->text());
            close();
        });
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }
    QLineEdit *field() const { return m_field; }
    QPushButton *ok() const { return m_ok; }

private:
    QLineEdit *m_field;
    QPushButton *m_ok;
};

// The first window (as the program's table of contents), shown and drawn.
void firstWindow(QWidget &launcher)
{
    launcher.resize(200, 100);
    launcher.show();
    if (!shownAndDrawn(&launcher))
        qFatal("the first window was not drawn");
    quietFor(200);
}

// The random test's road without the program: the bare window with its
// fields drawn and quiet, the prompt open with "50" typed; from the click on Ok
// until the window has painted what the prompt uncovered and the new fields.
double barePromptRound(const QString &picture, QSize size)
{
    QWidget launcher;
    firstWindow(launcher);
    BareFields w(picture, size);
    w.show();
    if (!shownAndDrawn(&w))
        qFatal("the bare window was not drawn");
    quietFor(300);
    auto *prompt = new BarePrompt(w);
    prompt->show();
    if (!QTest::qWaitForWindowExposed(prompt))
        qFatal("no bare prompt");
    QTest::keyClicks(prompt->field(), QStringLiteral("50"));
    PaintWatch watch(&w);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(prompt->ok(), Qt::LeftButton);
    watch.wait();
    const double ms = bench::msSince(t);
    if (w.count() != QLatin1String("50"))
        qFatal("the bare window shows %s", qPrintable(w.count()));
    return ms;
}

// A notice without the program: the first window drawn and quiet, with a label and a
// button as the program's windows have (their fonts and style ready; the icon theme read,
// as the program reads it after its first window), then a message box with the text and
// OK over it, from its making until it is shown and drawn.
double bareNotice(const QString &text)
{
    QWidget launcher;
    auto *label = new QLabel(text, &launcher);
    label->setGeometry(10, 10, 180, 40);
    label->setWordWrap(true);
    (new QPushButton(QStringLiteral("OK"), &launcher))->setGeometry(10, 60, 80, 26);
    firstWindow(launcher);
    QApplication::style()->standardIcon(QStyle::SP_DialogOkButton);
    quietFor(100);
    double ms = -1;
    QElapsedTimer t;
    t.start();
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, &launcher);
    QTimer::singleShot(0, &box, [&] {
        shownAndDrawn(&box);
        ms = bench::msSince(t);
        box.done(0);
    });
    box.exec();
    return ms;
}

double bareWindow(const QString &picture, QSize size)
{
    // A first window makes the process ready, as the table of contents does the program.
    QWidget launcher;
    firstWindow(launcher);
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
        raw.selectCopy(args.value(3), args.mid(4));
        out << bench::msSince(t) << '\n';
        return 0;
    }
    if (figure == QLatin1String("--bare")) {
        out << bareWindow(folder, QSize(args.value(3).toInt(), args.value(4).toInt())) << '\n';
        return 0;
    }
    if (figure == QLatin1String("--bare-notice")) {
        out << bareNotice(folder) << '\n';
        return 0;
    }
    if (figure == QLatin1String("--bare-prompt")) {
        out << barePromptRound(folder, QSize(args.value(3).toInt(), args.value(4).toInt())) << '\n';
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
    else if (figure == QLatin1String("--after-commit"))
        afterCommit(folder, args.value(3), args.value(4).toInt());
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

// A copy of a program folder whose bank has no change log (dropped), as a bank made
// before it: its look reads the whole set again, as the program did before the log.
QString withoutLog(const QString &folder)
{
    const QString to = folder + QStringLiteral("-nolog");
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), folder + QStringLiteral("/."), to});
    cp.waitForFinished(-1);
    bench::RawConnection bank(to + QStringLiteral("/QVR1D.rsd"));
    bank.exec(
        QStringLiteral("DROP TABLE Changes; DROP TRIGGER QuestionInserted; DROP TRIGGER QuestionUpdated; "
                       "DROP TRIGGER QuestionDeleted"));
    return to;
}

// The first move after another connection's commit (one question answered, a tenth
// deleted), each round in a fresh process on a fresh copy of the bank, with the
// change log and without it (the whole set read again, as before), in turn; beside
// them the floor: the move with nothing changed plus the raw read of the changed rows
// by ID (a fresh process on a copy of the bank as the commit left it).
void timeAfterCommits(const QDir &work, const QString &folder, int n, int rounds, QTextStream &out)
{
    const QStringList banks{folder, withoutLog(folder)};
    const QString floorBank = work.filePath(QStringLiteral("%1-floor.rsd").arg(n));
    QStringList moving;
    for (const QString &from : banks) {
        moving << from + QStringLiteral("-commit");
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), from + QStringLiteral("/."), moving.last()});
        cp.waitForFinished(-1);
    }
    const auto copyBank = [&](const QString &from, const QString &to) {
        QFile::remove(to);
        if (!QFile::copy(from + QStringLiteral("/QVR1D.rsd"), to))
            qFatal("cannot copy the bank");
    };
    for (const QString &kind : {QStringLiteral("one"), QStringLiteral("tenth")}) {
        QList<double> moved[2], movedCpu[2], still[2], stillCpu[2], raw, notice;
        for (int r = 0; r < rounds; ++r) {
            for (int b = 0; b < 2; ++b) {
                copyBank(banks[b], moving[b] + QStringLiteral("/QVR1D.rsd"));
                const QList<double> m =
                    runChild({QStringLiteral("--after-commit"), moving[b], kind, QString::number(n)});
                moved[b].append(m.value(0));
                movedCpu[b].append(m.value(1));
                // The move with nothing changed: the one after (the first of the process pays more).
                still[b].append(m.value(4));
                stillCpu[b].append(m.value(5));
            }
            copyBank(banks[1], floorBank);
            {
                bench::RawConnection change(floorBank);
                change.exec(otherCommit(kind, n));
            }
            raw.append(runChild({QStringLiteral("--raw"), floorBank,
                                 QStringLiteral("SELECT * FROM Questions WHERE ID IN (SELECT value FROM "
                                                "json_each(?))"),
                                 changedIds(kind, n)})
                           .value(0));
            // The notice the move shows, as a bare box (the deleted rows' notice only).
            if (kind != QLatin1String("one"))
                notice.append(runChild({QStringLiteral("--bare-notice"),
                                        study::deletedQuestionsNotice(QStringLiteral("5"),
                                                                      QStringLiteral("Chapter 1"), n / 10)})
                                  .value(0));
        }
        using bench::median;
        const QString what = kind == QLatin1String("one")
                                 ? QStringLiteral("one question answered elsewhere")
                                 : QStringLiteral("a tenth deleted elsewhere (to the notice drawn)");
        out << QStringLiteral(
                   "bank of %1 questions, study window on All; %2; medians of %3 fresh processes\n")
                   .arg(n)
                   .arg(what)
                   .arg(rounds);
        for (int b = 0; b < 2; ++b) {
            out << row(b == 0 ? QStringLiteral("first Next after it, the log")
                              : QStringLiteral("the same, no log (whole set read)"),
                       median(moved[b]), QStringLiteral("Next, nothing changed + raw read"),
                       median(still[b]) + median(raw));
            out << QStringLiteral(
                       "    processor time %1 ms beside %2 ms of Next with nothing changed: the look's own "
                       "%3 ms = %4 x the raw read of the changed rows by ID (%5 ms, fresh process)\n")
                       .arg(median(movedCpu[b]), 0, 'f', 1)
                       .arg(median(stillCpu[b]), 0, 'f', 1)
                       .arg(median(movedCpu[b]) - median(stillCpu[b]), 0, 'f', 1)
                       .arg((median(movedCpu[b]) - median(stillCpu[b])) / std::max(median(raw), 1e-3), 0, 'f',
                            2)
                       .arg(median(raw), 0, 'f', 2);
            if (!notice.isEmpty())
                out << row(QStringLiteral("  the same"), median(moved[b]),
                           QStringLiteral("the same + a bare notice box drawn"),
                           median(still[b]) + median(raw) + median(notice));
        }
        out.flush();
    }
}

// What the log's triggers cost the writes and the opening: the answer cycle (each
// answer writes its question's row, which the log records) and Load All, on the bank
// with the log and without it, in turn, fresh processes.
void timeLogCosts(const QString &folder, const QString &answering, const QString &writes, int n, int rounds,
                  QTextStream &out)
{
    const QStringList opening{folder, withoutLog(folder)};
    const QStringList answers{answering, withoutLog(answering)};
    QList<double> all[2], first[2], cycle[2], cycleWrites[2], answerCpu[2];
    for (int r = 0; r < rounds; ++r) {
        // Each goes first in every other round: the first child of a round pays for it.
        for (int turn = 0; turn < 2; ++turn) {
            const int b = (r + turn) % 2;
            all[b].append(runChild({QStringLiteral("--all"), opening[b]}).value(0));
            const QList<double> c = runChild({QStringLiteral("--cycles"), answers[b], writes});
            first[b].append(c.value(0));
            cycle[b].append(c.value(1));
            cycleWrites[b].append(c.value(3));
            answerCpu[b].append(c.value(11));
        }
    }
    using bench::median;
    out << QStringLiteral("bank of %1 questions: the log's cost; medians of %2 fresh processes each\n")
               .arg(n)
               .arg(rounds);
    out << row(QStringLiteral("Load All -> drawn, the log"), median(all[0]), QStringLiteral("no log"),
               median(all[1]));
    out << row(QStringLiteral("answer cycle, the first, the log"), median(first[0]), QStringLiteral("no log"),
               median(first[1]));
    out << row(QStringLiteral("answer cycle, the next ones, the log"), median(cycle[0]),
               QStringLiteral("no log"), median(cycle[1]));
    out << row(QStringLiteral("  processor time of an answer (its writes)"), median(answerCpu[0]),
               QStringLiteral("no log"), median(answerCpu[1]));
    out << QStringLiteral(
               "    raw row writes of a cycle, each committed: %1 ms beside the log, %2 ms beside no log\n")
               .arg(median(cycleWrites[0]), 0, 'f', 1)
               .arg(median(cycleWrites[1]), 0, 'f', 1);
    out.flush();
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
    const bool onlyCycles = args.value(3) == QLatin1String("cycles");
    const bool onlyCommits = args.value(3) == QLatin1String("commits");
    const bool logCosts = args.value(3) == QLatin1String("log");
    QTextStream out(stdout);
    QTemporaryDir temporary;
    const QDir work(qEnvironmentVariableIsSet("BENCH_FIRST_KEEP") ? qEnvironmentVariable("BENCH_FIRST_KEEP")
                                                                  : temporary.path());
    for (const int n : sizes) {
        const QString folder = folderWithBank(work.filePath(QString::number(n)), n);
        const QString bank = folder + QStringLiteral("/QVR1D.rsd");
        const QString answering = folderWithBank(work.filePath(QStringLiteral("%1-answers").arg(n)), n, true);
        const QString writes = work.filePath(QStringLiteral("%1-writes.rsd").arg(n));
        QFile::copy(bank, writes);
        const QString backdrop = folder + QStringLiteral("/Resources/TessarineNite.jpg");
        if (logCosts) {
            timeLogCosts(folder, answering, writes, n, rounds, out);
            continue;
        }
        if (!onlyCycles)
            timeAfterCommits(work, folder, n, rounds, out);
        if (onlyCommits)
            continue;
        QList<double> all, chapter, find, random, firstCycle, cycle, bare, rawAll, rawChapter, rawFind,
            rawRandom, barePrompt, firstWrites, cycleWrites, toVerdict, toNext, verdictWait, nextWait,
            firstVerdict, firstNext, firstVerdictCpu, verdictCpu;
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
            toVerdict.append(c.value(4));
            toNext.append(c.value(5));
            verdictWait.append(c.value(6));
            nextWait.append(c.value(7));
            firstVerdict.append(c.value(8));
            firstNext.append(c.value(9));
            firstVerdictCpu.append(c.value(10));
            verdictCpu.append(c.value(11));
            if (onlyCycles)
                continue;
            const QStringList studySize{QStringLiteral("1277"), QStringLiteral("784")};
            bare.append(runChild(QStringList{QStringLiteral("--bare"), backdrop} + studySize).value(0));
            barePrompt.append(
                runChild(QStringList{QStringLiteral("--bare-prompt"), backdrop} + studySize).value(0));
            rawAll.append(runChild({QStringLiteral("--raw"), bank, data::statements::wholeBank()}).value(0));
            rawChapter.append(
                runChild(rawArguments(bank, data::statements::chapterOrAll(QStringLiteral("Chapter 1"))))
                    .value(0));
            rawFind.append(runChild(rawArguments(bank, data::statements::search(kSearch))).value(0));
            rawRandom.append(
                runChild({QStringLiteral("--raw"), bank, data::statements::randomAll(50)}).value(0));
        }
        using bench::median;
        out << QStringLiteral(
                   "bank of %1 questions in chapters of 1,000; medians of %2 fresh processes each\n")
                   .arg(n)
                   .arg(rounds);
        const QString cpu =
            QStringLiteral("    processor time of option label -> verdict drawn: the first answer %1 ms, the"
                           " next ones %2 ms\n")
                .arg(median(firstVerdictCpu), 0, 'f', 2)
                .arg(median(verdictCpu), 0, 'f', 2);
        if (onlyCycles) {
            out << row(QStringLiteral("answer cycle, the first -> drawn"), median(firstCycle),
                       QStringLiteral("the next ones"), median(cycle));
            out << QStringLiteral(
                       "    option label -> verdict drawn: the first answer %1 ms, the next ones %2 ms\n")
                       .arg(median(firstVerdict), 0, 'f', 1)
                       .arg(median(toVerdict), 0, 'f', 1);
            out << cpu;
            out.flush();
            continue;
        }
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
        out << row(QStringLiteral("  the same"), median(random),
                   QStringLiteral("raw statement + bare prompt round"),
                   median(rawRandom) + median(barePrompt));
        out << row(QStringLiteral("answer cycle, the first -> drawn"), median(firstCycle),
                   QStringLiteral("raw row writes, each committed"), median(firstWrites));
        out << QStringLiteral(
                   "    its halves: option label -> verdict drawn %1 ms (the first answer's write), Next "
                   "-> next question drawn %2 ms\n")
                   .arg(median(firstVerdict), 0, 'f', 1)
                   .arg(median(firstNext), 0, 'f', 1);
        out << cpu;
        out << row(QStringLiteral("answer cycle, the next ones -> drawn"), median(cycle),
                   QStringLiteral("raw row writes, each committed"), median(cycleWrites));
        out << QStringLiteral(
                   "    its halves: option label -> verdict drawn %1 ms, Next -> next question drawn %2 ms;"
                   " of these after the handlers returned %3 and %4 ms\n")
                   .arg(median(toVerdict), 0, 'f', 1)
                   .arg(median(toNext), 0, 'f', 1)
                   .arg(median(verdictWait), 0, 'f', 2)
                   .arg(median(nextWait), 0, 'f', 2);
        out << QStringLiteral("  bare window 1277x784 with TessarineNite shown and drawn: %1 ms\n")
                   .arg(median(bare), 0, 'f', 1);
        out << QStringLiteral("  bare prompt round, Ok clicked -> prompt hidden, window drawn: %1 ms\n")
                   .arg(median(barePrompt), 0, 'f', 1);
        out.flush();
    }
    return 0;
}
