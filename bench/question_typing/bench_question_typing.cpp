// Typing and pasting into the study window's question field (unlocked, its
// dictionary open), beside a plain QTextEdit of the same size and type face in a
// bare window, in the same run:
//
//  1. a burst of 200 keys into a question of 29,999 characters of known words
//     (nothing to mark), each key laid out and painted; runs taken in turn, the
//     median and the range of each;
//  2. a long text pasted into the question (5 MB unless told): the paste, keys
//     typed after it, the focus that marks it, keys typed while it is marked,
//     and undo back to the question shown. For each step: the time until the
//     field has answered and painted, the time and processor time until the
//     program is quiet, and the longest turn of the event loop (what a key
//     typed meanwhile may wait);
//  3. with paragraph length 0, the text pasted as one paragraph instead: every
//     key in such a text costs the plain field a layout of the whole paragraph,
//     so the road is short: the paste until its words are all marked and the
//     program is quiet, three keys typed at once after the paste (while it is
//     marked), the field left alone for three seconds, and the processor time
//     of the whole road.
//
//   bench_question_typing [runs] [megabytes] [plain|question|both] [paragraph length, 0: one]

#include "app/application.h"
#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/spell_check_owner.h"
#include "study/frm_main.h"
#include "support/bench_support.h"
#include "support/doubles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>

