// Speed and quality of the spell checker on the shipped dictionary, beside
// GNU Aspell and Hunspell (en_US) on the same words in the same run.
//   bench_speller [base dictionary] [codespell dictionary.txt] [--golden <file>]
// The misspellings come from Debian's codespell list ("misspelling->correction"),
// read at run time: scripts/install-bench-deps installs it with aspell and hunspell.
// --golden writes each misspelling with its suggestion list, one a line, tab-separated.
// The figures against aspell that decide are the ones taken in turn ("taking
// turns"): on a shared machine the load moves between two timings taken apart.
// bench/speller/run runs it several times and prints the medians.

#include "speller/diruz_ereziru.h"

#include <aspell.h>
#include <hunspell/hunspell.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

struct Case
{
    QString misspelling;
    QString correction;
};

const int kCases = 2000;
// Suggestion lists taking turns: misspellings a pass, rounds over all of them.
const qsizetype kListTurn = 50;
const int kListRounds = 5;

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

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

struct Rates
{
    double lookups = 0;
    double lists = 0;
};

// Lookups of every misspelling and its correction for about a second, then
// suggestion lists for the misspellings for at most about two seconds. Warm:
// one untimed pass of suggestions first, so what a speller reads on first use
// (ours reads its lists as they are needed, aspell at its start) is not counted.
Rates measure(const QList<Case> &cases, const std::function<bool(const QByteArray &)> &lookup,
              const std::function<void(const QByteArray &)> &suggest, bool warm)
{
    QList<QPair<QByteArray, QByteArray>> words;
    for (const Case &c : cases)
        words.append({c.misspelling.toUtf8(), c.correction.toUtf8()});
    Rates rates;
    QElapsedTimer timer;
    qint64 lookups = 0;
    int wrong = 0;
    timer.start();
    while (timer.elapsed() < 1000) {
        for (const auto &[misspelling, correction] : words) {
            wrong += lookup(misspelling) ? 0 : 1;
            wrong += lookup(correction) ? 0 : 1;
            lookups += 2;
        }
    }
    rates.lookups = lookups * 1e9 / std::max<qint64>(1, timer.nsecsElapsed());
    if (warm) {
        for (const auto &[misspelling, correction] : words)
            suggest(misspelling);
    }
    qint64 lists = 0;
    timer.restart();
    for (const auto &[misspelling, correction] : words) {
        suggest(misspelling);
        ++lists;
        if (timer.elapsed() > 2000)
            break;
    }
    rates.lists = lists * 1e9 / std::max<qint64>(1, timer.nsecsElapsed());
    Q_UNUSED(wrong);
    return rates;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString golden;
    if (const qsizetype at = args.indexOf(QStringLiteral("--golden")); at > 0) {
        golden = args.value(at + 1);
        args.remove(at, 2);
    }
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

    // The first pass as a fresh program makes it: opening included, every list read
    // as the words need it (aspell reads its dictionary when it opens).
    timer.restart();
    int coldWrong = 0;
    for (const Case &c : cases) {
        coldWrong += DiruzEreziru::wordSpelledWrong(c.misspelling) ? 1 : 0;
        coldWrong += DiruzEreziru::wordSpelledWrong(c.correction) ? 1 : 0;
    }
    const double coldLookupMs = openMs + timer.nsecsElapsed() / 1e6;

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
    const double coldSuggestRate = cases.size() * 1e9 / std::max<qint64>(1, timer.nsecsElapsed());
    // Again, with every list read: the steady state, as aspell is from its start.
    timer.restart();
    for (const Case &c : cases)
        DiruzEreziru::getSuggestions(c.misspelling);
    const double suggestRate = cases.size() * 1e9 / std::max<qint64>(1, timer.nsecsElapsed());

    if (!golden.isEmpty()) {
        QFile file(golden);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out << "cannot write " << golden << "\n";
            return 1;
        }
        for (const Case &c : cases) {
            DiruzEreziru::getSuggestions(c.misspelling);
            file.write((QStringList{c.misspelling} + DiruzEreziru::DiruzEreziru_wordSuggestions)
                           .join(QLatin1Char('\t'))
                           .toUtf8() +
                       '\n');
        }
        out << "wrote " << cases.size() << " suggestion lists to " << golden << "\n";
    }

    timer.restart();
    AspellConfig *config = new_aspell_config();
    aspell_config_replace(config, "lang", "en_US");
    AspellCanHaveError *made = new_aspell_speller(config);
    delete_aspell_config(config);
    if (aspell_error_number(made) != 0) {
        out << "aspell: " << aspell_error_message(made) << "\n";
        return 1;
    }
    AspellSpeller *aspell = to_aspell_speller(made);
    int aspellColdWrong = 0;
    for (const Case &c : cases) {
        const QByteArray m = c.misspelling.toUtf8(), r = c.correction.toUtf8();
        aspellColdWrong += aspell_speller_check(aspell, m.constData(), int(m.size())) == 1 ? 0 : 1;
        aspellColdWrong += aspell_speller_check(aspell, r.constData(), int(r.size())) == 1 ? 0 : 1;
    }
    const double aspellColdMs = timer.nsecsElapsed() / 1e6;
    // Aspell's list, read as far as ours goes (five words).
    auto aspellSuggest = [&](const QByteArray &w) {
        const AspellWordList *list = aspell_speller_suggest(aspell, w.constData(), int(w.size()));
        AspellStringEnumeration *each = aspell_word_list_elements(list);
        int n = 0;
        while (n < 5 && aspell_string_enumeration_next(each))
            ++n;
        delete_aspell_string_enumeration(each);
    };
    const Rates aspellRates = measure(
        cases,
        [&](const QByteArray &w) { return aspell_speller_check(aspell, w.constData(), int(w.size())) == 1; },
        aspellSuggest, true);
    // The same lookups again, ours and aspell's taking turns pass by pass, so a
    // change in the machine's load falls on both alike.
    QList<QPair<QByteArray, QByteArray>> bytes;
    for (const Case &c : cases)
        bytes.append({c.misspelling.toUtf8(), c.correction.toUtf8()});
    QList<double> listTurnOurs, listTurnAspell;
    qint64 oursNs = 0, aspellNs = 0, turns = 0;
    int turnWrong = 0;
    QElapsedTimer turnClock;
    turnClock.start();
    while (turnClock.elapsed() < 2000) {
        QElapsedTimer t;
        t.start();
        for (const Case &c : cases) {
            turnWrong += DiruzEreziru::wordSpelledWrong(c.misspelling) ? 1 : 0;
            turnWrong += DiruzEreziru::wordSpelledWrong(c.correction) ? 1 : 0;
        }
        oursNs += t.nsecsElapsed();
        t.restart();
        for (const auto &[misspelling, correction] : bytes) {
            turnWrong +=
                aspell_speller_check(aspell, misspelling.constData(), int(misspelling.size())) == 1 ? 0 : 1;
            turnWrong +=
                aspell_speller_check(aspell, correction.constData(), int(correction.size())) == 1 ? 0 : 1;
        }
        aspellNs += t.nsecsElapsed();
        ++turns;
    }
    const double oursTurnRate = turns * cases.size() * 2 * 1e9 / std::max<qint64>(1, oursNs);
    const double aspellTurnRate = turns * cases.size() * 2 * 1e9 / std::max<qint64>(1, aspellNs);

    // Suggestion lists the same way: both warm, ours and aspell's take turns over
    // the same misspellings in short passes (who goes first changes each time), so
    // a change in the load falls on both alike; each round covers all of them once.
    const QList<double> listRatios = [&] {
        QList<double> ratios;
        for (int round = 0; round < kListRounds; ++round) {
            qint64 ours = 0, theirs = 0;
            for (qsizetype from = 0; from < cases.size(); from += kListTurn) {
                const qsizetype to = std::min(cases.size(), from + kListTurn);
                auto oursPass = [&] {
                    QElapsedTimer t;
                    t.start();
                    for (qsizetype i = from; i < to; ++i)
                        DiruzEreziru::getSuggestions(cases[i].misspelling);
                    ours += t.nsecsElapsed();
                };
                auto aspellPass = [&] {
                    QElapsedTimer t;
                    t.start();
                    for (qsizetype i = from; i < to; ++i)
                        aspellSuggest(bytes[i].first);
                    theirs += t.nsecsElapsed();
                };
                if ((from / kListTurn + round) % 2 == 0) {
                    oursPass();
                    aspellPass();
                } else {
                    aspellPass();
                    oursPass();
                }
            }
            listTurnOurs.append(cases.size() * 1e9 / std::max<qint64>(1, ours));
            listTurnAspell.append(cases.size() * 1e9 / std::max<qint64>(1, theirs));
            ratios.append(double(theirs) / std::max<qint64>(1, ours));
        }
        return ratios;
    }();
    delete_aspell_speller(aspell);

    Hunhandle *hunspell = Hunspell_create("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    const Rates hunspellRates = measure(
        cases, [&](const QByteArray &w) { return Hunspell_spell(hunspell, w.constData()) != 0; },
        [&](const QByteArray &w) {
            char **list = nullptr;
            const int n = Hunspell_suggest(hunspell, &list, w.constData());
            Hunspell_free_list(hunspell, &list, n);
        },
        false);
    Hunspell_destroy(hunspell);

    out << "dictionary opened in " << openMs << " ms\n";
    out << "lookups per second:          " << qRound64(lookupRate) << " (" << lookups << " lookups, " << wrong
        << " answered misspelled)\n";
    out << "suggestion lists per second: " << qRound64(suggestRate) << ", first pass reading the lists "
        << qRound64(coldSuggestRate) << " (" << cases.size() << " misspellings)\n";
    out << "intended word first:         " << QString::number(100.0 * first / cases.size(), 'f', 1) << " %\n";
    out << "intended word among five:    " << QString::number(100.0 * inFive / cases.size(), 'f', 1)
        << " %\n";
    auto ratioLine = [&](const char *what, double ours, double aspellRate, double hunspellRate) {
        out << QStringLiteral("%1 ours %2/s   aspell %3/s (ours x%4)   hunspell %5/s (ours x%6)\n")
                   .arg(QString::fromLatin1(what), -24)
                   .arg(qRound64(ours), 9)
                   .arg(qRound64(aspellRate), 9)
                   .arg(ours / aspellRate, 0, 'f', 2)
                   .arg(qRound64(hunspellRate), 7)
                   .arg(ours / hunspellRate, 0, 'f', 1);
    };
    out << "\nbeside aspell and hunspell (en_US), the same " << cases.size()
        << " misspellings (suggestions after a warm-up pass, hunspell's without):\n";
    ratioLine("lookups", lookupRate, aspellRates.lookups, hunspellRates.lookups);
    ratioLine("suggestion lists", suggestRate, aspellRates.lists, hunspellRates.lists);
    out << QStringLiteral("lookups, taking turns pass by pass: ours %1/s, aspell %2/s, ours x%3\n")
               .arg(qRound64(oursTurnRate))
               .arg(qRound64(aspellTurnRate))
               .arg(oursTurnRate / std::max(aspellTurnRate, 1.0), 0, 'f', 2);
    Q_UNUSED(turnWrong);
    auto joined = [](const QList<double> &values, int decimals) {
        QStringList parts;
        for (double v : values)
            parts.append(QString::number(v, 'f', decimals));
        return parts.join(QLatin1Char(' '));
    };
    out << QStringLiteral("suggestion lists, taking turns %1 at a time, %2 rounds: ours %3/s, aspell %4/s, "
                          "ours x%5 (medians; rounds x%6)\n")
               .arg(kListTurn)
               .arg(kListRounds)
               .arg(qRound64(median(listTurnOurs)))
               .arg(qRound64(median(listTurnAspell)))
               .arg(median(listRatios), 0, 'f', 2)
               .arg(joined(listRatios, 2));
    out << QStringLiteral(
               "first pass of %1 lookups, opening included: ours %2 ms (%3 misspelled), aspell %4 ms "
               "(%5 misspelled), ours x%6\n")
               .arg(cases.size() * 2)
               .arg(coldLookupMs, 0, 'f', 1)
               .arg(coldWrong)
               .arg(aspellColdMs, 0, 'f', 1)
               .arg(aspellColdWrong)
               .arg(aspellColdMs / std::max(coldLookupMs, 1e-6), 0, 'f', 2);
    return 0;
}
