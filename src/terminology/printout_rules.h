#pragma once

#include <QString>

#include <optional>

// The terminology printouts without widgets: what each prints for an entry,
// which rows it selects, and how a typed random count is read.
namespace terminology {

enum class Printout { CustomTest, CustomJeopardy, Glossary, RandomTest, RandomJeopardy };

struct PrintoutRules
{
    const char *defaultTitle;
    int reserveLines; // text lines reserved below the item's line at a page break
    bool answerLine;  // a ruled line to write the answer on
    bool jeopardy;    // the item shows the definition and asks for the term
    bool random;      // a chosen number of entries drawn from the library
};

PrintoutRules rules(Printout printout);

// The statement of a printout; the random ones take their count as their one parameter.
QString printoutStatement(Printout printout);

// The line of one entry. numbered is read by the glossary only: the tests always number.
QString itemLine(Printout printout, const QString &item, const QString &term, const QString &definition,
                 bool numbered);

// The ruled answer line, wrapped at its own width.
QString answerLine();
inline constexpr int kAnswerLineWidth = 504;

// A random count: a whole number from 1 that fits 32 bits, blanks around it
// allowed; anything else is no count.
std::optional<qint32> randomCount(const QString &text);

inline constexpr const char *kNotNumeric = "You must enter a numeric value.";

} // namespace terminology
