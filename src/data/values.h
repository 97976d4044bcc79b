#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

// Value conventions shared by every window: numbers live as text, statements are
// joined from text, and upper-casing must agree with SQLite's UPPER().
namespace data {

// Doubles every single quote, so a value can stand between quotes in a statement.
QString EscapeSQLData(const QString &text);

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
