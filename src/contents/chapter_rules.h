#pragma once

#include "data/query.h"

#include <QList>
#include <QPair>
#include <QString>

namespace data {
class Database;
class Premise;
class Transaction;
class RecordSet;
} // namespace data

// The chapter maintenance of the table of contents without widgets: the
// protected chapter names, the statements and the texts it shows. Its renames,
// merges and deletes are the data layer's key changes (data/references.h), which
// move every row that names the chapter's questions; its copy stops at the first
// failed write and says why, so a caller never reports a change that was not stored.
namespace contents {

// The chapters the bank is built around; renaming them is refused.
const QList<QString> &coreChapters();
// True when name equals a core chapter, ignoring letter case as SQLite's UPPER() does.
bool isCoreChapter(const QString &name);

// The questions of a chapter, matched ignoring letter case.
data::Query chapterQuestions(const QString &chapter);
// The Chapters rows of a chapter, matched ignoring letter case.
data::Query chapterRows(const QString &chapter);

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
// True when name is "All" or has a row in Chapters (ignoring letter case, as
// questions are matched): a choice the study window can open.
bool isListedChoice(data::Database &db, const QString &name);

// Copies every question of source into destination (as the bank spells it), each
// as data::references::copyQuestion copies one: after the destination's last, with
// new Calls, unanswered. The questions are read before the first copy, so copying
// a chapter onto itself copies each question once. Writes without committing, in
// the caller's transaction (data::inOneTransaction).
bool copyEveryQuestion(data::Transaction &change, const QString &source, const QString &destination,
                       QString *error);

// What an operation on chapter (as the list names it) is decided on, added to
// premise: its first Chapters row (by ID, with its name as the bank spells it) and
// the IDs of its questions, as read now. The change carrying it writes nothing when
// another program renamed or deleted the row, or gave the chapter other questions
// meanwhile, and says which, then notDone ("the chapter was not deleted"). False, with
// the bank's reason, when the read was refused.
bool readChapterPremise(data::Database &db, const QString &chapter, const QString &notDone,
                        data::Premise *premise, QString *error = nullptr);
// Only the chapter's Chapters row, as readChapterPremise reads it (the questions may
// change: a question filed under it is numbered inside the change).
bool readChapterRowPremise(data::Database &db, const QString &chapter, const QString &notDone,
                           data::Premise *premise, QString *error = nullptr);
// That the bank still lists no chapter named name (a destination to be made, a new
// name): another program's chapter of that name made meanwhile breaks it.
bool readNoChapterPremise(data::Database &db, const QString &name, const QString &notDone,
                          data::Premise *premise, QString *error = nullptr);
// How many questions the chapter of premise part held when it was read.
int premiseQuestionCount(const data::Premise &premise);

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
