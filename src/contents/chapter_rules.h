#pragma once

#include "data/query.h"

#include <QList>
#include <QPair>
#include <QString>

namespace data {
class Database;
class RecordSet;
} // namespace data

// The chapter maintenance of the table of contents without widgets: the
// protected chapter names, the statements, the texts it shows and the row
// walks that write the bank. Every walk stops at the first failed write and
// says why, so a caller never reports a change that was not stored.
namespace contents {

// The chapters the bank is built around; renaming them is refused.
const QList<QString> &coreChapters();
// True when name equals a core chapter, ignoring letter case as SQLite's UPPER() does.
bool isCoreChapter(const QString &name);

// The questions of a chapter, matched ignoring letter case.
data::Query chapterQuestions(const QString &chapter);
// The Chapters rows of a chapter, matched ignoring letter case.
data::Query chapterRows(const QString &chapter);

// The Questions row that copies the current row of questions into chapter
// under number, with the bank-wide number call: the texts travel, the level,
// teach text, media and wrong-answer markers do not. A copy is a question of
// its own, so it never shares the Call by which a resumed test finds its question.
QList<QPair<QString, QString>> copiedQuestion(const data::RecordSet &questions, const QString &chapter,
                                              const QString &number, const QString &call);

// The Chapters rows that hold the same chapter as name to the program:
// matched ignoring letter case and surrounding blanks.
data::Query sameChapterRows(const QString &name);
// The chapter a typed name means, as its Chapters row spells it (trimmed): the
// one rule of every writer that files questions under a name the student typed.
// Matched as sameChapterRows matches. Empty when the bank lists no such chapter,
// and when the read was refused (error, when given, then says why).
QString chapterAsStored(data::Database &db, const QString &typed, QString *error = nullptr);
// Why typed cannot name a new chapter (blank, "All", or a chapter the bank
// holds already), as the notice to show; empty when it can.
QString chapterNameRefusal(data::Database &db, const QString &typed);
// The highest question number of chapter; 0 for a chapter without questions.
int lastNumber(data::Database &db, const QString &chapter);
// The highest bank-wide number (Call); 0 for an empty bank.
int lastCall(data::Database &db);
// True when name is "All" or has a row in Chapters (ignoring letter case, as
// questions are matched): a choice the study window can open.
bool isListedChoice(data::Database &db, const QString &name);

// The row walks write without committing: the caller runs each change in one
// transaction (data::inOneTransaction), so it is stored whole or not at all.
// Deletes every row of set.
bool deleteEveryRow(data::RecordSet &set, QString *error);
// Deletes the first row of set, when it has one.
bool deleteFirstRow(data::RecordSet &set, QString *error);
// Sets Chapter of every row of set.
bool renameEveryRow(data::RecordSet &set, const QString &chapter, QString *error);
// Sets Chapter of the first row of set, when it has one.
bool renameFirstRow(data::RecordSet &set, const QString &chapter, QString *error);
// Files every row of set under chapter, numbered first, first + 1, ... in table order.
bool moveEveryQuestion(data::RecordSet &set, const QString &chapter, int first, QString *error);
// Inserts a copy of every row of questions into chapter, numbered first,
// first + 1, ... within it and firstCall, firstCall + 1, ... within the bank.
// The set is read before the first insert, so copying a chapter onto itself
// copies each question once.
bool copyEveryQuestion(data::Database &db, data::RecordSet &questions, const QString &chapter, int first,
                       int firstCall, QString *error);
// The last test stored in the settings row follows a renamed chapter (an
// empty name: a deleted one).
bool renameLastTestChapter(data::Database &db, const QString &source, const QString &chapter, QString *error);
// The ID of the question Resume Test would land on when the stored last test is
// a test of chapter (the question of its number, else the chapter's first);
// empty for a test of another chapter or of a chapter without questions.
QString lastTestQuestion(data::Database &db, const QString &chapter);
// The stored last test of source becomes a test of destination, standing on the
// number question id holds now (its number kept when id is empty), so Resume
// Test lands on the same question after its chapter was renamed or merged. The
// saved sessions' rows of source follow in the same change (moveSessionRows).
bool moveLastTest(data::Database &db, const QString &source, const QString &destination, const QString &id,
                  QString *error);
// Every saved session's row of source (and of destination, in its spelling now)
// is filed under destination with the number its question holds there now, once
// the questions have moved: a session keeps naming chapters the bank has. Rows of
// a deleted chapter are left as they were saved (the session's snapshot); loading
// a session leaves them out.
bool moveSessionRows(data::Database &db, const QString &source, const QString &destination, QString *error);

// The texts of the maintenance group.
QString deleteQuestion(const QString &chapter);
QString renameQuestion(const QString &source, const QString &destination);
QString existingChapterNotice(const QString &stored);
QString createQuestion(const QString &destination);
QString mergeQuestion(const QString &source, const QString &destination);
QString copyQuestion(const QString &source, const QString &destination);
QString copiedNotice(const QString &source, const QString &destination);
QString mergedNotice(const QString &source, const QString &destination);
QString mergedIntoNewNotice(const QString &source, const QString &destination);
QString copiedIntoNewNotice(const QString &source, const QString &destination);
// Said when the chapter made for a merge or copy received no questions.
QString createdNotice(const QString &destination);
// Said instead of a merge or copy of a chapter without questions.
QString nothingToMergeNotice(const QString &source);
QString nothingToCopyNotice(const QString &source);

inline constexpr const char *kCoreChapterNotice = "Cannot Delete Or Rename A Core Chapter";
inline constexpr const char *kSelectToDelete = "Please select a chapter on the list to delete.";
inline constexpr const char *kSelectToRename = "Please select a chapter on the list to rename.";
inline constexpr const char *kTypeNewName = "Please type your new chapter name in the box.";
inline constexpr const char *kSelectToMerge = "Please select a chapter from the list to move questions from";
inline constexpr const char *kSelectToCopy = "Please select a chapter on the list to copy.";
inline constexpr const char *kTypeDestination = "Please type in your detination chapter.";
inline constexpr const char *kAllIsNoChapterName =
    "All stands for the whole question bank and cannot be the name of a chapter.";
inline constexpr const char *kMergeIntoItself = "A chapter cannot be merged with itself.";

} // namespace contents
