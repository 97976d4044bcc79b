#include "speller/diruz_ereziru.h"

#include "platform/services.h"
#include "speller/file_change_watch.h"
#include "speller/sql_archive.h"
#include "speller/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <qplatformdefs.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include <unistd.h>

std::unique_ptr<SqlArchive> DiruzEreziru::DiruzEreziruDB;
QString DiruzEreziru::DiruzEreziruUserDictLoc;
const TextEncoding *DiruzEreziru::gDictEncoding = nullptr;
qint32 DiruzEreziru::DiruzEreziru_maxSuggestions = 0;
QStringList DiruzEreziru::DiruzEreziru_wordSuggestions;
QList<DiruzEreziru::Record> DiruzEreziru::initialSuggestions;
QHash<QString, std::shared_ptr<const DiruzEreziru::WordList>> DiruzEreziru::s_baseLists;
const DiruzEreziru::WordList *DiruzEreziru::s_listTable[16][3][2] = {};
DiruzEreziru::WordList DiruzEreziru::s_userWords;
qint64 DiruzEreziru::s_userSize = -1;
qint64 DiruzEreziru::s_userTime = -1;
bool DiruzEreziru::s_userRead = false;

namespace {

const QString kUserWords = QStringLiteral("userWords");

// The encoding of the lists, or the default one before initialisation.
const TextEncoding &dictEncoding()
{
    if (DiruzEreziru::gDictEncoding)
        return *DiruzEreziru::gDictEncoding;
    return *TextEncoding::byName(u"macintosh");
}

// The word in the dictionary encoding, lower-cased, as the lists hold it. Plain
// ASCII is its own encoding and lowers letter by letter, into a buffer kept for
// the next lookup; anything else takes the general way.
const QString &lookupKey(const QString &word)
{
    static QString key;
    const qsizetype n = word.size();
    const QChar *from = word.constData();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = from[i].unicode() < 128;
    if (!ascii) {
        // A letter the encoding lacks stays itself, so the word is found in no list
        // rather than taken for another word that has a question mark there.
        key = word.toLower();
        return key;
    }
    key.resize(n);
    QChar *to = key.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i].unicode();
        to[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return key;
}

// Words with the digit zero or a double hyphen are not looked up; one pass
// over the letters tells both.
bool hasZeroOrDoubleHyphen(const QString &word)
{
    const char16_t *letters = QStringView(word).utf16();
    const qsizetype n = word.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (letters[i] == u'0' || (letters[i] == u'-' && i + 1 < n && letters[i + 1] == u'-'))
            return true;
    }
    return false;
}

void createIfMissing(const QString &path)
{
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.close();
}

} // namespace

namespace {
bool s_dictionaryUnreadable = false; // a dictionary file was there but could not be opened
} // namespace

QString DiruzEreziru::unavailableNotice()
{
    return s_dictionaryUnreadable ? kCannotOpen : kNotFound;
}

void DiruzEreziru::readAhead(const QString &dictFile)
{
    SqlArchive::readAhead(dictFile);
}

void DiruzEreziru::DiruzEreziru_initialize(const QString &dictFile, const QString &programFolder)
{
    gDictEncoding = TextEncoding::byName(u"macintosh");

    s_baseLists.clear();
    std::fill_n(&s_listTable[0][0][0], 16 * 3 * 2, nullptr);
    s_userRead = false;
    s_dictionaryUnreadable = false;
    DiruzEreziruDB = SqlArchive::open(dictFile);
    if (DiruzEreziruDB) {
        for (int i = 0; i < DiruzEreziruDB->rootCount(); ++i) {
            const QString name = DiruzEreziruDB->rootName(i);
            const QStringList parts = name.split(QLatin1Char('='));
            if (parts[0].compare(QLatin1String("encoding"), Qt::CaseInsensitive) != 0)
                continue;
            if (parts.size() > 1) {
                if (const TextEncoding *named = TextEncoding::byName(parts[1]))
                    gDictEncoding = named;
            }
            break;
        }
        DiruzEreziruUserDictLoc = QFileInfo(dictFile).absoluteDir().filePath(kUserDictName);
        createIfMissing(DiruzEreziruUserDictLoc);
    } else {
        // The lists are then read in the default encoding: the marker is not consulted.
        const QString fallback = QDir(programFolder).filePath(QFileInfo(dictFile).fileName());
        DiruzEreziruDB = SqlArchive::open(fallback);
        if (!DiruzEreziruDB) {
            s_dictionaryUnreadable = QFileInfo(dictFile).isFile() || QFileInfo(fallback).isFile();
            platform::dialogs().notice(kCannotOpen);
        } else {
            DiruzEreziruUserDictLoc = QDir(programFolder).filePath(kUserDictName);
            createIfMissing(DiruzEreziruUserDictLoc);
        }
    }
}