namespace {

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Words the base dictionary knows, and some it does not.
const QStringList kKnown{"the",     "question", "answer", "study",  "chapter", "light", "water", "energy",
                         "current", "circuit",  "and",    "of",     "in",      "is",    "which", "what",
                         "when",    "force",    "mass",   "heat",   "field",   "wave",  "sound", "test",
                         "student", "book",     "color",  "across", "resistor"};
const QStringList kUnknown{"tset", "qx", "colr", "wrnog", "teh", "zq"};

// Known words joined by spaces, exactly length characters (blanks fill the end).
QString knownText(qsizetype length)
{
    QString text;
    text.reserve(length);
    for (int i = 0;; ++i) {
        const QString &word = kKnown[(i * 7) % kKnown.size()];
        if (text.size() + word.size() + 1 > length)
            break;
        if (!text.isEmpty())
            text.append(QLatin1Char(' '));
        text.append(word);
    }
    while (text.size() < length)
        text.append(QLatin1Char(' '));
    return text;
}

// Paragraphs of about paragraphLength characters (0: one paragraph), one word in
// ten unknown, bytes long.
QString pastedText(qsizetype bytes, qsizetype paragraphLength)
{
    QString text;
    text.reserve(bytes + 700);
    int i = 0;
    while (text.size() < bytes) {
        qsizetype paragraph = 0;
        while (paragraph < paragraphLength || (paragraphLength == 0 && text.size() < bytes)) {
            const QString &word =
                i % 10 == 9 ? kUnknown[(i / 10) % kUnknown.size()] : kKnown[(i * 7) % kKnown.size()];
            text.append(word);
            text.append(QLatin1Char(' '));
            paragraph += word.size() + 1;
            ++i;
        }
        text.append(QLatin1Char('\n'));
    }
    text.truncate(bytes);
    return text;
}

struct Quiet
{
    int turns = 0;          // busy turns of the event loop
    double quietMs = 0;     // from the start of the step to the end of its last busy turn
    double cpuMs = 0;       // processor time of the process over the same
    double longestTurn = 0; // processor time of the longest turn of the event loop
};

// Runs the event loop until 200 ms have passed without a busy turn (one that
// used more than 1 ms of processor time: the study window's stopwatch and the
// like take a fraction of that), timing each turn.
Quiet settle(const QElapsedTimer &since, double cpuAtStart)
{
    Quiet q;
    q.quietMs = bench::msSince(since);
    q.cpuMs = cpuMs() - cpuAtStart;
    QTimer tick; // wakes the loop, so quiet time is seen as such
    tick.start(20);
    for (;;) {
        const double before = cpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        const double after = cpuMs();
        const double now = bench::msSince(since);
        q.longestTurn = std::max(q.longestTurn, after - before);
        if (after - before > 1.0) {
            ++q.turns;
            q.quietMs = now;
            q.cpuMs = after - cpuAtStart;
        } else if (now - q.quietMs >= 200) {
            return q;
        }
    }
}

// One field under test: the study window's question field or a plain QTextEdit.
struct Subject
{
    QWidget *window = nullptr;
    QTextEdit *field = nullptr;
    QWidget *elsewhere = nullptr;              // takes the focus away
    std::function<void(const QString &)> show; // a question shown afresh
    std::function<bool()> waits;               // Update is offered
    std::function<bool()> marking;             // some of the text waits to be marked
};

// Counts the paints of a field's viewport.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *viewport) { viewport->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void paint(QTextEdit *field)
{
    field->viewport()->repaint();
}

void putCaret(QTextEdit *field, int position)
{
    QTextCursor c = field->textCursor();
    c.setPosition(position);
    field->setTextCursor(c);
}

void focus(QWidget *w)
{
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// ---- 1. The burst ----

double burst(Subject &s, const QString &question, int keys)
{
    s.show(question);
    focus(s.elsewhere);
    focus(s.field);
    putCaret(s.field, int(question.size() / 2));
    paint(s.field);
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(s.field, i % 6 == 5 ? Qt::Key_Space : Qt::Key_E);
        paint(s.field);
    }
    return bench::msSince(t);
}

// ---- 2. The long paste ----

struct Step
{
    double answerMs = 0; // until the field had answered and painted
    Quiet quiet;
};

struct KeyTimes
{
    double median = 0;
    double longest = 0;
};

// Keys typed at the caret, each after one turn of the event loop.
KeyTimes typeKeys(QTextEdit *field, const QString &keys)
{
    QList<double> times;
    for (QChar c : keys) {
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(field, c.toLatin1());
        paint(field);
        times.append(bench::msSince(t));
    }
    KeyTimes k;
    k.median = bench::median(times);
    for (double x : std::as_const(times))
        k.longest = std::max(k.longest, x);
    return k;
}

Step step(QTextEdit *field, const std::function<void()> &action)
{
    Step s;
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    action();
    paint(field);
    s.answerMs = bench::msSince(t);
    s.quiet = settle(t, cpu);
    return s;
}

struct Road
{
    Step paste;
    KeyTimes afterPaste;
    Step keysAfterPaste;
    Step focus;
    KeyTimes whileMarking;
    Step keysWhileMarking;
    Step undo;
    int undos = 0;
    bool backToShown = false;
    bool waitsAfterPaste = false;
    double totalCpu = 0;
};

Road longPaste(Subject &s, const QString &shown, const QString &pasted)
{
    Road r;
    s.show(shown);
    focus(s.elsewhere);
    focus(s.field);
    putCaret(s.field, int(shown.size()));
    QElapsedTimer t;
    t.start();
    settle(t, cpuMs());
    const double cpu = cpuMs();
    QApplication::clipboard()->setText(pasted);
    const QString typed = QStringLiteral(" tset in the ");
    r.paste = step(s.field, [&] { QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier); });
    r.waitsAfterPaste = s.waits && s.waits();
    r.keysAfterPaste = step(s.field, [&] { r.afterPaste = typeKeys(s.field, typed); });
    r.focus = step(s.field, [&] {
        focus(s.elsewhere);
        focus(s.field);
    });
    // Typed at once after the focus, while the marking it started may still run.
    focus(s.elsewhere);
    focus(s.field);
    r.keysWhileMarking = step(s.field, [&] { r.whileMarking = typeKeys(s.field, typed); });
    r.undo = step(s.field, [&] {
        while (s.field->toPlainText() != shown && r.undos < 200) {
            QTest::keyClick(s.field, Qt::Key_Z, Qt::ControlModifier);
            ++r.undos;
        }
    });
    r.backToShown = s.field->toPlainText() == shown;
    r.totalCpu = cpuMs() - cpu;
    return r;
}

// ---- 3. One long paragraph ----

struct LineRoad
{
    double pasteAnswered = 0;   // the paste handled and the field painted
    double markedMs = 0;        // until nothing waits to be marked
    double markedAfterKeys = 0; // of which after the last key
    Quiet paste;                // until marked and quiet: processor time, longest turn
    int pastePaints = 0;
    KeyTimes keys;      // three keys typed at once after the paste
    double idleCpu = 0; // processor time over three seconds left alone
    int idlePaints = 0;
    double totalCpu = 0;
};

