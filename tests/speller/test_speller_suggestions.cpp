#include "fixture.h"

#include "speller/diruz_ereziru.h"
#include "support/core_test_main.h"
#include "support/doubles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace speller_fixture;

namespace {

// List order is the order given here, deliberately not alphabetical.
const QStringList kWords{
    "ten", "tea", "the", "toe", "meh", "to", "eh", "tech", "each", "responsibility", "responsibilities"};

} // namespace

class TestSpellerSuggestions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editDistance_data();
    void editDistance();
    void ranking_data();
    void ranking();
    void nothingForEmptyWord();
    void userWordsFollowTheFile();
    void listsReadBeforeDoNotChangeSuggestions();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSpellerSuggestions::init()
{
    DiruzEreziru::reset();
    testing::installDoubles();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeDictionary(baseDictPath(m_dir->path()), kWords);
}

void TestSpellerSuggestions::cleanup()
{
    DiruzEreziru::reset();
    m_dir.reset();
}

void TestSpellerSuggestions::editDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("distance");

    QTest::newRow("both empty") << ""
                                << "" << 0;
    QTest::newRow("a empty") << ""
                             << "abc" << 3;
    QTest::newRow("b empty") << "abcd"
                             << "" << 4;
    QTest::newRow("equal") << "tea"
                           << "tea" << 0;
    QTest::newRow("case counts") << "T"
                                 << "t" << 1;
    QTest::newRow("Teh/The") << "Teh"
                             << "The" << 2;
    QTest::newRow("kitten/sitting") << "kitten"
                                    << "sitting" << 3;
    QTest::newRow("insertion") << "Teh"
                               << "Tech" << 1;
    QTest::newRow("deletion") << "Tech"
                              << "Teh" << 1;
    QTest::newRow("accented") << "café"
                              << "cafe" << 1;
}

void TestSpellerSuggestions::editDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, distance);
    QCOMPARE(DiruzEreziru::EditDistance(a, b), distance);
}

void TestSpellerSuggestions::ranking_data()
{
    QTest::addColumn<QByteArray>("userWords");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");

    const QByteArray user = "tex\ntruth\n";
    // Every one scores 1: user dictionary, then same length (prefix before
    // suffix matches), then shorter ("eh" scores 1 only against "teh"), then longer; file order within a
    // list; "Tech" found by both passes is offered once.
    QTest::newRow("equal scores in collection order")
        << user << 5 << "Teh" << QStringList{"Tex", "Ten", "Tea", "Meh", "Tech"};
    QTest::newRow("lower-case word keeps the entries' case")
        << user << 5 << "teh" << QStringList{"tex", "ten", "tea", "meh", "eh"};
    // "Truth" was gathered first but scores 3; "Each" (3) was gathered last and is cut.
    QTest::newRow("lower scores first")
        << user << 10 << "Teh"
        << QStringList{"Tex", "Ten", "Tea", "Meh", "Tech", "The", "Toe", "To", "Eh", "Truth"};
    QTest::newRow("maximum 0 means 5")
        << user << 0 << "Teh" << QStringList{"Tex", "Ten", "Tea", "Meh", "Tech"};
    QTest::newRow("negative maximum means 5")
        << user << -3 << "Teh" << QStringList{"Tex", "Ten", "Tea", "Meh", "Tech"};
    QTest::newRow("fewer than the maximum")
        << user << 5 << "Responsibilitys" << QStringList{"Responsibility", "Responsibilities"};
    QTest::newRow("two letters: no shorter list")
        << user << 5 << "Ta" << QStringList{"To", "Tea", "Tex", "Ten", "The"};
    QTest::newRow("duplicates crowd out the rest")
        << QByteArray("tex\ntex\ntex\ntex\n") << 2 << "Teh" << QStringList{"Tex"};
    QTest::newRow("no candidate") << user << 5 << "Zzz" << QStringList{};
}

void TestSpellerSuggestions::ranking()
{
    QFETCH(QByteArray, userWords);
    QFETCH(int, max);
    QFETCH(QString, word);
    QFETCH(QStringList, expected);
    writeFile(QDir(m_dir->filePath(DiruzEreziru::kBaseDictFolder)).filePath(DiruzEreziru::kUserDictName),
              userWords);
    DiruzEreziru::DiruzEreziru_initialize(baseDictPath(m_dir->path()), m_dir->path());
    QVERIFY(DiruzEreziru::DiruzEreziruDB);
    DiruzEreziru::DiruzEreziru_maxSuggestions = max;
    DiruzEreziru::DiruzEreziru_wordSuggestions = {"stale"};
    DiruzEreziru::getSuggestions(word);
    QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, expected);
    QCOMPARE(DiruzEreziru::DiruzEreziru_maxSuggestions, max < 1 ? 5 : max);
}