void DiruzEreziru::reset()
{
    DiruzEreziruDB.reset();
    DiruzEreziruUserDictLoc.clear();
    gDictEncoding = nullptr;
    DiruzEreziru_maxSuggestions = 0;
    DiruzEreziru_wordSuggestions.clear();
    initialSuggestions.clear();
    s_baseLists.clear();
    std::fill_n(&s_listTable[0][0][0], 16 * 3 * 2, nullptr);
    s_userWords = {};
    s_userSize = -1;
    s_userTime = -1;
    s_userRead = false;
    s_dictionaryUnreadable = false;
}

QString DiruzEreziru::lengthPart(qsizetype length)
{
    if (length >= 15)
        return QStringLiteral("letters_15plus");
    return QStringLiteral("letters_") + QString::number(length);
}

QString DiruzEreziru::rangeSuffix(int code, const QString &end)
{
    if (code <= 101)
        return QStringLiteral("_a_e_") + end;
    if (code <= 111)
        return QStringLiteral("_f_o_") + end;
    return QStringLiteral("_p_z_") + end;
}

QString DiruzEreziru::startSuffix(int code)
{
    return rangeSuffix(code, QStringLiteral("start"));
}

QString DiruzEreziru::endSuffix(int code)
{
    return rangeSuffix(code, QStringLiteral("end"));
}

