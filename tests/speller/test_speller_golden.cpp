#include "speller/diruz_ereziru.h"
#include "support/core_test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The suggestion lists of the shipped dictionary for 2,000 misspellings from
// Debian's codespell list, as the engine gave them before it was made faster
// (bench_speller --golden wrote the file): a faster engine must give the same.
class TestSpellerGolden : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { DiruzEreziru::reset(); }

    void suggestionsAsKept()
    {
        QFile golden(QStringLiteral(STUDIARY_GOLDEN_SUGGESTIONS));
        QVERIFY(golden.open(QIODevice::ReadOnly | QIODevice::Text));
        QTemporaryDir folder;
        const QString copy = folder.filePath(DiruzEreziru::kBaseDictName);
        QVERIFY(QFile::copy(QStringLiteral(STUDIARY_SHIPPED_DICTIONARY), copy));
        DiruzEreziru::DiruzEreziru_initialize(copy, folder.path());
        QVERIFY(DiruzEreziru::DiruzEreziruDB);
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;

        int words = 0;
        QStringList differing;
        while (!golden.atEnd()) {
            const QStringList line = QString::fromUtf8(golden.readLine()).chopped(1).split(QLatin1Char('\t'));
            DiruzEreziru::getSuggestions(line.first());
            const QStringList expected = line.mid(1);
            if (DiruzEreziru::DiruzEreziru_wordSuggestions != expected && differing.size() < 5) {
                differing.append(line.first() + QStringLiteral(": ") +
                                 DiruzEreziru::DiruzEreziru_wordSuggestions.join(QLatin1Char(' ')) +
                                 QStringLiteral(" instead of ") + expected.join(QLatin1Char(' ')));
            }
            // Every misspelling is one, and its suggestions are words of the dictionary.
            QVERIFY2(DiruzEreziru::wordSpelledWrong(line.first()), qPrintable(line.first()));
            for (const QString &suggestion : expected)
                QVERIFY2(!DiruzEreziru::wordSpelledWrong(suggestion), qPrintable(suggestion));
            ++words;
        }
        QCOMPARE(words, 2000);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }
};

STUDIARY_CORE_TEST_MAIN(TestSpellerGolden)
#include "test_speller_golden.moc"
