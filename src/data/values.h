#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <QByteArray>

// Value conventions shared by every window: numbers live as text, text goes to and
// from SQLite byte for byte, and upper-casing must agree with SQLite's UPPER().
namespace data {

// Text as SQLite holds it, read and written back byte for byte, so a name another
// program stored is found again by what this program writes: valid UTF-8 reads as
// its characters (a NUL among them); each byte that is no part of valid UTF-8
// reads as a lone low surrogate, U+DC80 to U+DCFF, which is written back as that
// byte. Any other lone surrogate is written as U+FFFD.
QString textFromBank(const char *bytes, qsizetype size);
QByteArray textForBank(const QString &text);

// Folds a-z only, exactly like SQLite's UPPER(); other letters stay as they are.
QString upperAscii(const QString &text);

// Strict numeric test: optional sign, digits, optional fraction, optional exponent,
// blanks around allowed. "nan", "inf" and "1e" are not numbers.
bool isNumeric(const QString &text);

// The numeric value of the leading number of text ("12abc" gives 12); 0 when there is none.
double val(const QString &text);

// Drops the fraction and clamps to the 32-bit range; NaN gives 0.
int toInt32(double value);

// A whole number without decimals ("12", "-3"); fractions are rounded half away from zero.
QString format0(double number);
QString format0(int number);
QString format0(qint64 number);

// True when text is "All" in any letter case: the whole bank rather than a chapter.
bool isAll(const QString &text);

// Colour columns hold 0xRRGGBB as an integer.
QColor colorFromValue(const QVariant &value);
qint64 colorValue(const QColor &color);

} // namespace data