// A word that begins with a decimal number whose value is not 0, such as
// "12" or "3rd". Only plain digits count: "nan", "inf" and hexadecimal are
// words like any other, so their misspellings are still caught.
bool DiruzEreziru::looksLikeNumber(const QString &word)
{
    qsizetype i = 0;
    const qsizetype n = word.size();
    auto isDigit = [&](qsizetype k) {
        return k < n && word[k] >= QLatin1Char('0') && word[k] <= QLatin1Char('9');
    };
    if (i < n && (word[i] == QLatin1Char('+') || word[i] == QLatin1Char('-')))
        ++i;
    // Most words start with a letter, and no number does.
    if (!isDigit(i) && !(i < n && word[i] == QLatin1Char('.')))
        return false;
    const qsizetype mantissa = i;
    while (isDigit(i))
        ++i;
    if (i < n && word[i] == QLatin1Char('.')) {
        ++i;
        while (isDigit(i))
            ++i;
    }
    bool anyDigit = false;
    for (qsizetype k = mantissa; k < i; ++k)
        anyDigit = anyDigit || word[k] != QLatin1Char('.');
    if (!anyDigit)
        return false;
    if (i < n && (word[i] == QLatin1Char('e') || word[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (word[k] == QLatin1Char('+') || word[k] == QLatin1Char('-')))
            ++k;
        if (isDigit(k)) {
            while (isDigit(k))
                ++k;
            i = k;
        }
    }
    const QByteArray number = word.left(i).toLatin1();
    return std::strtod(number.constData(), nullptr) != 0.0;
}

DiruzEreziru::WordList DiruzEreziru::makeList(QStringList lines)
{
    WordList list;
    list.lower.reserve(lines.size());
    for (const QString &line : lines) {
        const QString lower = line.toLower();
        list.lower.append(lower);
    }
    list.words = std::move(lines);
    list.lowerSet = WordSet(list.lower);
    return list;
}

const std::vector<qint32> &DiruzEreziru::WordList::withKey(const QString &key, bool end) const
{
    static const std::vector<qint32> none;
    if (m_starts.empty()) {
        m_starts.reserve(size_t(words.size()) + 1);
        m_starts.push_back(0);
        qsizetype length = 0;
        for (const QString &word : words)
            m_starts.push_back(qint32(length += word.size()));
        m_text.reserve(length);
        for (const QString &word : words)
            m_text.append(word);
    }
    auto &tables = end ? m_byEnd : m_byStart;
    const qsizetype k = key.size();
    if (tables.size() <= size_t(k))
        tables.resize(size_t(k) + 1);
    std::unique_ptr<KeyTable> &table = tables[size_t(k)];
    if (!table) {
        table = std::make_unique<KeyTable>();
        for (qsizetype i = 0; i < lower.size(); ++i) {
            const QStringView word(lower[i]);
            if (word.size() >= k)
                (*table)[end ? word.right(k) : word.left(k)].push_back(qint32(i));
        }
    }
    const auto found = table->constFind(QStringView(key));
    return found == table->constEnd() ? none : *found;
}

const DiruzEreziru::WordList *DiruzEreziru::baseList(const QString &name)
{
    auto it = s_baseLists.constFind(name);
    if (it != s_baseLists.constEnd())
        return it->get();
    if (!DiruzEreziruDB)
        return nullptr;
    auto lines = DiruzEreziruDB->readLines(name, dictEncoding());
    if (!lines)
        return nullptr;
    auto list = std::make_shared<const WordList>(makeList(std::move(*lines)));
    s_baseLists.insert(name, list);
    return list.get();
}

const DiruzEreziru::WordList *DiruzEreziru::baseList(qsizetype length, int code, bool end)
{
    const WordList *&slot =
        s_listTable[length >= 15 ? 15 : std::max<qsizetype>(0, length)][code <= 101   ? 0
                                                                        : code <= 111 ? 1
                                                                                      : 2][end];
    // A list the archive lacks is asked for again next time, as by name.
    if (!slot)
        slot = baseList(lengthPart(length) + (end ? endSuffix(code) : startSuffix(code)));
    return slot;
}

const DiruzEreziru::WordList *DiruzEreziru::userList()
{
    static const WordList empty;
    if (DiruzEreziruUserDictLoc.isEmpty())
        return &empty;
    // Size and time of the file whenever it may have changed, so that words added by
    // anyone count at once; the watch spares asking while nothing happened to it.
    static QString statedLoc;
    static QByteArray encodedLoc;
    static FileChangeWatch watch;
    if (statedLoc != DiruzEreziruUserDictLoc) {
        statedLoc = DiruzEreziruUserDictLoc;
        encodedLoc = QFile::encodeName(statedLoc);
        s_userRead = false;
    }
    // Watching starts before the file is looked at, so no change slips in between.
    if (!watch.mayHaveChanged(encodedLoc) && s_userRead)
        return &s_userWords;
    QT_STATBUF info;
    if (QT_STAT(encodedLoc.constData(), &info) != 0) {
        s_userRead = false;
        return &empty;
    }
    const qint64 size = info.st_size;
#ifdef Q_OS_DARWIN
    const qint64 time = qint64(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    const qint64 time = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
    if (s_userRead && size == s_userSize && time == s_userTime)
        return &s_userWords;
    QFile file(DiruzEreziruUserDictLoc);
    if (!file.open(QIODevice::ReadOnly)) {
        s_userRead = false;
        return &empty;
    }
    s_userWords = makeList(dictEncoding().decodeLines(file.readAll()));
    s_userSize = size;
    s_userTime = time;
    s_userRead = true;
    return &s_userWords;
}

bool DiruzEreziru::wordSpelledWrong(const QString &word)
{
    if (word.size() < 2 || !DiruzEreziruDB || hasZeroOrDoubleHyphen(word) || looksLikeNumber(word))
        return false;

    const QString &target = lookupKey(word);
    const WordList *list = baseList(word.size(), dictEncoding().code(target[0]), false);
    // A list the archive lacks cannot judge the word; better unmarked than wrongly marked.
    if (!list || list->lowerSet.contains(target))
        return false;
    return !userList()->lowerSet.contains(target);
}

QString DiruzEreziru::stripNonWordChars(const QString &text)
{
    const TextEncoding &enc = dictEncoding();
    QString withoutCr = text;
    withoutCr.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QString out = enc.convert(withoutCr);
    // A character the encoding lacks is still a letter of its word when it is one (a
    // letter, a digit, an accent): the word is one word whatever its letters. Other
    // such characters separate words, as the encoding's punctuation does.
    for (qsizetype i = enc.firstLacking(withoutCr); i >= 0 && i < out.size(); ++i) {
        const QChar c = withoutCr[i];
        if (out[i] != QLatin1Char('?') || c == QLatin1Char('?'))
            continue;
        const bool pair =
            c.isHighSurrogate() && i + 1 < withoutCr.size() && withoutCr[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, withoutCr[i + 1]) : c.unicode();
        // Half a pair, read alone, is taken for a letter: a word is never cut inside one.
        const bool letter =
            (c.isSurrogate() && !pair) || QChar::isLetterOrNumber(code) || QChar::isMark(code);
        for (qsizetype k = i; k <= i + (pair ? 1 : 0); ++k)
            out[k] = letter ? withoutCr[k] : QLatin1Char(' ');
        i += pair ? 1 : 0;
    }
    static const QString asciiSeparators = QStringLiteral("!\"(),./:;<>?[\\]{|}~");
    for (QChar &c : out) {
        if (c.unicode() < 128) {
            if (asciiSeparators.contains(c))
                c = QLatin1Char(' ');
            continue;
        }
        switch (enc.code(c)) {
        case 192:
        case 193:
        case 201:
        case 225:
        case 226:
        case 227:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return out;
}

bool DiruzEreziru::DiruzEreziru_isUppercase(const QString &text)
{
    if (text.isEmpty())
        return false;
    const int code = dictEncoding().code(text[0]);
    return (code >= 65 && code <= 90) || (code >= 132 && code <= 134) || (code >= 153 && code <= 155) ||
           code == 165;
}

namespace {

// The misspelled word prepared for scoring many candidates against it: for each
// letter, the positions where the word has it, as bits (words of up to 64 letters).
struct Pattern
{
    explicit Pattern(const QString &word) : word(word), length(word.size())
    {
        if (length > 64)
            return;
        for (qsizetype i = 0; i < length; ++i) {
            const char16_t c = word[i].unicode();
            if (c < 128)
                ascii[c] |= quint64(1) << i;
            else
                other[c] |= quint64(1) << i;
        }
    }

    quint64 positions(char16_t c) const { return c < 128 ? ascii[c] : other.value(c); }

    const QString &word;
    const qsizetype length;
    quint64 ascii[128] = {};
    QHash<char16_t, quint64> other;
};

// EditDistance(pattern's word, b with its first character replaced by bFirst
// unless that is null), a column of the table at a time in the bits of a word
// (Myers' bit-parallel algorithm, global form, as explained by Hyyrö). Once the
// distance must exceed limit, some value above limit is returned at once.
qint32 distance(const Pattern &pattern, QStringView b, QChar bFirst, qint32 limit)
{
    const qsizetype m = pattern.length;
    const qsizetype n = b.size();
    // Each letter of difference in length costs one.
    if (std::abs(m - n) > limit)
        return limit + 1;
    if (m == 0 || n == 0 || m > 64) {
        QString other = b.toString();
        if (n > 0 && !bFirst.isNull())
            other[0] = bFirst;
        return DiruzEreziru::EditDistance(pattern.word, other);
    }
    const quint64 high = quint64(1) << (m - 1);
    quint64 vp = ~quint64(0);
    quint64 vn = 0;
    qint32 score = qint32(m);
    const QChar *text = b.constData();
    for (qsizetype j = 0; j < n; ++j) {
        const char16_t c = (j == 0 && !bFirst.isNull() ? bFirst : text[j]).unicode();
        const quint64 eq = pattern.positions(c);
        const quint64 xv = eq | vn;
        const quint64 xh = (((eq & vp) + vp) ^ vp) | eq;
        quint64 ph = vn | ~(xh | vp);
        quint64 mh = vp & xh;
        if (ph & high)
            ++score;
        else if (mh & high)
            --score;
        ph = (ph << 1) | 1;
        mh <<= 1;
        vp = mh | ~(xv | ph);
        vn = ph & xv;
        // Each letter of b still to come lowers the distance by one at most.
        if (score - (n - 1 - j) > limit)
            return limit + 1;
    }
    return score;
}

} // namespace

qint32 DiruzEreziru::EditDistance(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return qint32(b.size());
    if (b.isEmpty())
        return qint32(a.size());
    static std::vector<qint32> row;
    row.resize(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        row[j] = qint32(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qint32 diagonal = row[0]; // old value of number j - 1
        row[0] = qint32(i);
        const QChar ca = a[i - 1];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qint32 old = row[j];
            row[j] = std::min({old + 1, row[j - 1] + 1, diagonal + (ca == b[j - 1] ? 0 : 1)});
            diagonal = old;
        }
    }
    return row[b.size()];
}

void DiruzEreziru::getSuggestionsSearchCriteria(const QString &word, const QString &source)
{
    const qsizetype length = word.size();
    const qsizetype n = std::max<qsizetype>(1, qRound(length / 3.0));
    const QString prefixKey = word.left(n).toLower();
    const QString suffixKey = word.right(n).toLower();
    const QString target = dictEncoding().convert(word).toLower();
    const bool capital = DiruzEreziru_isUppercase(word);

    const WordList *prefixList;
    const WordList *suffixList;
    if (source == kUserWords) {
        prefixList = suffixList = userList();
    } else {
        prefixList = baseList(source + startSuffix(dictEncoding().code(target.front())));
        suffixList = baseList(source + endSuffix(dictEncoding().code(target.back())));
    }

    // Only the best 2 x max candidates are kept, best first, earlier ones first among
    // equals: a candidate that cannot get among them is not scored to the end.
    const qsizetype keep = 2 * qsizetype(std::max(1, DiruzEreziru_maxSuggestions));
    const Pattern pattern(word);
    auto offer = [&](QStringView entry) {
        const bool full = initialSuggestions.size() >= keep;
        const qint32 limit = full ? initialSuggestions.last().score - 1 : std::numeric_limits<qint32>::max();
        if (limit < 0)
            return;
        const QChar first = capital && !entry.isEmpty() ? entry[0].toUpper() : QChar();
        const qint32 score = distance(pattern, entry, first, limit);
        if (score > limit)
            return;
        QString candidate = entry.toString();
        if (capital && !candidate.isEmpty())
            candidate[0] = first;
        const auto at = std::upper_bound(initialSuggestions.begin(), initialSuggestions.end(), score,
                                         [](qint32 s, const Record &r) { return s < r.score; });
        initialSuggestions.insert(at, {score, candidate});
        if (initialSuggestions.size() > keep)
            initialSuggestions.removeLast();
    };
    if (prefixList) {
        for (qint32 i : prefixList->starting(prefixKey))
            offer(prefixList->stored(i));
    }
    if (suffixList) {
        for (qint32 i : suffixList->ending(suffixKey))
            offer(suffixList->stored(i));
    }
}

void DiruzEreziru::getSuggestions(const QString &word)
{
    if (word.isEmpty() || !DiruzEreziruDB)
        return;
    DiruzEreziru_wordSuggestions.clear();
    initialSuggestions.clear();
    if (DiruzEreziru_maxSuggestions < 1)
        DiruzEreziru_maxSuggestions = 5;
    const qsizetype max = DiruzEreziru_maxSuggestions;
    const qsizetype length = word.size();

    getSuggestionsSearchCriteria(word, kUserWords);
    getSuggestionsSearchCriteria(word, lengthPart(length));
    if (length > 2)
        getSuggestionsSearchCriteria(word, length >= 15 ? lengthPart(14) : lengthPart(length - 1));
    if (length < 15)
        getSuggestionsSearchCriteria(word, lengthPart(length + 1));

    // Already the lowest scores first, equal scores in the order they were gathered.
    QStringList chosen;
    for (const Record &r : std::as_const(initialSuggestions))
        chosen.append(r.word.section(QLatin1Char('\t'), 0, 0));

    for (qsizetype i = chosen.size() - 1; i >= 1; --i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (chosen[j] == chosen[i]) {
                chosen.removeAt(i);
                break;
            }
        }
    }
    if (chosen.size() > max)
        chosen.resize(max);
    DiruzEreziru_wordSuggestions = chosen;
}

QString DiruzEreziru::unheldLetter(const QString &word)
{
    const qsizetype at = dictEncoding().firstLacking(word);
    if (at < 0)
        return {};
    const bool pair = word[at].isHighSurrogate() && at + 1 < word.size() && word[at + 1].isLowSurrogate();
    return word.mid(at, pair ? 2 : 1);
}

bool DiruzEreziru::addToUserDict(const QString &word, bool *opened)
{
    if (opened)
        *opened = false;
    // A word the encoding cannot hold would be written as another word.
    if (DiruzEreziruUserDictLoc.isEmpty() || !unheldLetter(word).isEmpty())
        return false;
    // Unbuffered: a disk that is full, or a file that may grow no more, refuses
    // the write itself rather than a flush at close that nobody would look at.
    QFile file(DiruzEreziruUserDictLoc);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    if (opened)
        *opened = true;
    const qint64 before = file.size();
    QByteArray line;
    // A file that someone left without a final line end must not glue this word to its last one.
    if (before > 0 && file.seek(before - 1)) {
        const QByteArray last = file.read(1);
        if (last != "\n" && last != "\r")
            line += '\n';
    }
    line += dictEncoding().encode(word);
    line += '\n';
    bool ok = file.seek(before) && file.write(line) == line.size() && ::fsync(file.handle()) == 0;
    // No half word is left behind to be taken for a learned one.
    if (!ok)
        file.resize(before);
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    s_userRead = false;
    return ok;
}
