#pragma once

#include "monkey/bank_invariants.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

namespace data {
class Database;
}

// Another program on the walk's bank, as a sync tool, an editor or a second copy
// of this program would be: between the student's steps it changes a question's
// options and key, deletes a question, adds questions (taking a deleted last ID
// again), renames a chapter of the study window's set (alone, or with one of its
// questions corrected in the same change), renumbers the bank as Renumber Database
// does, clears the position marks as a second copy's study window does when it
// opens, deletes a whole chapter, merges one chapter into another and copies one
// as this program's Merge and Copy do, files a few questions under a name without
// a chapter row and renames a chapter onto such a name, or holds the bank busy
// through the next step. It keeps the bank's own rules (numbers 1..N per chapter,
// calls unique) and remembers every version of a row it saw, so the walk can tell
// whether the study window shows a version that was stored.
// It also commits between a decision and its write: on a step the walk's dice arm,
// the data layer's before-change hook lets it do one act() right before the
// program's next change begins (actBeforeChange), after the program read what it
// decided on and before its BEGIN IMMEDIATE reads that again. There it holds
// nothing and reads no window: the study window's set is the one noted before the
// step (noteSet).
namespace monkey {

class OtherWriter
{
public:
    ~OtherWriter();
    // invariants is told the names it files questions under without a chapter row.
    bool open(const QString &bankPath, BankInvariants *invariants = nullptr);
    void close();

    // Does one thing, chosen by dice(n) (0..n-1); what it did, for the trail.
    QString act(const std::function<int(int)> &dice);
    // The chapters of the study window's set and the question it shows now, for an act
    // between a decision and its write.
    void noteSet();
    // One act() from inside the program, right before one of its changes begins: no
    // hold, no window read (a hold chosen changes a question instead); half the time
    // the question shown before the step is changed, deleted or moved.
    QString actBeforeChange(const std::function<int(int)> &dice);
    // What the walk compares after a refused write: the questions (texts, key, chapter,
    // numbers), the chapter rows and the saved sessions, as one text.
    QString bankPrint();
    // What of its own the last act() could not do (a statement SQLite refused, rolled
    // back): the walk's failure, not the program's. Empty when all went through.
    QString failure() const { return m_failure; }
    // A hold chosen by act() is taken for the step that follows: the study window's
    // connection then waits only briefly. False when there is nothing to hold for.
    bool holdForNextStep(data::Database *studyConnection);
    void release();

    // The rule: the question on screen (question, options, key, chapter) is a
    // version of its row that was stored at some time.
    QList<Breach> shownQuestionBreaches();
    // A step opened a context menu, whose spelling suggestions replace words in the
    // fields on screen, locked or not.
    void spellingMayHaveReplaced() { m_spellTouched = true; }
    // Whether column (of the version columns: Question, A-D, Answer, Chapter) of row
    // id held text in a version seen.
    bool wasStored(qint64 id, int column, const QString &text) const;

private:
    bool exec(const QString &sql, const QVariantList &values = {});
    // The statements as one change: begun, run, committed; rolled back and told as
    // the failure when SQLite refuses any of them.
    bool change(const QString &what, const QList<QPair<QString, QVariantList>> &statements);
    // A chapter's questions joining the target's, numbered after its last, the last test
    // following the question it stood on (as Merge does); its chapter row renamed too
    // withRow (as Rename onto a name only questions carry does).
    QList<QPair<QString, QVariantList>> joinStatements(const QString &source, const QString &target,
                                                       bool withRow);
    QStringList column(const QString &sql, const QVariantList &values = {});
    QStringList rowOf(qint64 id); // question, A-D, answer, chapter; empty when gone
    QList<qint64> ids(const QString &chapter = QString());
    void seen(qint64 id);
    QString renameChapter(const std::function<int(int)> &dice, bool correctOne);
    QString moveQuestion(const std::function<int(int)> &dice, qint64 only = -1); // only: this one
    QString swapCalls(const std::function<int(int)> &dice);
    // A chapter with questions: of the study window's set half the time, else of the bank.
    QString someChapter(const std::function<int(int)> &dice, bool ofTheSet);
    // The chapters of the study window's set (as noted, inside a change of the program).
    QStringList setChapters() const;
    QString chapterRow(const QString &chapter); // the chapter row's name as stored; empty when none
    int lastNumber(const QString &chapter);
    int highestCall();
    // The question a last test stored under chapter resumes at, as Resume Test finds it.
    QString lastTestQuestion(const QString &chapter);
    QString addQuestions(const std::function<int(int)> &dice);
    QString deleteChapter(const std::function<int(int)> &dice);
    QString mergeChapter(const std::function<int(int)> &dice);
    QString copyChapter(const std::function<int(int)> &dice);
    QString fileLooseQuestions(const std::function<int(int)> &dice);
    QString renameOntoLoose(const std::function<int(int)> &dice);
    QString newName(const QString &pattern);

    sqlite3 *m_db = nullptr;
    bool m_holdNext = false;
    bool m_holding = false;
    QString m_failure;
    int m_renames = 0;
    BankInvariants *m_invariants = nullptr;
    QHash<qint64, QList<QStringList>> m_versions; // by ID, every version seen
    qint64 m_spellQuestion = -1;                  // the question shown at the last check
    bool m_spellTouched = false;                  // the Spell Check dialog was open while it was shown
    bool m_inChange = false;                      // acting from inside the program's change
    QStringList m_noted;                          // the set's chapters noted before the step
    qint64 m_notedId = -1;                        // the question on screen then
};

} // namespace monkey
