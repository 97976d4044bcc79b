/*
 * Tests the text encodings, the SQL archive that holds the dictionary, and DiruzEreziru's
 * start-up, lookups, suggestions and user dictionary. init resets DiruzEreziru's shared state,
 * installs the dialog doubles that collect notices, and makes a fresh temporary folder that serves
 * as the program folder. Most tests then write an archive at baseDictPath, call initializeAt, and
 * read or call DiruzEreziru's statics. The base dictionary sits in kBaseDictFolder, and a fallback
 * copy named kBaseDictName may sit directly in the program folder. cleanup resets the speller
 * again before the folder is removed.
 */
#include "fixture.h"

#include "dictionary_writer.h"
#include "speller/diruz_ereziru.h"
#include "speller/sql_archive.h"
#include "speller/text_encoding.h"
#include "support/core_test_main.h"
#include "support/doubles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <sqlite3.h>

using namespace speller_fixture;

namespace {

// 45 letters long, so it falls in the 15plus lists; lookup checks that it is found whole and that
// its prefixes are not.
const QString kLongWord = QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis");

// Covers a contraction, a leading apostrophe, a capitalised entry, accented letters, and lengths
// from 3 to 45.
const QStringList kWords{
    "the", "hello", "world", "don't",  "American", "café",           "élan",          "'twas",
    "tea", "ten",   "deed",  "fallow", "pat",      "responsibility", "extraordinary", kLongWord,
};

QString userDictIn(const QString &folder)
{
    return QDir(folder).filePath(DiruzEreziru::kUserDictName);
}

// Changes an archive with raw SQL, bypassing DictionaryWriter, to build the damaged cases. A
// failing statement stops the run.
void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sql failed: %s", error);
    sqlite3_close(db);
}

} // namespace

class TestSpellerDictionary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void encodingsInstalledInOrder();
    void encodingConversions_data();
    void encodingConversions();
    void linesSplitOnEveryLineEnd();

    void lookupReadsTheNamedList_data();
    void lookupReadsTheNamedList();
    void endListNaming();

    void archiveReadsRawAndCompressedItems();
    void readAheadServesOnlyItsOwnFile();
    void damagedDictionaryReadAheadStillNoticed();
    void damagedDictionaryIsNotOpened_data();
    void damagedDictionaryIsNotOpened();
    void damagedDictionaryFallsBackToProgramFolder();
    void missingDictionaryIsNeverCreated();

    void encodingMarker_data();
    void encodingMarker();
    void fallbackIgnoresMarkerAndKeepsUserDictThere();

    void lookup_data();
    void lookup();
    void userDictionary();
    void userDictionaryKeepsOneWordPerLine();
    void userDictionaryLongLine();
    void userDictionaryChangedByOthers_data();
    void userDictionaryChangedByOthers();

    void shippedDictionary_data();
    void shippedDictionary();

    void stripNonWordChars_data();
    void stripNonWordChars();
    void isUppercase_data();
    void isUppercase();

private:
    void initializeAt(const QString &programFolder);

    std::unique_ptr<QTemporaryDir> m_dir;
    testing::Doubles m_doubles{};
};

void TestSpellerDictionary::init()
{
    // The reset comes before the doubles are installed, so no speller state from an earlier test
    // reaches this one.
    DiruzEreziru::reset();
    m_doubles = testing::installDoubles();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSpellerDictionary::cleanup()
{
    DiruzEreziru::reset();
    // Destroying the QTemporaryDir deletes every file the test wrote.
    m_dir.reset();
}

void TestSpellerDictionary::initializeAt(const QString &programFolder)
{
    // Takes the pointed base dictionary path and the program folder, which holds the fallback
    // dictionary and, after a fallback, the user dictionary.
    DiruzEreziru::DiruzEreziru_initialize(baseDictPath(programFolder), programFolder);
}

void TestSpellerDictionary::encodingsInstalledInOrder()
{
    QStringList names;
    for (const TextEncoding *enc : TextEncoding::installed())
        names.append(enc->internetName());
    QCOMPARE(names, QStringList({"macintosh", "ISO-8859-1", "UTF-8", "US-ASCII", "windows-1252"}));
    // Names match in any letter case, and an unknown name gives nullptr.
    QCOMPARE(TextEncoding::byName(u"MacIntosh"), TextEncoding::installed().first());
    QCOMPARE(TextEncoding::byName(u"x-mac-klingon"), nullptr);
}

void TestSpellerDictionary::encodingConversions_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("converted"); // what the encoding can hold of text

    QTest::newRow("mac roman") << "macintosh" << QString("café ¿Ñ… €")
                               << QByteArray("caf\x8E \xC0\x84\xC9 \xDB") << QString("café ¿Ñ… €");
    // A character the encoding cannot hold is written as '?', and the decoded text keeps the '?'.
    QTest::newRow("mac lacks Ā") << "macintosh" << QString("aĀb") << QByteArray("a?b") << QString("a?b");
    QTest::newRow("latin-1") << "ISO-8859-1" << QString("café €") << QByteArray("caf\xE9 ?")
                             << QString("café ?");
    QTest::newRow("windows-1252") << "windows-1252" << QString("€‘é’") << QByteArray("\x80\x91\xE9\x92")
                                  << QString("€‘é’");
    QTest::newRow("ascii") << "US-ASCII" << QString("café") << QByteArray("caf?") << QString("caf?");
    QTest::newRow("utf-8") << "UTF-8" << QString("café Ā") << QByteArray("caf\xC3\xA9 \xC4\x80")
                           << QString("café Ā");
}

