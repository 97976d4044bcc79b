// Speed and quality of the spell checker on the shipped dictionary.
//   bench_speller [base dictionary] [codespell dictionary.txt]
// The misspellings come from Debian's codespell list ("misspelling->correction"),
// read at run time: apt-get install codespell.

#include "speller/diruz_ereziru.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

struct Case
{
    QString misspelling;
    QString correction;
};

const int kCases = 2000;

// Lower-case single-word pairs whose correction the dictionary knows and whose
// misspelling it does not, spread evenly over the list.
QList<Case> loadCases(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression plainWord(QStringLiteral("^[a-z']{2,}$"));
    QList<Case> eligible;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype arrow = line.indexOf(QLatin1String("->"));
        if (arrow < 0)
            continue;
        const QString wrong = line.left(arrow);
        const QString right = line.mid(arrow + 2);
        if (!plainWord.match(wrong).hasMatch() || !plainWord.match(right).hasMatch())
            continue;
        if (!DiruzEreziru::wordSpelledWrong(wrong) || DiruzEreziru::wordSpelledWrong(right))
            continue;
        eligible.append({wrong, right});
    }
    QList<Case> cases;
    if (eligible.size() < kCases)
        return cases;
    for (int i = 0; i < kCases; ++i)
        cases.append(eligible[qsizetype(i) * eligible.size() / kCases]);
    return cases;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dictionary = args.value(1, QStringLiteral(STUDIARY_BASE_DICTIONARY));
    const QString codespell =
        args.value(2, QStringLiteral("/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"));
    QTextStream out(stdout);

    // A copy, so the user dictionary created beside it stays out of the program folder.
    QTemporaryDir folder;
    const QString copy = folder.filePath(DiruzEreziru::kBaseDictName);
    if (!QFile::copy(dictionary, copy)) {
        out << "cannot read " << dictionary << "\n";
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    DiruzEreziru::DiruzEreziru_initialize(copy, folder.path());
    DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
    if (!DiruzEreziru::DiruzEreziruDB) {
        out << "the dictionary did not open\n";
        return 1;
    }
    const qint64 openMs = timer.elapsed();

    const QList<Case> cases = loadCases(codespell);
    if (cases.size() != kCases) {
        out << "need " << kCases << " usable pairs in " << codespell << " (apt-get install codespell)\n";
        return 1;
    }
    DiruzEreziru::addToUserDict(QStringLiteral("Studiary"));

    // Lookups: the misspellings and their corrections, as often as fits in a second.
    qint64 lookups = 0;
    int wrong = 0;
    timer.restart();
    while (timer.elapsed() < 1000) {
        for (const Case &c : cases) {
            wrong += DiruzEreziru::wordSpelledWrong(c.misspelling) ? 1 : 0;
            wrong += DiruzEreziru::wordSpelledWrong(c.correction) ? 1 : 0;
            lookups += 2;
        }
    }
    const double lookupRate = lookups * 1000.0 / std::max<qint64>(1, timer.elapsed());

    int first = 0;
    int inFive = 0;
    timer.restart();
    for (const Case &c : cases) {
        DiruzEreziru::getSuggestions(c.misspelling);
        const QStringList &s = DiruzEreziru::DiruzEreziru_wordSuggestions;
        first += !s.isEmpty() && s.first() == c.correction ? 1 : 0;
        inFive += s.contains(c.correction) ? 1 : 0;
    }
    const double suggestRate = cases.size() * 1000.0 / std::max<qint64>(1, timer.elapsed());

    out << "dictionary opened in " << openMs << " ms\n";
    out << "lookups per second:          " << qRound64(lookupRate) << " (" << lookups << " lookups, " << wrong
        << " answered misspelled)\n";
    out << "suggestion lists per second: " << qRound64(suggestRate) << " (" << cases.size()
        << " misspellings)\n";
    out << "intended word first:         " << QString::number(100.0 * first / cases.size(), 'f', 1) << " %\n";
    out << "intended word among five:    " << QString::number(100.0 * inFive / cases.size(), 'f', 1)
        << " %\n";
    return 0;
}
