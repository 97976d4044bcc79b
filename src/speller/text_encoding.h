#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// A text encoding known by its internet (IANA character-set) name. The
// dictionary's word lists name theirs; Qt's own converters know too few of
// them (no Mac OS Roman), so the single-byte ones are tables of our own.
class TextEncoding
{
public:
    QString internetName() const { return m_name; }

    QByteArray encode(QStringView text) const;
    QString decode(QByteArrayView bytes) const;
    // The decoded lines; CR, LF and CR LF all end a line, and a line end at
    // the very end opens no further line.
    QStringList decodeLines(QByteArrayView bytes) const;

    // The text as this encoding can hold it: characters it lacks become '?'.
    // A single-byte encoding keeps the length (one byte per UTF-16 unit), so
    // positions in the result are positions in the input.
    QString convert(QStringView text) const;

    // Where text has its first character this encoding lacks; -1 when it holds them all.
    qsizetype firstLacking(QStringView text) const;

    // The character's code in this encoding (the byte of a single-byte
    // encoding, the code point otherwise); '?' for a character it lacks.
    int code(QChar c) const;

    // The installed encodings in their fixed order, and the first of them
    // whose internet name equals name, ignoring letter case (or null).
    static const QList<const TextEncoding *> &installed();
    static const TextEncoding *byName(QStringView name);

private:
    enum class Kind { SingleByte, Utf8 };
    TextEncoding(const QString &name, Kind kind, const char16_t *upperHalf, int mappedBelow);
    bool holds(char16_t u) const;

    QString m_name;
    Kind m_kind;
    std::array<char16_t, 256> m_toUnicode{};
    QHash<char16_t, uchar> m_fromUnicode; // characters of the bytes from 128 up
    int m_mappedBelow = 256;              // bytes from here up have no character (US-ASCII)
};