void TestSpellerDictionary::encodingConversions()
{
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, converted);
    const TextEncoding *enc = TextEncoding::byName(encoding);
    QVERIFY(enc);
    QCOMPARE(enc->encode(text), bytes);
    QCOMPARE(enc->decode(bytes), converted);
    // convert must equal encoding and then decoding, so it matches the converted column too.
    QCOMPARE(enc->convert(text), converted);
}

void TestSpellerDictionary::linesSplitOnEveryLineEnd()
{
    const TextEncoding &mac = *TextEncoding::byName(u"macintosh");
    // \n, \r\n and a lone \r each end a line, and the final line end adds no empty line.
    QCOMPARE(mac.decodeLines("one\ntwo\r\nthree\rfour\n"), QStringList({"one", "two", "three", "four"}));
    // An empty line between two line ends is kept.
    QCOMPARE(mac.decodeLines("a\n\nb"), QStringList({"a", "", "b"}));
    QCOMPARE(mac.decodeLines(""), QStringList());
}

// List names are letters_<length>_<group>_start. The length counts every character, so "'twas" is
// 5, and lengths of 15 and over share "15plus". The group follows the lowered first character: up
// to e, including the apostrophe and '#', is a_e; f to o is f_o; anything above o, é included, is
// p_z.
void TestSpellerDictionary::lookupReadsTheNamedList_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("list");

    QTest::newRow("Teh") << "Teh"
                         << "letters_3_p_z_start";
    QTest::newRow("two letters") << "ox"
                                 << "letters_2_f_o_start";
    QTest::newRow("14 letters") << "responsibility"
                                << "letters_14_p_z_start";
    QTest::newRow("15 letters") << "Extraordinarily"
                                << "letters_15plus_a_e_start";
    QTest::newRow("16 letters") << "misunderstanding"
                                << "letters_15plus_f_o_start";
    QTest::newRow("e is a to e") << "echo"
                                 << "letters_4_a_e_start";
    QTest::newRow("f is f to o") << "Fish"
                                 << "letters_4_f_o_start";
    QTest::newRow("o is f to o") << "oak"
                                 << "letters_3_f_o_start";
    QTest::newRow("p is p to z") << "Pat"
                                 << "letters_3_p_z_start";
    QTest::newRow("apostrophe") << "'twas"
                                << "letters_5_a_e_start";
    QTest::newRow("number sign") << "#tag"
                                 << "letters_4_a_e_start";
    QTest::newRow("accented") << "Élan"
                              << "letters_4_p_z_start";
}

// An archive whose only word lies in the one list the naming rule gives:
// the word is found, so the lookup read exactly that list.
void TestSpellerDictionary::lookupReadsTheNamedList()
{
    QFETCH(QString, word);
    QFETCH(QString, list);
    const TextEncoding &mac = *TextEncoding::byName(u"macintosh");
    // Every list starts empty, so the word can only be found in the list it is placed in.
    QList<DictionaryWriter::Item> items = DictionaryWriter::wordLists({}, mac);
    bool placed = false;
    for (auto &item : items) {
        if (item.first == list) {
            // The word is stored lowered; the lookups below find it both as written and in upper
            // case.
            item.second = mac.encode(word.toLower()) + '\n';
            placed = true;
        }
    }
    QVERIFY(placed);
    QVERIFY(DictionaryWriter::writeArchive(baseDictPath(m_dir->path()), items));
    initializeAt(m_dir->path());
    QVERIFY(DiruzEreziru::DiruzEreziruDB);
    QCOMPARE(DiruzEreziru::wordSpelledWrong(word), false);
    QCOMPARE(DiruzEreziru::wordSpelledWrong(word.toUpper()), false);
    // Adding "s" changes the length and so the list, which is empty, so the longer word is wrong.
    QCOMPARE(DiruzEreziru::wordSpelledWrong(word + "s"), true);
}

