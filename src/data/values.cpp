/*
 * Converts text between SQLite's stored bytes and QString so that bytes which are not valid UTF-8
 * survive a read and write-back, and holds the shared number, case and colour conventions.
 * textFromBank turns each byte that starts no well-formed sequence into the code unit U+DC00 plus
 * that byte, and textForBank turns exactly those units back into raw bytes while everything else
 * goes through toUtf8. isNumeric and val share numberLength: isNumeric needs it to cover all of
 * the text between blanks, while val reads only the leading number.
 */
#include "data/values.h"

#include <cmath>
#include <limits>

namespace data {

namespace {

// Only bytes 0x80..0xFF are ever escaped, because ASCII always decodes: byte 0x9F becomes U+DC9F.
constexpr char16_t kEscapedByte = 0xDC00; // + the byte, for 0x80..0xFF

bool isEscapedByte(const QString &text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    // A unit in U+DC80..U+DCFF right after a high surrogate is the low half of a real pair, not an
    // escape, so it is left for toUtf8.
    return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF &&
           (i == 0 || !text.at(i - 1).isHighSurrogate());
}

// The code point of the well-formed UTF-8 sequence at b[i], its length in
// length; 0 when none starts there (stray, overlong, surrogate, beyond U+10FFFF, cut short).
char32_t sequenceAt(const unsigned char *b, qsizetype size, qsizetype i, int *length)
{
    // A continuation byte (0x80..0xBF) or a lead of 0xF8 and above matches none of the branches
    // and gives 0.
    const unsigned char lead = b[i];
    int n = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        // Example: 0xC3 0xA9 starts with cp 0x03, and the loop makes (0x03 << 6) | 0x29 = 0xE9,
        // which is at least 0x80, so 'é' with length 2.
        n = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data.
    if (i + n > size)
        return 0;
    for (int k = 1; k < n; ++k) {
        if ((b[i + k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // Overlong forms fail the least test (0xC0 0x80 gives cp 0, below 0x80), and 0xED 0xA0 0x80
    // gives 0xD800, a surrogate.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *length = n;
    return cp;
}

} // namespace

QString textFromBank(const char *bytes, qsizetype size)
{
    // When all the data is valid it is decoded in one call; the byte loop below only runs for data
    // with at least one bad byte.
    if (QUtf8StringView(bytes, size).isValidUtf8())
        return QString::fromUtf8(bytes, size);
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    QString text;
    // Each byte yields at most one code unit (a 4-byte sequence yields 2), so size is an upper
    // bound.
    text.reserve(size);
    for (qsizetype i = 0; i < size;) {
        if (b[i] < 0x80) {
            text.append(QChar(char16_t(b[i++])));
            continue;
        }
        int length = 0;
        const char32_t cp = sequenceAt(b, size, i, &length);
        if (length == 0) {
            // Only the lead byte is escaped and scanning resumes at the next byte, so a valid
            // sequence right after a stray byte still decodes as a character.
            text.append(QChar(char16_t(kEscapedByte + b[i++])));
            continue;
        }
        // Code points above U+FFFF need a surrogate pair in UTF-16.
        if (QChar::requiresSurrogates(cp)) {
            text.append(QChar(QChar::highSurrogate(cp)));
            text.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            text.append(QChar(char16_t(cp)));
        }
        i += length;
    }
    return text;
}

QByteArray textForBank(const QString &text)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isEscapedByte(text, i))
            continue;
        // The run of ordinary text before the escaped unit is encoded as UTF-8, then the unit
        // becomes its byte (U+DC9F gives 0x9F).
        bytes += QStringView(text).mid(from, i - from).toUtf8();
        bytes += char(text.at(i).unicode() - kEscapedByte);
        from = i + 1;
    }
    // from stays 0 only when no escaped unit was found (one at index 0 sets from to 1), so the
    // whole text is then encoded in one call.
    if (from == 0)
        return text.toUtf8();
    bytes += QStringView(text).mid(from).toUtf8();
    return bytes;
}

QString upperAscii(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
    }
    return upper;
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Length of the longest number at the start of text[from...]; 0 when none starts there.
qsizetype numberLength(const QString &text, qsizetype from)
{
    qsizetype i = from;
    const qsizetype n = text.size();
    // At most one sign, before any digit.
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++fraction;
        }
        // Either side of the point may be empty ("5." and ".5" count), but a lone "." does not;
        // the point is left unconsumed then.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    // No digit at all, so "+", "-" or "." alone starts no number.
    if (digits == 0)
        return 0;
    // The exponent is taken only with at least one digit; "1e" gives length 1 and leaves the 'e'.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    // Example: "-1.5e3x" from 0 gives 6, stopping before the 'x'.
    return i - from;
}

} // namespace

bool isNumeric(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const qsizetype length = numberLength(text, start);
    if (length == 0)
        return false;
    qsizetype end = start + length;
    // "1e" leaves an 'e' behind, which fails here.
    while (end < text.size() && isBlank(text[end]))
        ++end;
    return end == text.size();
}

double val(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const qsizetype length = numberLength(text, start);
    if (length == 0)
        return 0.0;
    // The piece holds only sign, digits, '.' and 'e', so the Latin-1 conversion loses nothing;
    // "12abc" converts "12".
    return text.mid(start, length).toLatin1().toDouble();
}

int toInt32(double value)
{
    // NaN is tested first because every comparison with it is false and int(NaN) is undefined.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    // Example: 3e9 clamps to 2147483647; -2.7 truncates to -2.
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

QString format0(double number)
{
    if (!std::isfinite(number))
        return QStringLiteral("0");
    // std::round rounds halves away from zero (2.5 gives 3, -2.5 gives -3); -0.4 rounds to -0.0,
    // which equals 0.0 and is caught next.
    const double rounded = std::round(number);
    if (rounded == 0.0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(rounded, 'f', 0);
}

QString format0(int number)
{
    return QString::number(number);
}

QString format0(qint64 number)
{
    return QString::number(number);
}

bool isAll(const QString &text)
{
    return upperAscii(text) == QLatin1String("ALL");
}

QColor colorFromValue(const QVariant &value)
{
    if (value.isNull())
        return QColor(Qt::black);
    bool ok = false;
    // Non-numeric values fail toLongLong and give black; of a number only the low 24 bits are
    // kept.
    const qint64 rgb = value.toLongLong(&ok);
    if (!ok)
        return QColor(Qt::black);
    return QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
}

qint64 colorValue(const QColor &color)
{
    // rgb() carries alpha in its top byte; the mask drops it so only 0xRRGGBB is stored.
    return qint64(color.rgb() & 0xFFFFFF);
}

} // namespace data
