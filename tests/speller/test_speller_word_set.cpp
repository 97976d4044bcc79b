#include "speller/word_set.h"
#include "support/core_test_main.h"

#include <QTest>

// The exact membership a lookup asks of a word list: every word in, and
// nothing that merely starts like one, ends like one, hashes like one or has
// the same length.
class TestSpellerWordSet : public QObject
{
    Q_OBJECT

private slots:
    void membership_data();
    void membership();
    void manyWordsEachFoundOnce();
};

void TestSpellerWordSet::membership_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("in");

    const QStringList mixed{"tea", "team", "teams", "ten", "café", "élan", "a", "'twas", "tea"};
    QTest::newRow("in") << mixed << "team" << true;
    QTest::newRow("shortest") << mixed << "a" << true;
    QTest::newRow("repeated word") << mixed << "tea" << true;
    QTest::newRow("accented") << mixed << "café" << true;
    QTest::newRow("start of a word") << mixed << "te" << false;
    QTest::newRow("word and more") << mixed << "teamsx" << false;
    QTest::newRow("end of a word") << mixed << "eam" << false;
    QTest::newRow("same length, other letters") << mixed << "tex" << false;
    QTest::newRow("letter case") << mixed << "Tea" << false;
    QTest::newRow("accent missing") << mixed << "cafe" << false;
    QTest::newRow("empty") << mixed << "" << false;
    QTest::newRow("empty list") << QStringList() << "tea" << false;
    QTest::newRow("empty word listed") << QStringList{"", "tea"} << "" << true;

    // Longer than one UTF-16 unit can count: the length is not taken for a shorter one.
    const QString huge = QLatin1Char('q') + QString(65536, QLatin1Char('z'));
    QTest::newRow("very long word") << QStringList{"x", huge} << huge << true;
    QTest::newRow("very long word's low length") << QStringList{"x", huge} << "q" << false;
    QTest::newRow("very long word less one") << QStringList{"x", huge} << huge.chopped(1) << false;
}

void TestSpellerWordSet::membership()
{
    QFETCH(QStringList, words);
    QFETCH(QString, probe);
    QFETCH(bool, in);
    QCOMPARE(WordSet(words).contains(probe), in);
}

// Enough words of one length that the table's slots meet: each is found, and
// each with one letter changed to a letter no word has is not.
void TestSpellerWordSet::manyWordsEachFoundOnce()
{
    QStringList words;
    for (int i = 0; i < 20000; ++i) {
        QString word;
        for (int n = i, k = 0; k < 4; ++k, n /= 26)
            word += QChar(u'a' + n % 26);
        words.append(word);
    }
    const WordSet set(words);
    for (const QString &word : std::as_const(words)) {
        QVERIFY2(set.contains(word), qPrintable(word));
        for (qsizetype k = 0; k < word.size(); ++k) {
            QString other = word;
            other[k] = QLatin1Char('#');
            QVERIFY2(!set.contains(other), qPrintable(other));
        }
    }
}

STUDIARY_CORE_TEST_MAIN(TestSpellerWordSet)
#include "test_speller_word_set.moc"