// The lists suggestions read by a word's last letter (the archive's own naming).
void TestSpellerDictionary::endListNaming()
{
    QCOMPARE(DiruzEreziru::endSuffix('e'), QString("_a_e_end"));
    QCOMPARE(DiruzEreziru::endSuffix('f'), QString("_f_o_end"));
    QCOMPARE(DiruzEreziru::endSuffix('o'), QString("_f_o_end"));
    QCOMPARE(DiruzEreziru::endSuffix('p'), QString("_p_z_end"));
    // 200 lies above 'z' and falls in the last group, as accented first letters do.
    QCOMPARE(DiruzEreziru::endSuffix(200), QString("_p_z_end"));
}

void TestSpellerDictionary::archiveReadsRawAndCompressedItems()
{
    const QString path = m_dir->filePath("archive");
    // 4500 bytes of one repeated line, stored beside a one-byte item and an empty one; each must
    // read back intact.
    const QByteArray big = QByteArray("abcdefgh\n").repeated(500);
    QVERIFY(DictionaryWriter::writeArchive(path, {{"tiny", "x"}, {"big", big}, {"empty", ""}}));
    const auto archive = SqlArchive::open(path);
    QVERIFY(archive);
    // Root names keep the order they were written in.
    QCOMPARE(archive->rootCount(), 3);
    QCOMPARE(archive->rootName(0), QString("tiny"));
    QCOMPARE(archive->rootName(2), QString("empty"));
    QCOMPARE(archive->data("tiny"), std::optional<QByteArray>("x"));
    QCOMPARE(archive->data("big"), std::optional<QByteArray>(big));
    QCOMPARE(archive->data("empty"), std::optional<QByteArray>(""));
    // An absent item reads as nullopt, distinct from the empty item above.
    QCOMPARE(archive->data("absent"), std::nullopt);
}

// The archive read ahead goes to the open() of that very file and to no other.
void TestSpellerDictionary::readAheadServesOnlyItsOwnFile()
{
    const QString first = m_dir->filePath("first");
    const QString second = m_dir->filePath("second");
    QVERIFY(DictionaryWriter::writeArchive(first, {{"one", "1"}}));
    QVERIFY(DictionaryWriter::writeArchive(second, {{"two", "2"}}));

    SqlArchive::readAhead(first);
    auto archive = SqlArchive::open(second);
    QVERIFY(archive);
    QVERIFY(archive->contains("two"));
    // The read-ahead of first must not be handed to the open of second.
    QVERIFY(!archive->contains("one"));

    SqlArchive::readAhead(first);
    archive = SqlArchive::open(first);
    QVERIFY(archive);
    QCOMPARE(archive->data("one"), std::optional<QByteArray>("1"));

    // Taken once: a later open reads the file as it is then.
    SqlArchive::readAhead(first);
    QVERIFY(SqlArchive::open(first));
    writeFile(first, "not an archive");
    // The file changed after its read-ahead was used up, so this open reads the new contents and
    // rejects them.
    QVERIFY(!SqlArchive::open(first));
}

void TestSpellerDictionary::damagedDictionaryReadAheadStillNoticed()
{
    writeFile(baseDictPath(m_dir->path()), "not an archive");
    // Reading a damaged file ahead must not get it past the check that start-up makes.
    DiruzEreziru::readAhead(baseDictPath(m_dir->path()));
    initializeAt(m_dir->path());
    QVERIFY(!DiruzEreziru::DiruzEreziruDB);
    // Exactly one notice is shown, with this text.
    QCOMPARE(m_doubles.dialogs->notices, QStringList({"The spelling database could not be opened."}));
}

void TestSpellerDictionary::damagedDictionaryIsNotOpened_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("empty file") << 0;
    QTest::newRow("text file") << 1;
    QTest::newRow("truncated archive") << 2;
    QTest::newRow("database without archive table") << 3;
    QTest::newRow("corrupt compressed item") << 4;
    QTest::newRow("item longer than its size") << 5;
    QTest::newRow("folder in its place") << 6;
}

