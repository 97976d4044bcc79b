#pragma once

#include "data/record_set.h"
#include "study/set_rules.h"

#include <QString>

#include <functional>
#include <variant>

// The visit's set operations as values: what the student (or another window) asks
// the visit to study next, and what the visit decided of it. Visit::readSet reads
// the rows and decides; the window only shows the outcome.

namespace study {

// ---- The requests ----
// A review set from the study window's menu: of the visit's chapter, or of the whole bank.
struct ReviewSet
{
    sets::Review kind = sets::Review::QuestionMemory;
    bool wholeBank = false;
};
// A review set of the table of contents' choice (its buttons): "All" there means the
// whole bank, any other choice the visit's chapter. Found empty on a window that
// holds nothing yet, it leaves without storing; the Elephant falls back to the full set.
struct ReviewOfChoice
{
    sets::Review kind = sets::Review::QuestionMemory;
    QString choice; // the table of contents' chapter
};
// The visit's chapter, one level only.
struct LevelSet
{
    int level = 1;
};
// The visit's chapter again: both levels, in table order, or shuffled.
struct ChapterAgain
{
    enum class Order { BothLevels, Table, Shuffled };
    Order order = Order::BothLevels;
};
// A random test of the visit's chapter (in "All": of the whole bank) or of the whole
// bank, the count as typed.
struct RandomTest
{
    bool wholeBank = false;
    QString count;
};
// The multi-chapter builder's test over its chosen chapters, the count as typed.
struct MultiChapterTest
{
    QString count;
};
// The questions whose text holds what was typed; none found: the visit's chapter.
struct SearchSet
{
    QString text;
};
// The question picked in the table of contents, looked for from the set's position on.
struct FindQuestion
{
    QString question;
};
// A report's rows, read by the report: the set when there are any and typing waits for nothing.
struct ReportRows
{
    data::RecordSet rows;
};

// The chapter box's choice (as the student left it, or under the visit's chapter's new
// name): the chapter's set, or the whole bank's on "All"; a text that names no chapter
// is no choice. What the visit counted is kept as the last test first, as Exit keeps it
// (storeLastTest, false with the bank's reason when it was not stored).
struct ChapterChoice
{
    QString chapter;
    std::function<bool(QString *error)> storeLastTest;
};

using SetRequest = std::variant<ReviewSet, ReviewOfChoice, LevelSet, ChapterAgain, RandomTest,
                                MultiChapterTest, SearchSet, FindQuestion, ReportRows, ChapterChoice>;

// The study window's operations that are not set reads, as the other windows ask them.
enum class Request {
    Resume,             // the stored last test brought back
    ResultsReport,      // the printed test results
    WrongAnswersReport, // the printed wrong answers
    Leave,              // the visit left as Exit leaves it
};

// ---- The outcome ----
// What the visit decided of a request, for the window to show and tell, in this
// order: notice, refusal (or the bank's refusal), then what comes next.
struct SetOutcome
{
    enum class Next {
        Keep,          // the set stays as it is
        Begin,         // the set holds the new rows: they begin (at row), nothing counted yet
        Stand,         // the set stays and is shown at row (the question looked for)
        LeaveStoring,  // the set came up empty: the visit ends as Exit ends it (emptyNotice)
        LeaveUnstored, // the set came up empty on a window that holds nothing yet: back
                       // to the table of contents without storing it
    };
    Next next = Next::Keep;
    int row = 0;
    // Told first, by itself: a review set of the table of contents' choice found empty,
    // the Elephant's fall back, a count or chosen chapters refused.
    QString notice;
    // Why nothing changed, told after the notice the look before the input held: typing
    // waits, or the visit's chapter holds no questions now.
    QString refusal;
    // LeaveStoring: why the visit ends, told after the held notice.
    QString emptyNotice;
    // The bank refused a read (told as busy, never as empty): what was not read and why.
    QString unread;
    QString reason;
    bool refusedByBank() const { return !unread.isEmpty(); }
    // The bank refused a write the request needed first (the last test of the chapter
    // box's choice): what was not stored, and why in reason; nothing changed.
    QString notStored;
    // The visit's chapter changed (a random test of the whole bank studies "All").
    bool scopeChanged = false;
    // The table of contents is shown again (the Elephant's fall back).
    bool showContents = false;
    // The builder's chapters were named as the bank names them now.
    bool picksFollowed = false;
    // The builder's count was refused; emptied when nothing numeric was typed.
    bool countRefused = false;
    bool countEmptied = false;
};

} // namespace study