LineRoad oneLine(Subject &s, const QString &shown, const QString &pasted)
{
    LineRoad r;
    s.show(shown);
    focus(s.elsewhere);
    focus(s.field);
    putCaret(s.field, int(shown.size()));
    PaintCount paints(s.field->viewport());
    {
        QElapsedTimer t;
        t.start();
        settle(t, cpuMs());
    }
    QApplication::clipboard()->setText(pasted);
    const double cpu = cpuMs();
    QElapsedTimer t;
    t.start();
    paints.paints = 0;
    QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier);
    paint(s.field);
    r.pasteAnswered = bench::msSince(t);
    // Keys typed at once, while the rest is marked.
    r.keys = typeKeys(s.field, QStringLiteral("a b"));
    const double keysDone = bench::msSince(t);
    while (s.marking && s.marking())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    r.markedMs = bench::msSince(t);
    r.markedAfterKeys = r.markedMs - keysDone;
    r.paste = settle(t, cpu);
    r.pastePaints = paints.paints;
    // Left alone: what the field costs while nothing happens.
    paints.paints = 0;
    const double idleFrom = cpuMs();
    QElapsedTimer idle;
    idle.start();
    QTimer tick;
    tick.start(20);
    while (idle.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    r.idleCpu = cpuMs() - idleFrom;
    r.idlePaints = paints.paints;
    r.totalCpu = cpuMs() - cpu;
    return r;
}

void printRange(const char *what, const QList<double> &plain, const QList<double> &marked)
{
    auto lo = [](const QList<double> &x) { return *std::min_element(x.begin(), x.end()); };
    auto hi = [](const QList<double> &x) { return *std::max_element(x.begin(), x.end()); };
    const double p = bench::median(plain);
    const double m = bench::median(marked);
    std::printf("| %s | %.1f (%.1f–%.1f) | %.1f (%.1f–%.1f) | %.2f |\n", what, p, lo(plain), hi(plain), m,
                lo(marked), hi(marked), p > 0 ? m / p : 0.0);
}