void TestSpellerDictionary::damagedDictionaryIsNotOpened()
{
    QFETCH(int, damage);
    const QString pointed = baseDictPath(m_dir->path());
    const QString fallback = m_dir->filePath(DiruzEreziru::kBaseDictName);
    // The pointed path and the fallback are damaged the same way, so the fallback cannot rescue
    // start-up.
    for (const QString &path : {pointed, fallback}) {
        switch (damage) {
        case 0:
            writeFile(path, "");
            break;
        case 1:
            writeFile(path, "hello\nworld\n");
            break;
        case 2: {
            writeDictionary(path, kWords);
            const QByteArray whole = readFile(path);
            // The archive must exceed 8192 bytes, so that keeping half of it leaves over 4096
            // bytes cut off mid-archive rather than an almost empty file.
            QVERIFY(whole.size() > 8192);
            writeFile(path, whole.left(whole.size() / 2));
            break;
        }
        case 3:
            writeFile(path, "");
            runSql(path, "CREATE TABLE other(x);");
            break;
        case 4:
            writeDictionary(path, kWords);
            // Ten zero bytes that claim a size of 100, so decompressing this item fails.
            runSql(path,
                   "UPDATE sqlar SET data = zeroblob(10), sz = 100 WHERE name = 'letters_3_p_z_start';");
            break;
        case 5:
            writeDictionary(path, kWords);
            // A stored size of 1, smaller than the item's actual data.
            runSql(path, "UPDATE sqlar SET sz = 1 WHERE name = 'letters_3_p_z_start';");
            break;
        case 6:
            QVERIFY(QDir().mkpath(path));
            break;
        }
    }
    // ignoreMessage also fails the row if that warning never comes.
    if (damage == 4) // the corrupt item's complaint
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("qUncompress"));
    initializeAt(m_dir->path());
    QVERIFY(!DiruzEreziru::DiruzEreziruDB);
    QCOMPARE(m_doubles.dialogs->notices, QStringList({"The spelling database could not be opened."}));
    // No user dictionary location is set when no dictionary opens.
    QVERIFY(DiruzEreziru::DiruzEreziruUserDictLoc.isEmpty());
    // Off for the run: nothing is marked and suggestions leave the list alone.
    QCOMPARE(DiruzEreziru::wordSpelledWrong("Teh"), false);
    DiruzEreziru::DiruzEreziru_wordSuggestions = {"kept"};
    DiruzEreziru::getSuggestions("Teh");
    QCOMPARE(DiruzEreziru::DiruzEreziru_wordSuggestions, QStringList({"kept"}));
    // The calls made after start-up add no second notice.
    QCOMPARE(m_doubles.dialogs->notices.size(), 1);
}

void TestSpellerDictionary::damagedDictionaryFallsBackToProgramFolder()
{
    writeFile(baseDictPath(m_dir->path()), "not an archive");
    // Only the copy directly in the program folder is valid.
    writeDictionary(m_dir->filePath(DiruzEreziru::kBaseDictName), kWords);
    initializeAt(m_dir->path());
    QVERIFY(DiruzEreziru::DiruzEreziruDB);
    QVERIFY(m_doubles.dialogs->notices.isEmpty());
    // After the fallback, the user dictionary lives in the program folder rather than in
    // kBaseDictFolder.
    QCOMPARE(DiruzEreziru::DiruzEreziruUserDictLoc, userDictIn(m_dir->path()));
}

void TestSpellerDictionary::missingDictionaryIsNeverCreated()
{
    initializeAt(m_dir->path());
    QVERIFY(!DiruzEreziru::DiruzEreziruDB);
    QCOMPARE(m_doubles.dialogs->notices.size(), 1);
    // A failed start-up creates neither dictionary file nor the user dictionary.
    QVERIFY(!QFile::exists(baseDictPath(m_dir->path())));
    QVERIFY(!QFile::exists(m_dir->filePath(DiruzEreziru::kBaseDictName)));
    QVERIFY(!QFile::exists(userDictIn(m_dir->path())));
}

