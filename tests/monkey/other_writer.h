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

// Another program on the walk's bank, as a sync tool or an editor would be: between
// the student's steps it changes a question's options and key, deletes a question,
// adds one (taking a deleted last ID again), or holds the bank busy through the next
// step. It keeps the bank's own rules (numbers 1..N per chapter, calls unique) and
// remembers every version of a row it saw, so the walk can tell whether the study
// window shows a version that was stored.
namespace monkey {

class OtherWriter
{
public:
    ~OtherWriter();
    bool open(const QString &bankPath);
    void close();

    // Does one thing, chosen by dice(n) (0..n-1); what it did, for the trail.
    QString act(const std::function<int(int)> &dice);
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

private:
    bool exec(const QString &sql, const QVariantList &values = {});
    QStringList rowOf(qint64 id); // question, A-D, answer, chapter; empty when gone
    QList<qint64> ids();
    void seen(qint64 id);

    sqlite3 *m_db = nullptr;
    bool m_holdNext = false;
    bool m_holding = false;
    QHash<qint64, QList<QStringList>> m_versions; // by ID, every version seen
    qint64 m_spellQuestion = -1;                  // the question shown at the last check
    bool m_spellTouched = false;                  // the Spell Check dialog was open while it was shown
};

} // namespace monkey
