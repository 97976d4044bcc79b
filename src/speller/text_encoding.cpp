/*
 * Implements the installed encodings. Each single-byte encoding has two tables built once:
 * m_toUnicode gives each of the 256 bytes a character, and m_fromUnicode maps the characters of
 * the upper bytes back to their bytes. UTF-8 is left to Qt. installed() creates the five encodings
 * as function statics, and byName searches them. encode, holds, convert and code all treat an
 * ASCII character below m_mappedBelow as its own byte, so US-ASCII, with mappedBelow 128, holds
 * only ASCII.
 */
#include "speller/text_encoding.h"

namespace {

// U+FFFD, the Unicode replacement character, which bytes without a character decode to.
constexpr char16_t kUnmapped = 0xFFFD;

// The characters of bytes 128 to 255, indexed by the byte minus 128.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// The five unassigned bytes map to the C1 controls of the same value, as web browsers do.
constexpr char16_t kWindows1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

} // namespace

// Bytes from mappedBelow up decode to the replacement character. Below that, bytes under 128, and
// every byte of an encoding without a table, decode to the code point of the same number.
TextEncoding::TextEncoding(const QString &name, Kind kind, const char16_t *upperHalf, int mappedBelow)
    : m_name(name), m_kind(kind), m_mappedBelow(mappedBelow)
{
    for (int b = 0; b < 256; ++b) {
        if (b >= mappedBelow)
            m_toUnicode[b] = kUnmapped;
        else if (b < 128 || !upperHalf)
            m_toUnicode[b] = char16_t(b);
        else
            m_toUnicode[b] = upperHalf[b - 128];
    }
    // The walk runs downward so that, since insert replaces, a character shared by two bytes maps
    // back to the lower one; unmapped bytes are left out, so encode never produces them.
    for (int b = 255; b >= 128; --b) {
        if (b < mappedBelow)
            m_fromUnicode.insert(m_toUnicode[b], uchar(b));
    }
}

const QList<const TextEncoding *> &TextEncoding::installed()
{
    // Built on first call and kept for the run, so the pointers in the list stay valid.
    static const TextEncoding macintosh(QStringLiteral("macintosh"), Kind::SingleByte, kMacRoman, 256);
    static const TextEncoding latin1(QStringLiteral("ISO-8859-1"), Kind::SingleByte, nullptr, 256);
    static const TextEncoding utf8(QStringLiteral("UTF-8"), Kind::Utf8, nullptr, 256);
    static const TextEncoding ascii(QStringLiteral("US-ASCII"), Kind::SingleByte, nullptr, 128);
    static const TextEncoding windows1252(QStringLiteral("windows-1252"), Kind::SingleByte, kWindows1252,
                                          256);
    static const QList<const TextEncoding *> list{&macintosh, &latin1, &utf8, &ascii, &windows1252};
    return list;
}

const TextEncoding *TextEncoding::byName(QStringView name)
{
    for (const TextEncoding *enc : installed()) {
        // The first encoding in list order whose name matches, ignoring case, is returned.
        if (name.compare(enc->m_name, Qt::CaseInsensitive) == 0)
            return enc;
    }
    return nullptr;
}

QByteArray TextEncoding::encode(QStringView text) const
{
    if (m_kind == Kind::Utf8)
        return text.toUtf8();
    // One byte per UTF-16 unit. A unit the encoding lacks becomes '?', and each half of a
    // surrogate pair does too; for example, "é" in US-ASCII becomes "?".
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 128 && u < m_mappedBelow)
            out[i] = char(u);
        else
            out[i] = char(m_fromUnicode.value(u, '?'));
    }
    return out;
}

QString TextEncoding::decode(QByteArrayView bytes) const
{
    if (m_kind == Kind::Utf8)
        return QString::fromUtf8(bytes);
    // Each byte maps through the table, so the result has as many units as there were bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(m_toUnicode[uchar(bytes[i])]);
    return out;
}

QStringList TextEncoding::decodeLines(QByteArrayView bytes) const
{
    // "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a", "" and "b".
    const QString text = decode(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR followed by an LF is one line end, so no empty line appears between them.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool TextEncoding::holds(char16_t u) const
{
    // UTF-8 holds every UTF-16 unit; a single-byte encoding holds ASCII below m_mappedBelow and
    // the characters of its upper bytes.
    return m_kind == Kind::Utf8 || (u < 128 && u < m_mappedBelow) || m_fromUnicode.contains(u);
}

QString TextEncoding::convert(QStringView text) const
{
    if (m_kind == Kind::Utf8)
        return text.toString();
    QString out = text.toString();
    // Each lacking unit is replaced by one '?', so the length and every position stay the same.
    for (QChar &c : out)
        if (!holds(c.unicode()))
            c = QLatin1Char('?');
    return out;
}

qsizetype TextEncoding::firstLacking(QStringView text) const
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!holds(text[i].unicode()))
            return i;
    return -1;
}

int TextEncoding::code(QChar c) const
{
    if (m_kind == Kind::Utf8)
        return c.unicode();
    const char16_t u = c.unicode();
    if (u < 128 && u < m_mappedBelow)
        return u;
    // An upper character yields its byte, 128 to 255; a lacking one yields the code of '?', which
    // is 63.
    return m_fromUnicode.value(u, '?');
}