void TestSpellerSuggestions::nothingForEmptyWord()
{
    DiruzEreziru::DiruzEreziru_initialize(baseDictPath(m_dir->path()), m_dir->path());
    DiruzEreziru::DiruzEreziru_wordSuggestions = {"kept"};
    DiruzEreziru::getSuggestions(QString());
    QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, QStringList{"kept"});
    QCOMPARE(DiruzEreziru::DiruzEreziru_maxSuggestions, 0);
}

// Suggestions gathered from the user dictionary once do not keep it as it was:
// a word added since, by the program or by another, is offered at once.
void TestSpellerSuggestions::userWordsFollowTheFile()
{
    const QString userDict =
        QDir(m_dir->filePath(DiruzEreziru::kBaseDictFolder)).filePath(DiruzEreziru::kUserDictName);
    writeFile(userDict, "truth\n");
    DiruzEreziru::DiruzEreziru_initialize(baseDictPath(m_dir->path()), m_dir->path());
    DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
    DiruzEreziru::getSuggestions("Teh");
    QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, QStringList({"Ten", "Tea", "Meh", "Tech", "The"}));

    QVERIFY(DiruzEreziru::addToUserDict("tex"));
    DiruzEreziru::getSuggestions("Teh");
    QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, QStringList({"Tex", "Ten", "Tea", "Meh", "Tech"}));

    // Written by someone else: the ending "eh" is asked of the user words now.
    writeFile(userDict, "tex\nbeh\n");
    DiruzEreziru::getSuggestions("Teh");
    QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, QStringList({"Tex", "Beh", "Ten", "Tea", "Meh"}));
}

namespace {

// Words that between them make every call read a different mix of lists, so
// the lists read by earlier calls pile up while later calls read theirs.
QStringList wordsOverEveryList()
{
    QStringList words;
    const QString firsts = QStringLiteral("afp");
    const QString lasts = QStringLiteral("eoz");
    for (int length = 2; length <= 16; ++length) {
        for (qsizetype f = 0; f < firsts.size(); ++f) {
            for (qsizetype l = 0; l < lasts.size(); ++l) {
                QString word = firsts[f] + QString(length - 2, QLatin1Char('m')) + lasts[l];
                words.append(word);
                words.append(word.left(1) + QString(length - 2, QLatin1Char('n')) + word.right(1));
            }
        }
    }
    return words;
}

} // namespace

void TestSpellerSuggestions::listsReadBeforeDoNotChangeSuggestions()
{
    const QStringList words = wordsOverEveryList();
    writeDictionary(baseDictPath(m_dir->path()), words);
    auto initialize = [this] {
        DiruzEreziru::reset();
        DiruzEreziru::DiruzEreziru_initialize(baseDictPath(m_dir->path()), m_dir->path());
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
    };
    // One letter of each word wrong in its middle, so its prefix and its suffix still find candidates.
    QStringList misspelled;
    for (QString word : words) {
        word[word.size() / 2] = QLatin1Char('x');
        misspelled.append(word);
    }

    QHash<QString, QStringList> alone;
    for (const QString &word : misspelled) {
        initialize();
        DiruzEreziru::getSuggestions(word);
        QVERIFY2(!DiruzEreziru::DiruzEreziru_wordSuggestions.isEmpty(), qPrintable(word));
        alone.insert(word, DiruzEreziru::DiruzEreziru_wordSuggestions);
    }
    // The same words one after another, in several orders.
    for (qsizetype offset = 0; offset < misspelled.size(); offset += 7) {
        initialize();
        for (qsizetype k = 0; k < misspelled.size(); ++k) {
            const QString &word = misspelled[(offset + k) % misspelled.size()];
            DiruzEreziru::getSuggestions(word);
            QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, alone.value(word));
        }
    }
}

STUDIARY_CORE_TEST_MAIN(TestSpellerSuggestions)
#include "test_speller_suggestions.moc"
