// Typing into a long checked field: the time of one key typed in the middle of
// a one-line text of at least 10,000 characters whose unknown words are all marked, beside the same key in a
// plain QTextEdit holding the same text (no marking), in the same run. Each key
// is laid out and painted before the clock stops. Also the cost of the focus
// that marks the field again when nothing changed, and after one key.
//
//   bench_speller_marking [keys per round] [rounds]

#include "support/bench_support.h"

#include "speller/diruz_ereziru.h"
#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_ef.h"
#include "speller/ui/spell_check_owner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cstdio>

namespace {

// count unknown words of two letters, with known words between them until
// the line holds at least minLength characters.
QString lineOfUnknownWords(int count, int minLength)
{
    static const char *unknown[] = {"qx", "zq", "jx", "xj", "vq", "qv", "zx", "xz"};
    static const char *known[] = {"the", "cat", "sat", "on", "mat", "and", "dog"};
    const int knownPerUnknown = std::max(0, (minLength / count - 3) / 4);
    QStringList words;
    for (int i = 0; i < count; ++i) {
        words.append(QString::fromLatin1(unknown[i % 8]));
        for (int k = 0; k < knownPerUnknown; ++k)
            words.append(QString::fromLatin1(known[(i + k) % 7]));
    }
    QString text = words.join(QLatin1Char(' '));
    while (text.size() < minLength)
        text.append(QStringLiteral(" the"));
    return text;
}

// The median time (ms) of one letter typed at the middle of the field's text,
// laid out and painted.
double timeKeys(QTextEdit &field, int keys)
{
    QList<double> times;
    for (int i = 0; i < keys; ++i) {
        QTextCursor c = field.textCursor();
        c.setPosition(int(field.document()->characterCount() / 2));
        field.setTextCursor(c);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(&field, Qt::Key_E);
        field.viewport()->repaint();
        times.append(bench::msSince(t));
    }
    return bench::median(times);
}

struct Figures
{
    double plain = 0;
    double marked = 0;
    double focusUnchanged = 0;
    double focusAfterKey = 0;
    quint64 rangesPerKey = 0;
    quint64 movedPerKey = 0;
    quint64 drawnPerKey = 0;
};

Figures measure(int unknown, int keys)
{
    const QString text = lineOfUnknownWords(unknown, 10000);
    QWidget window;
    window.resize(900, 600);
    QTextEdit plain(&window);
    plain.setGeometry(0, 0, 440, 600);
    plain.setAcceptRichText(false);
    plain.setPlainText(text);
    DiruzEreziruEF marked(speller::check(), &window);
    marked.setGeometry(450, 0, 440, 600);
    marked.setPlainText(text);
    window.show();
    QApplication::processEvents();

    DiruzEreziruCheck &check = speller::check();
    auto markAll = [&] {
        check.DiruzEreziru_fieldsToCheck.append(&marked);
        check.DiruzEreziru_hiliteErrors();
    };
    markAll();
    QApplication::processEvents();

    Figures f;
    // Taking turns, so a busy moment of the machine falls on both alike.
    QList<double> plainTimes, markedTimes;
    for (int round = 0; round < 5; ++round) {
        plainTimes.append(timeKeys(plain, keys));
        const SpellHighlighter::Work before = marked.highlighter()->work;
        markedTimes.append(timeKeys(marked, keys));
        const SpellHighlighter::Work &after = marked.highlighter()->work;
        f.rangesPerKey = (after.rangesVisited - before.rangesVisited) / quint64(keys);
        f.movedPerKey = (after.rangesMoved - before.rangesMoved) / quint64(keys);
        f.drawnPerKey = (after.rangesDrawn - before.rangesDrawn) / quint64(keys);
    }
    f.plain = bench::median(plainTimes);
    f.marked = bench::median(markedTimes);

    markAll(); // the keys' words
    QElapsedTimer t;
    t.start();
    markAll();
    f.focusUnchanged = bench::msSince(t);
    QTextCursor c = marked.textCursor();
    c.setPosition(int(marked.document()->characterCount() / 2));
    marked.setTextCursor(c);
    QTest::keyClick(&marked, Qt::Key_E);
    t.start();
    markAll();
    f.focusAfterKey = bench::msSince(t);
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::preferOffscreen();
    QApplication app(argc, argv);
    const int keys = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
    const QString dictionary = QStringLiteral(STUDIARY_BASE_DICTIONARY);
    QTemporaryDir folder;
    if (!QFileInfo::exists(dictionary) || !folder.isValid()) {
        std::fprintf(stderr, "no base dictionary at %s\n", qPrintable(dictionary));
        return 1;
    }
    DiruzEreziru::DiruzEreziru_initialize(dictionary, folder.path());
    if (!DiruzEreziruCheck::dictionaryOpen()) {
        std::fprintf(stderr, "the base dictionary could not be opened\n");
        return 1;
    }
    std::printf(
        "unknown words | characters | plain QTextEdit ms/key | marked field ms/key | ratio | ranges "
        "visited/key | ranges moved/key | ranges drawn/key | focus, nothing changed ms | focus after one key "
        "ms\n");
    for (int unknown : {1000, 3000, 10000}) {
        const Figures f = measure(unknown, keys);
        std::printf("%d | %lld | %.3f | %.3f | %.2f | %llu | %llu | %llu | %.3f | %.3f\n", unknown,
                    static_cast<long long>(lineOfUnknownWords(unknown, 10000).size()), f.plain, f.marked,
                    f.plain > 0 ? f.marked / f.plain : 0.0, static_cast<unsigned long long>(f.rangesPerKey),
                    static_cast<unsigned long long>(f.movedPerKey),
                    static_cast<unsigned long long>(f.drawnPerKey), f.focusUnchanged, f.focusAfterKey);
        std::fflush(stdout);
    }
    return 0;
}