// As the rows show: the item name matches "encoding" in any case, and the value's case is ignored.
// The value ends at the next '=', and an encoding that is not installed falls back to macintosh.
// Items that are not markers are passed over, and the first item named encoding ends the search
// even when it has no value.
void TestSpellerDictionary::encodingMarker_data()
{
    QTest::addColumn<QStringList>("markers"); // root items ahead of the lists
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << QStringList() << "macintosh";
    QTest::newRow("latin-1") << QStringList{"encoding=ISO-8859-1"} << "ISO-8859-1";
    QTest::newRow("any case") << QStringList{"ENCODING=iso-8859-1"} << "ISO-8859-1";
    QTest::newRow("not installed") << QStringList{"encoding=x-klingon"} << "macintosh";
    QTest::newRow("up to the next =") << QStringList{"encoding=UTF-8=v2"} << "UTF-8";
    QTest::newRow("first marker wins")
        << QStringList{"encoding=windows-1252", "encoding=UTF-8"} << "windows-1252";
    QTest::newRow("first marker ends the walk") << QStringList{"encoding", "encoding=UTF-8"} << "macintosh";
    QTest::newRow("other items first") << QStringList{"readme", "encoding=US-ASCII"} << "US-ASCII";
}

void TestSpellerDictionary::encodingMarker()
{
    QFETCH(QStringList, markers);
    QFETCH(QString, expected);
    const TextEncoding &enc = *TextEncoding::byName(expected);
    // Only a marker item's name counts; its data is never used.
    QList<DictionaryWriter::Item> items;
    for (const QString &marker : markers)
        items.append({marker, "ignored"});
    items += DictionaryWriter::wordLists(kWords, enc);
    QVERIFY(DictionaryWriter::writeArchive(baseDictPath(m_dir->path()), items));
    initializeAt(m_dir->path());
    QVERIFY(DiruzEreziru::gDictEncoding);
    QCOMPARE(DiruzEreziru::gDictEncoding->internetName(), expected);
    // The lists are read in that encoding: an accented word written in it is found.
    if (expected != "US-ASCII")
        QCOMPARE(DiruzEreziru::wordSpelledWrong("café"), false);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("hello"), false);

    // Words added by the user are written in it too; one it cannot hold is not written.
    const bool held = expected != "US-ASCII";
    QCOMPARE(DiruzEreziru::addToUserDict("Naïve"), held);
    // A word the encoding cannot hold leaves the file empty.
    QCOMPARE(readFile(DiruzEreziru::DiruzEreziruUserDictLoc),
             held ? enc.encode(u"Naïve") + '\n' : QByteArray());
}

void TestSpellerDictionary::fallbackIgnoresMarkerAndKeepsUserDictThere()
{
    writeDictionary(m_dir->filePath(DiruzEreziru::kBaseDictName), kWords, "ISO-8859-1", "ISO-8859-1");
    initializeAt(m_dir->path());
    QVERIFY(DiruzEreziru::DiruzEreziruDB);
    QVERIFY(m_doubles.dialogs->notices.isEmpty());
    // The fallback is read as macintosh even though its marker names ISO-8859-1. "hello" has the
    // same bytes in both encodings, so it is still found.
    QCOMPARE(DiruzEreziru::gDictEncoding->internetName(), QString("macintosh"));
    QCOMPARE(DiruzEreziru::DiruzEreziruUserDictLoc, userDictIn(m_dir->path()));
    QVERIFY(QFile::exists(userDictIn(m_dir->path())));
    // The user dictionary is created beside the fallback, not in kBaseDictFolder.
    QVERIFY(!QFile::exists(userDictIn(m_dir->filePath(DiruzEreziru::kBaseDictFolder))));
    QCOMPARE(DiruzEreziru::wordSpelledWrong("hello"), false);
}

