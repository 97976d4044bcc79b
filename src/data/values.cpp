#include "data/values.h"

#include <cmath>
#include <limits>

namespace data {

QString EscapeSQLData(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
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
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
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
    return text.mid(start, length).toLatin1().toDouble();
}

int toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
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
    const qint64 rgb = value.toLongLong(&ok);
    if (!ok)
        return QColor(Qt::black);
    return QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
}

qint64 colorValue(const QColor &color)
{
    return qint64(color.rgb() & 0xFFFFFF);
}

} // namespace data
