#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace data {

class Database;
class RecordSet;
class Transaction;

// The rows of the bank that name other rows, and every change of the names they
// go by. A question is named by its chapter (a Chapters row, by name, ignoring
// case), its number within the chapter (QNUM) and its number within the bank
// (Call); a saved session's rows and the stored last test name questions so.
//
// Each change of such a key goes through one function below. It changes the key
// and moves, or drops, every referrer of referenceTable() inside the caller's
// open change (it never opens one; an unbegun one writes nothing), so what
// is stored names the question it named before, or is gone with it.
//
// Every function of this header that writes takes the open change first (a
// data::Transaction, which carries what the change was decided on and checked it
// as it began) and ends in QString *error; each joins keyChanges() beside its
// definition, and a test holds the two lists equal.
namespace references {

// How a referrer finds the row it names.
enum class Anchor {
    Key,             // by its own value: a question's chapter is the Chapters row of that name
    SavedQuestion,   // a saved row: the question whose Call it holds (one of its chapter first)
    ResumedRow,      // a session: the row Load resumes at, the first whose Call it holds, else its first
    ResumedQuestion, // the last test: the question Resume Test lands on, the one of its number in its
                     // chapter (of its Call for "All"), else the chapter's first
};

// What the column holds of the row it names.
enum class Takes {
    ChapterName,    // its chapter, as the bank spells it
    QuestionNumber, // its QNUM
    BankNumber,     // its Call
    ResumeNumber,   // its QNUM, its Call when the test was of "All"
};

struct Reference
{
    const char *table;
    const char *column;
    const char *names; // the table of the row it names
    Anchor anchor;
    Takes takes;
};

// Every column of the bank that names another row. When what a referrer names is
// deleted: a question goes with its chapter; a saved row goes with its question (a
// session whose rows all go is gone); a session resumes at the row that followed
// its resume row (else the one before it); the last test stands on the question
// that takes its question's place in the chapter, and is forgotten, figures and
// all, with its chapter. A saved row whose question was gone before a change (deleted
// by another program) keeps what it holds while names change and is dropped when
// numbers are given anew, which could give its numbers to another question.
const std::vector<Reference> &referenceTable();

// The columns of the settings row that keep the last test.
const QStringList &lastTestColumns();

// ---- The key changes ----

// Chapter takes name (as the bank is to spell it): its questions, its first Chapters
// row and every referrer. Questions already filed under name without a chapter row
// are that chapter: they take its spelling and chapter's follow them, numbered after
// their last.
bool renameChapter(Transaction &change, const QString &chapter, const QString &name, QString *error);

// The questions of source join destination (as the bank spells it), numbered after
// its last question in table order; source keeps its Chapters row.
bool mergeChapter(Transaction &change, const QString &source, const QString &destination, QString *error);

// The questions of chapter and its first Chapters row are deleted; their saved rows
// go with them and a last test of chapter is forgotten.
bool deleteChapter(Transaction &change, const QString &chapter, QString *error);

// Call = 1..N over the whole bank in table order.
bool renumberCalls(Transaction &change, QString *error);

// QNUM = 1..N within each chapter of questions: in each, the questions given (in the
// order given) first, then its other questions in table order. IDs no longer stored
// take no number.
bool renumberQuestionNumbers(Transaction &change, const QList<qint64> &questions, QString *error);

// Question id is deleted and its chapter numbered 1..N again in table order.
bool deleteQuestion(Transaction &change, qint64 id, QString *error);

// A saved session's row savedRow is deleted; its session resumes where it did, or
// at the row that followed it.
bool deleteSavedRow(Transaction &change, qint64 savedRow, QString *error);

// What copyQuestion stored.
struct Copied
{
    qint64 id = 0;
    QString number; // QNUM
    QString call;
};

// A copy of a question, made from texts (the columns of copiedColumns(); others are
// left out), filed under chapter (as the bank spells it) after its last question,
// with the Call after the bank's highest. A copy starts as a new question does:
// unanswered (Remember "R"), with no marker, picture, video or teach text.
bool copyQuestion(Transaction &change, const QList<QPair<QString, QString>> &texts, const QString &chapter,
                  Copied *copied, QString *error);

// ---- Reading ----

// The columns a copy takes from the question it copies.
const QStringList &copiedColumns();
// Those columns of the current row of question, trimmed.
QList<QPair<QString, QString>> copiedTexts(const RecordSet &question);

// The IDs of the questions the saved rows name (0 where a row names none), in the
// order of the rows. Empty, with the bank's reason in error, when a read is refused.
QList<qint64> savedQuestions(Database &db, const QList<qint64> &savedRows, QString *whyNot);

// Every rule of the names and numbers that the bank breaks, in words; empty when it
// keeps them all: its pages are sound, each chapter numbered 1..N, no Call held
// twice, every question filed under a listed chapter (or one of looseChapters,
// which another program filed so), one settings row, and every reference of
// referenceTable() resolving, a saved row to the question text it was saved with.
QStringList unresolvedReferences(Database &db, const QStringList &looseChapters = {});

// ---- Who writes a reference ----

// Whether column of table names another row (a column of referenceTable()) or is a key
// such a column names a row by (a question's chapter and numbers, a chapter's name).
bool isReferenceColumn(const char *table, const char *column);

// The writers allowed to change a column that names another row, inside a change of
// the program: each key change below, and the store of the last test. While one runs
// (this object lives), the connections' authorizer lets such a write through; any
// other writer of one is refused with a critical warning, whatever its name or file.
// name must be one of referenceWriters().
class ReferenceWrite
{
public:
    explicit ReferenceWrite(const char *name);
    ~ReferenceWrite();
    ReferenceWrite(const ReferenceWrite &) = delete;
    ReferenceWrite &operator=(const ReferenceWrite &) = delete;
    static bool active();
    // How many writes of a reference the authorizer refused in this process since the
    // last forgetRefused(): every test executable fails when it ends above zero, so a
    // writer outside the registry fails the tests that reach it, even where the
    // refusal itself is swallowed.
    static int refused();
    static void noteRefused();
    static void forgetRefused();
};
// The names ReferenceWrite takes: those of keyChanges() and "storeLastTest".
QStringList referenceWriters();

// ---- The registry of key changes ----

// What a key change is run on when it is run alone: a chapter of the bank and
// another one.
struct Scene
{
    QString chapter;
    QString other;
};

struct KeyChange
{
    QString name; // the function's
    std::function<bool(Transaction &, const Scene &, QString *)> run;
};

// Every key change of this header, each with a way to run it on a bank.
const std::vector<KeyChange> &keyChanges();

} // namespace references
} // namespace data
