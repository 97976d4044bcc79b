#pragma once

#include "data/query.h"

#include <QString>
#include <QStringList>

// The choices behind the study window's sets, free of widgets: which statement
// a review set, a random test or a jump sends, and how a typed count becomes
// the number in the statement.
namespace study::sets {

// A count typed for a random test: the whole part of its leading number,
// held within the 32-bit range ("2.9" gives 2, "1e12" the 32-bit maximum,
// text without a number 0).
qint32 countFromText(const QString &text);

enum class Review { QuestionMemory, Unanswered, Elephant };

// A review set pressed from the table of contents: its choice decides between
// the whole bank and a chapter, the chapter itself comes from the study window.
data::Query reviewButtonStatement(Review kind, const QString &contentsChoice, const QString &studyChapter);
// A review set of the study window's chapter; "All" is taken as a chapter name.
data::Query reviewChapterStatement(Review kind, const QString &chapter);
// The review set of the whole bank chosen from the menu (no trailing blanks).
QString reviewWholeBankStatement(Review kind);

// The notice of a review set that found nothing.
QString reviewEmptyNotice(Review kind);
inline constexpr const char *kNoIncorrect = "You have no incorrectly answered questions currently stored.";
// The Elephant button's notice before it falls back to the full set.
QString elephantFallbackNotice();

// The notice of a level filter that found nothing.
QString noLevelNotice(int level);

// The multi-chapter random test over the rows of the chosen list (blanks at
// either end of a row do not count).
data::Query multiChapterStatement(const QStringList &rows, qint32 count);

// One row of table by its ID: where the panel Answer writes the markers when
// the Update has not left the shown question's row current.
QString rowById(const QString &table, const QString &id);

// The memories that can be cleared, and the confirmation each one asks.
enum class Memory { QuestionBank, QuestionChapter, ElephantBank, ElephantChapter, Snoop };
QString clearConfirmation(Memory memory);
inline constexpr const char *kExitForChanges = "Please exit out of chapter for changes to take effect.";

inline constexpr const char *kNumericValue = "You must enter a numeric value.";
// A count that gives no question (0, a negative number, a fraction below 1) draws no test.
inline constexpr const char *kCountBelowOne =
    "A test needs at least one question.  Please enter a number of 1 or more.";

} // namespace study::sets