// Empty and one-letter words are never wrong. A prefix of a listed word, and a listed word with a
// letter added, are both wrong. Of the forms with digits, "x1F" is looked up and wrong; "helo--"
// passes, while "helo-" is looked up.
void TestSpellerDictionary::lookup_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("misspelled");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("one letter") << "q" << false;
    QTest::newRow("listed") << "hello" << false;
    QTest::newRow("capitalised") << "Hello" << false;
    QTest::newRow("upper case") << "HELLO" << false;
    QTest::newRow("listed capitalised, asked lower") << "american" << false;
    QTest::newRow("misspelled") << "helo" << true;
    QTest::newRow("Teh") << "Teh" << true;
    QTest::newRow("contraction") << "don't" << false;
    QTest::newRow("contraction capitalised") << "Don't" << false;
    QTest::newRow("apostrophe missing") << "dont" << true;
    QTest::newRow("leading apostrophe") << "'Twas" << false;
    QTest::newRow("accented") << "café" << false;
    QTest::newRow("accented upper case") << "CAFÉ" << false;
    QTest::newRow("accented first letter") << "Élan" << false;
    QTest::newRow("14 letters") << "responsibility" << false;
    QTest::newRow("45 letters") << kLongWord << false;
    QTest::newRow("45 letters capitalised") << kLongWord.toUpper() << false;
    QTest::newRow("long word's first 20 letters") << kLongWord.left(20) << true;
    QTest::newRow("long word with one more letter") << kLongWord + "s" << true;
    QTest::newRow("number") << "12" << false;
    QTest::newRow("ordinal") << "3rd" << false;
    QTest::newRow("signed number") << "-7" << false;
    QTest::newRow("decimal") << "2.5" << false;
    QTest::newRow("zero inside") << "B0B" << false;
    QTest::newRow("double hyphen") << "well--known" << false;
    QTest::newRow("double hyphen at the end") << "helo--" << false;
    QTest::newRow("one hyphen is looked up") << "helo-" << true;
    QTest::newRow("zero first") << "0x1F" << false;
    QTest::newRow("zero last") << "helo0" << false;
    QTest::newRow("decimal without a leading digit") << ".5" << false;
    QTest::newRow("signed decimal without a leading digit") << "+.5th" << false;
    QTest::newRow("point, no digit") << ".x" << true;
    QTest::newRow("Infinty is a misspelling") << "Infinty" << true;
    QTest::newRow("inf is no number") << "inf" << true;
    QTest::newRow("nan is no number") << "nan" << true;
    QTest::newRow("NaN is no number") << "NaN" << true;
    QTest::newRow("hex is no number") << "x1F" << true;
}

void TestSpellerDictionary::lookup()
{
    QFETCH(QString, word);
    QFETCH(bool, misspelled);
    // Each row writes its own dictionary into its fresh folder.
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    initializeAt(m_dir->path());
    QVERIFY(DiruzEreziru::DiruzEreziruDB);
    QCOMPARE(DiruzEreziru::wordSpelledWrong(word), misspelled);
}

void TestSpellerDictionary::userDictionary()
{
    const QString folder = m_dir->filePath(DiruzEreziru::kBaseDictFolder);
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    // A user dictionary that already exists before start-up.
    writeFile(userDictIn(folder), "Zork\n");
    initializeAt(m_dir->path());
    QCOMPARE(DiruzEreziru::DiruzEreziruUserDictLoc, userDictIn(folder));
    QCOMPARE(readFile(userDictIn(folder)), QByteArray("Zork\n")); // kept, not recreated
    // User words match in any case: "Zork" is stored and "zork" is asked.
    QCOMPARE(DiruzEreziru::wordSpelledWrong("zork"), false);

    QCOMPARE(DiruzEreziru::wordSpelledWrong("Quux"), true);
    QVERIFY(DiruzEreziru::addToUserDict("Quux"));
    QCOMPARE(DiruzEreziru::wordSpelledWrong("quux"), false);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("QUUX"), false);
    QVERIFY(DiruzEreziru::addToUserDict("Quux")); // nothing checks for duplicates
    QCOMPARE(readFile(userDictIn(folder)), QByteArray("Zork\nQuux\nQuux\n"));

    // A word appended by any other writer counts at once too.
    QFile file(userDictIn(folder));
    QVERIFY(file.open(QIODevice::Append));
    file.write("blorp\n");
    file.close();
    // The word is found with no new start-up.
    QCOMPARE(DiruzEreziru::wordSpelledWrong("Blorp"), false);

    // A word the dictionary cannot hold is written as nothing else: not written at
    // all, and a line that reads as it would have been written finds no such word.
    QCOMPARE(DiruzEreziru::unheldLetter("Dvořák"), QStringLiteral("ř"));
    QCOMPARE(DiruzEreziru::unheldLetter("Dvorak"), QString());
    QVERIFY(!DiruzEreziru::addToUserDict("Dvořák"));
    QCOMPARE(readFile(userDictIn(folder)), QByteArray("Zork\nQuux\nQuux\nblorp\n"));
    // Written as typed, including the '?'.
    QVERIFY(DiruzEreziru::addToUserDict("Dvo?ák"));
    // Dvořák is not turned into "Dvo?ák" for lookup, so the '?' line does not match it.
    QCOMPARE(DiruzEreziru::wordSpelledWrong("Dvořák"), true);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("Dvo?ák"), false);
}

