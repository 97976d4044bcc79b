/*
 * Gives each terminology printout its fixed rules, the statement that selects its rows and the
 * text of one entry's line, and reads a typed random count. The callers fetch rows with
 * printoutStatement, bind randomCount's value as the random statements' only parameter, then build
 * each entry with itemLine and, where the rules ask for it, answerLine.
 */
#include "terminology/printout_rules.h"

#include <limits>

namespace terminology {

PrintoutRules rules(Printout printout)
{
    switch (printout) {
    case Printout::CustomTest:
        return {"Custom Vocab Test", 10, true, false, false};
    case Printout::CustomJeopardy:
        return {"Custom Jeopardy Vocab Test", 10, true, true, false};
    case Printout::Glossary:
        return {"Glossary", 5, false, false, false};
    case Printout::RandomTest:
        return {"Random Terminology Test", 5, true, false, true};
    case Printout::RandomJeopardy:
        // RandomJeopardy leaves the switch and takes the final return. Any value outside the enum
        // ends there too.
        break;
    }
    return {"Random Jeopardy Test", 5, true, true, true};
}

QString printoutStatement(Printout printout)
{
    switch (printout) {
    case Printout::CustomTest:
    case Printout::CustomJeopardy:
        return QStringLiteral("select ID, Terms, Def, Extra from Vocab");
    case Printout::Glossary:
        return QStringLiteral("select ID, terms, def, chapter from Terms order by terms");
    case Printout::RandomTest:
    case Printout::RandomJeopardy:
        break;
    }
    // The single "?" takes the count from randomCount. So a count of 20 draws 20 rows in random
    // order, or every row when the library holds fewer.
    return QStringLiteral("select * from Terms order by random() limit ?");
}

QString itemLine(Printout printout, const QString &item, const QString &term, const QString &definition,
                 bool numbered)
{
    if (printout == Printout::Glossary)
        return (numbered ? item + QStringLiteral(") ") : QString()) + term + QStringLiteral("  -  ") +
               definition;
    // A jeopardy item shows the definition and hides the term. A plain test shows only the term:
    // item "3" with term "Fuse" gives "3) Fuse".
    if (rules(printout).jeopardy)
        return item + QStringLiteral(")  The Answer Is -->  ") + definition;
    return item + QStringLiteral(") ") + term;
}

QString answerLine()
{
    return QString(75, QLatin1Char('_')) + QLatin1Char(' ');
}

std::optional<qint32> randomCount(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass this loop, so a sign, a decimal point or an inner blank refuses the
    // count. "0" and values above 2147483647 are refused below.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

} // namespace terminology