void printStep(const char *what, const Step &plain, const Step &marked)
{
    auto ratio = [](double m, double p) { return p > 0.05 ? m / p : 0.0; };
    std::printf("| %s | %.1f | %.1f | %.2f | %.1f | %.1f | %.2f | %.1f | %.1f | %.1f | %.1f |\n", what,
                plain.answerMs, marked.answerMs, ratio(marked.answerMs, plain.answerMs), plain.quiet.quietMs,
                marked.quiet.quietMs, ratio(marked.quiet.quietMs, plain.quiet.quietMs), plain.quiet.cpuMs,
                marked.quiet.cpuMs, plain.quiet.longestTurn, marked.quiet.longestTurn);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int runs = argc > 1 ? std::max(0, atoi(argv[1])) : 7;
    const double megabytes = argc > 2 ? atof(argv[2]) : 5.0;
    // "plain" or "question" takes the long paste into that field alone (for a profiler).
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // The length of the pasted paragraphs; 0 pastes one paragraph.
    const int paragraphLength = argc > 4 ? atoi(argv[4]) : 600;

    const auto on = std::make_shared<const QPixmap>(22, 21);
    const auto off = std::make_shared<const QPixmap>(22, 21);
    platform::setPictureSource([&](const QString &name) -> platform::Picture {
        return name == QLatin1String("radOn") ? on : name == QLatin1String("radOff") ? off : nullptr;
    });
    app::setQuitAction([](int) {});

    const QString dictionary = QStringLiteral(STUDIARY_BASE_DICTIONARY);
    QTemporaryDir folder;
    if (!QFileInfo::exists(dictionary) || !folder.isValid()) {
        std::fprintf(stderr, "no base dictionary at %s\n", qPrintable(dictionary));
        return 1;
    }
    bench::useProgramFolder(folder.path(), bench::largeBank(20, 1));
    testing::installDoubles();
    DiruzEreziru::DiruzEreziru_initialize(dictionary, folder.path());
    if (!DiruzEreziruCheck::dictionaryOpen()) {
        std::fprintf(stderr, "the base dictionary could not be opened\n");
        return 1;
    }
    for (const QString &w : kKnown)
        if (DiruzEreziru::wordSpelledWrong(w))
            std::fprintf(stderr, "the dictionary does not know \"%s\"\n", qPrintable(w));

    platform::form<frmContents>().setText(u"txtK", QStringLiteral("Chapter 1"));
    frmMain &w = platform::form<frmMain>();
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w))
        std::fprintf(stderr, "the study window did not become active\n");
    w.menuItem(u"QuestionsUnlockQuestions")->trigger();
    auto *question = w.ctl<DiruzEreziruEF>(u"txtQuestion");
    Subject marked{&w,
                   question,
                   w.control(u"txtA"),
                   [&w](const QString &text) {
                       w.setText(u"txtQuestion", text);
                       w.setText(u"txtA", QStringLiteral("the"));
                       w.UnlockStuff(); // what the last road typed waits no more
                   },
                   [&w] { return w.ownVisible(u"cmdSave2"); },
                   [question] { return question->highlighter()->markingPending(); }};

    QWidget bare;
    bare.resize(question->size() + QSize(0, 40));
    QTextEdit plainField(&bare);
    plainField.setGeometry(QRect(QPoint(0, 0), question->size()));
    plainField.setAcceptRichText(false);
    plainField.setFont(question->font());
    plainField.setPalette(question->palette());
    QLineEdit other(&bare);
    other.setGeometry(0, question->height() + 5, 200, 30);
    Subject plain{&bare,   &plainField,
                  &other,  [&plainField](const QString &text) { plainField.setPlainText(text); },
                  nullptr, nullptr};

    auto activate = [](Subject &s) {
        s.window->show();
        QApplication::setActiveWindow(s.window);
        if (!QTest::qWaitForWindowActive(s.window))
            std::fprintf(stderr, "a window did not become active\n");
    };

    std::printf("study window's question field (%dx%d, %s %dpx) beside a plain QTextEdit of the same\n\n",
                question->width(), question->height(), qPrintable(question->font().family()),
                question->font().pixelSize());

    // 1. The burst, runs taken in turn, in black and in a colour of the student's.
    const QString known = knownText(29999);
    auto colour = [](QWidget *field, const QColor &c) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, c);
        field->setPalette(palette);
    };
    if (runs > 0) {
        std::printf(
            "200 keys into a question of 29,999 characters of known words, %d runs in turn; ms, median "
            "(range)\n\n",
            runs);
        std::printf("| | plain QTextEdit | question field | ratio of medians |\n|---|---|---|---|\n");
    }
    for (const QColor &c : {QColor(Qt::black), QColor(0, 0, 128)}) {
        colour(question, c);
        colour(&plainField, c);
        QList<double> plainBursts, markedBursts;
        for (int run = 0; run < runs; ++run) {
            activate(plain);
            plainBursts.append(burst(plain, known, 200));
            activate(marked);
            markedBursts.append(burst(marked, known, 200));
        }
        if (runs > 0) {
            printRange(c == QColor(Qt::black) ? "200 keys, each laid out and painted; black text"
                                              : "the same, the text in a colour of the student's (navy)",
                       plainBursts, markedBursts);
            std::fflush(stdout);
        }
    }
    colour(question, Qt::black);
    colour(&plainField, Qt::black);
    if (megabytes <= 0)
        return 0;

    // 2. The long paste, once each.
    const QString pasted = pastedText(qsizetype(megabytes * 1e6), paragraphLength);
    const QString shown = QStringLiteral("Which colour is the light in this test?");
    if (paragraphLength == 0) {
        LineRoad p, m;
        if (only != QLatin1String("question")) {
            activate(plain);
            p = oneLine(plain, shown, pasted);
        }
        if (only != QLatin1String("plain")) {
            activate(marked);
            m = oneLine(marked, shown, pasted);
        }
        auto ratio = [](double a, double b) { return b > 0.05 ? a / b : 0.0; };
        std::printf("\n%.1f MB pasted in one paragraph (%lld characters); ms\n\n", megabytes,
                    static_cast<long long>(pasted.size()));
        std::printf("| | plain | question | ratio |\n|---|---|---|---|\n");
        auto row = [&](const char *what, double a, double b) {
            std::printf("| %s | %.1f | %.1f | %.2f |\n", what, a, b, ratio(b, a));
        };
        row("paste answered", p.pasteAnswered, m.pasteAnswered);
        row("keys after it, median", p.keys.median, m.keys.median);
        row("keys after it, longest", p.keys.longest, m.keys.longest);
        row("every word marked", p.markedMs, m.markedMs);
        row("of which after the last key", p.markedAfterKeys, m.markedAfterKeys);
        row("quiet", p.paste.quietMs, m.paste.quietMs);
        row("processor time until quiet", p.paste.cpuMs, m.paste.cpuMs);
        row("longest turn", p.paste.longestTurn, m.paste.longestTurn);
        row("busy turns", p.paste.turns, m.paste.turns);
        row("paints of the field", p.pastePaints, m.pastePaints);
        row("processor time, 3 s left alone", p.idleCpu, m.idleCpu);
        row("paints, 3 s left alone", p.idlePaints, m.idlePaints);
        row("processor time of the whole road", p.totalCpu, m.totalCpu);
        std::printf(
            "\nwhile marked: %.1f %% of a core (question), %.1f %% (plain, same span); left alone: %.1f %% "
            "(question), %.1f %% (plain)\n",
            m.paste.quietMs > 0 ? 100 * m.paste.cpuMs / m.paste.quietMs : 0.0,
            p.paste.quietMs > 0 ? 100 * p.paste.cpuMs / p.paste.quietMs : 0.0, m.idleCpu / 30,
            p.idleCpu / 30);
        return 0;
    }
    Road p, m;
    if (only != QLatin1String("question")) {
        activate(plain);
        p = longPaste(plain, shown, pasted);
    }
    if (only != QLatin1String("plain")) {
        activate(marked);
        m = longPaste(marked, shown, pasted);
    }
    if (paragraphLength > 0)
        std::printf("\n%.1f MB pasted (%lld characters in paragraphs of about %d); ms\n\n", megabytes,
                    static_cast<long long>(pasted.size()), paragraphLength);
    else
        std::printf("\n%.1f MB pasted (%lld characters in one paragraph); ms\n\n", megabytes,
                    static_cast<long long>(pasted.size()));
    std::printf(
        "| step | plain: answered | question: answered | ratio | plain: quiet | question: quiet | ratio | "
        "plain: processor | question: processor | plain: longest turn | question: longest turn "
        "|\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    printStep("paste (Ctrl+V)", p.paste, m.paste);
    printStep("13 keys after it", p.keysAfterPaste, m.keysAfterPaste);
    printStep("focus away and back", p.focus, m.focus);
    printStep("13 keys at once after a focus", p.keysWhileMarking, m.keysWhileMarking);
    printStep("undo back to the shown text", p.undo, m.undo);
    std::printf("\nkeys after the paste, median / longest: plain %.2f / %.2f, question %.2f / %.2f\n",
                p.afterPaste.median, p.afterPaste.longest, m.afterPaste.median, m.afterPaste.longest);
    std::printf("keys at once after a focus, median / longest: plain %.2f / %.2f, question %.2f / %.2f\n",
                p.whileMarking.median, p.whileMarking.longest, m.whileMarking.median, m.whileMarking.longest);
    std::printf("undos to the shown text: plain %d (%s), question %d (%s)\n", p.undos,
                p.backToShown ? "back" : "NOT back", m.undos, m.backToShown ? "back" : "NOT back");
    std::printf("processor time of the whole road: plain %.0f ms, question %.0f ms, ratio %.2f\n", p.totalCpu,
                m.totalCpu, p.totalCpu > 0 ? m.totalCpu / p.totalCpu : 0.0);
    std::printf("Update offered after the paste: %s; nothing waits after the undo: %s\n",
                m.waitsAfterPaste ? "yes" : "no", w.ownVisible(u"cmdSave2") ? "no" : "yes");
    return 0;
}