void TestSpellerDictionary::userDictionaryKeepsOneWordPerLine()
{
    const QString folder = m_dir->filePath(DiruzEreziru::kBaseDictFolder);
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    initializeAt(m_dir->path());
    QCOMPARE(readFile(userDictIn(folder)), QByteArray()); // created empty
    writeFile(userDictIn(folder), "Zork");                // someone left no final line end
    QVERIFY(DiruzEreziru::addToUserDict("Quux"));
    // A line end is added before the new word when the file lacks a final one, so the two words
    // stay on separate lines.
    QCOMPARE(readFile(userDictIn(folder)), QByteArray("Zork\nQuux\n"));
    QCOMPARE(DiruzEreziru::wordSpelledWrong("zork"), false);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("quux"), false);
}

// Lookups between changes do not ask the file system again; every kind of change
// by another writer must still count at the very next lookup.
void TestSpellerDictionary::userDictionaryChangedByOthers_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("zorkWrong");
    QTest::addColumn<bool>("blorpWrong");
    // Each change defeats a different shortcut. The rewrite turns "Zork\n" into "Blorp", both 5
    // bytes, so the file's size stays the same. The rename puts a separately made file in place
    // under the same name. Removing the file leaves both words wrong; making it again with Blorp
    // leaves only Zork wrong.
    QTest::newRow("rewritten in place, same size") << "rewrite" << true << false;
    QTest::newRow("appended to by another process") << "other process" << false << false;
    QTest::newRow("replaced by a renamed file") << "rename" << true << false;
    QTest::newRow("removed") << "remove" << true << true;
    QTest::newRow("removed, then made again") << "remake" << true << false;
}

void TestSpellerDictionary::userDictionaryChangedByOthers()
{
    QFETCH(QString, change);
    QFETCH(bool, zorkWrong);
    QFETCH(bool, blorpWrong);
    const QString folder = m_dir->filePath(DiruzEreziru::kBaseDictFolder);
    const QString user = userDictIn(folder);
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    writeFile(user, "Zork\n");
    initializeAt(m_dir->path());
    QCOMPARE(DiruzEreziru::wordSpelledWrong("zork"), false);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("blorp"), true);
    if (change == QLatin1String("rewrite")) {
        QFile file(user);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Overwrites all five bytes of "Zork\n", leaving no line end.
        QCOMPARE(file.write("Blorp"), 5);
        file.close();
    } else if (change == QLatin1String("other process")) {
        appendByAnotherProcess(user, QStringLiteral("Blorp"));
    } else if (change == QLatin1String("rename")) {
        writeFile(folder + QStringLiteral("/new words"), "Blorp\n");
        // POSIX rename replaces the user dictionary in one step with the file made beside it.
        QVERIFY(::rename(QFile::encodeName(folder + QStringLiteral("/new words")).constData(),
                         QFile::encodeName(user).constData()) == 0);
    } else {
        QVERIFY(QFile::remove(user));
        if (change == QLatin1String("remake"))
            writeFile(user, "Blorp\n");
    }
    QCOMPARE(DiruzEreziru::wordSpelledWrong("zork"), zorkWrong);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("blorp"), blorpWrong);
}

void TestSpellerDictionary::userDictionaryLongLine()
{
    const QString folder = m_dir->filePath(DiruzEreziru::kBaseDictFolder);
    // 6000 characters on one line.
    const QString longWord = QString("qz").repeated(3000);
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    writeFile(userDictIn(folder), "zork\n" + longWord.toLatin1() + "\nquux\n");
    initializeAt(m_dir->path());
    QCOMPARE(DiruzEreziru::wordSpelledWrong(longWord), false);
    // The first 4096 characters do not count as a word, so the long line is read whole rather than
    // in pieces, and quux after it is still found.
    QCOMPARE(DiruzEreziru::wordSpelledWrong(longWord.left(4096)), true);
    QCOMPARE(DiruzEreziru::wordSpelledWrong("quux"), false);
}

void TestSpellerDictionary::shippedDictionary_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("misspelled");

    QTest::newRow("the") << "The" << false;
    QTest::newRow("color") << "color" << false;
    QTest::newRow("proper name") << "London" << false;
    QTest::newRow("contraction") << "couldn't" << false;
    QTest::newRow("accented") << "café" << false;
    QTest::newRow("long") << "internationalization" << false;
    QTest::newRow("teh") << "teh" << true;
    QTest::newRow("Infinty") << "Infinty" << true;
    QTest::newRow("recieve") << "recieve" << true;
}

// The dictionary the build ships, from Debian's SCOWL lists.
void TestSpellerDictionary::shippedDictionary()
{
    QFETCH(QString, word);
    QFETCH(bool, misspelled);
    QFile shipped(QStringLiteral(STUDIARY_SHIPPED_DICTIONARY));
    // Fails with a hint when the build's dictionary has not been made yet.
    QVERIFY2(shipped.exists(), "build the target dictionary");
    QVERIFY(QDir().mkpath(m_dir->filePath(DiruzEreziru::kBaseDictFolder)));
    QVERIFY(shipped.copy(baseDictPath(m_dir->path())));
    initializeAt(m_dir->path());
    QVERIFY(DiruzEreziru::DiruzEreziruDB);
    // The shipped archive is read as macintosh.
    QCOMPARE(DiruzEreziru::gDictEncoding->internetName(), QString("macintosh"));
    QCOMPARE(DiruzEreziru::wordSpelledWrong(word), misspelled);
    if (misspelled) {
        // Suggestions are capped at 5, and each one must itself be spelled right.
        DiruzEreziru::DiruzEreziru_maxSuggestions = 5;
        DiruzEreziru::getSuggestions(word);
        QVERIFY(!DiruzEreziru::DiruzEreziru_wordSuggestions.isEmpty());
        for (const QString &suggestion : DiruzEreziru::DiruzEreziru_wordSuggestions)
            QVERIFY2(!DiruzEreziru::wordSpelledWrong(suggestion), qPrintable(suggestion));
    }
}

// Each character that separates words becomes a space, so positions stay the same. Letters and
// accents the encoding lacks stay in place. Other characters it lacks become one space per UTF-16
// unit, so a two-unit picture becomes two spaces.
void TestSpellerDictionary::stripNonWordChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Hello, world!") << "Hello, world!"
                                   << "Hello  world ";
    QTest::newRow("carriage return") << "one\rtwo"
                                     << "one two";
    QTest::newRow("line feed stays") << "one\ntwo"
                                     << "one\ntwo";
    QTest::newRow("word characters") << "don't-stop #$%&*+=@^_` a\tb"
                                     << "don't-stop #$%&*+=@^_` a\tb";
    QTest::newRow("ascii separators") << "(a)[b]{c}<d>e/f\\g|h~i;j:k?l\"m\".n"
                                      << " a  b  c  d e f g h i j k l m  n";
    QTest::newRow("mac punctuation") << "¿Qué? ¡Sí! … ·‚„"
                                     << " Qué   Sí       ";
    QTest::newRow("curly quotes stay") << "‘curly’ “quotes”"
                                       << "‘curly’ “quotes”";
    // A word is one word whatever its letters: those the encoding lacks stay in it,
    // other characters it lacks separate words.
    QTest::newRow("letters the encoding lacks") << "naïve Ā Dvořák's"
                                                << "naïve Ā Dvořák's";
    QTest::newRow("accent the encoding lacks") << QString("cafe\u0301 x") << QString("cafe\u0301 x");
    QTest::newRow("letter of two units") << QString("a\U0001D400b c") << QString("a\U0001D400b c");
    QTest::newRow("punctuation the encoding lacks") << QString("a\u203Db\u3001c") << "a b c";
    QTest::newRow("picture of two units") << QString("a\U0001F600b") << "a  b";
}

void TestSpellerDictionary::stripNonWordChars()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    initializeAt(m_dir->path());
    const QString stripped = DiruzEreziru::stripNonWordChars(text);
    QCOMPARE(stripped, expected);
    // The stripped text always has the input's length.
    QCOMPARE(stripped.size(), text.size());
}

// Capitals are not judged by Unicode letter case: the rows count "ô" and "•" as capitals and
// "Élan" as not. A leading apostrophe and empty text count as not capital.
void TestSpellerDictionary::isUppercase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("capital");

    QTest::newRow("A") << "Apple" << true;
    QTest::newRow("Z") << "Z" << true;
    QTest::newRow("a") << "apple" << false;
    QTest::newRow("apostrophe") << "'Twas" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("code 132") << "Ñandu" << true;
    QTest::newRow("code 131") << "Élan" << false;
    QTest::newRow("code 153") << "ô" << true;
    QTest::newRow("code 165") << "•" << true;
}

void TestSpellerDictionary::isUppercase()
{
    QFETCH(QString, text);
    QFETCH(bool, capital);
    writeDictionary(baseDictPath(m_dir->path()), kWords);
    initializeAt(m_dir->path());
    QCOMPARE(DiruzEreziru::DiruzEreziru_isUppercase(text), capital);
}

STUDIARY_CORE_TEST_MAIN(TestSpellerDictionary)
#include "test_speller_dictionary.moc"
