#pragma once

#include "study/bank_follow.h"
#include "study/chapter_picks.h"
#include "study/copy_target.h"
#include "study/visit_answers.h"
#include "study/visit_follow.h"
#include "study/visit_scope.h"
#include "study/visit_set.h"
#include "study/visit_sets.h"
#include "study/visit_shown.h"

namespace data {
class Database;
class RecordSet;
} // namespace data

// One visit of the study window, without a widget: the state its decisions read
// and the operations that change it. The window shows it and turns the student's
// inputs into its operations; its controls hold no state of their own.

namespace study {

class Visit
{
public:
    // ---- The answers: counters, score, answer mode, the questions counted ----
    Answers &answers() { return m_answers; }
    const Answers &answers() const { return m_answers; }

    // ---- The visit's scope: its chapter, the session it studies, where it resumes ----
    VisitScope &scope() { return m_scope; }
    const VisitScope &scope() const { return m_scope; }

    // ---- The shown question and its edit state ----
    ShownQuestion &shown() { return m_shown; }
    const ShownQuestion &shown() const { return m_shown; }

    // ---- The set, its position and its marks ----
    VisitSet &set() { return m_set; }
    const VisitSet &set() const { return m_set; }
    // ---- The multi-chapter builder's chapters and the copy panel's target ----
    ChapterPicks &picks() { return m_picks; }
    const ChapterPicks &picks() const { return m_picks; }
    CopyTarget &copyTarget() { return m_copyTarget; }
    const CopyTarget &copyTarget() const { return m_copyTarget; }

    // ---- Following the bank ----
    // The set read again by ID (only the questions the bank's change log names when it
    // can say which) after another connection committed, or after this program's own
    // chapter change (asked.own); asked gives what only the window knows, the place
    // fields as they read now. The visit's chapter, its set, where it stands, the
    // shown version and the counted marks follow here; the outcome says what the
    // window shows and tells (bank_follow.h). A saved session studied that another
    // program deleted is studied on from the bank.
    FollowOutcome followBank(data::Database &db, const FollowAsked &asked);
    // What the window does once the set was read again, as verdict says and facts
    // tell (visit_follow.h): the same for another program's change and this
    // program's own chapter changes.
    FollowPlan apply(const FollowVerdict &verdict, const FollowFacts &facts) const;

    // ---- The set operations ----
    // Reads the rows request names (once) and decides what becomes of them
    // (visit_sets.h): rows found become the set, to begin; an empty set ends the
    // visit, falls back or is refused as the request says; a read the bank refused,
    // or typing that waits, keeps the set as it is.
    SetOutcome readSet(data::Database &db, SetRequest request);

private:
    // ---- The answers ----
    Answers m_answers;

    // ---- The scope ----
    VisitScope m_scope;

    // ---- The shown question ----
    ShownQuestion m_shown;

    // ---- The set ----
    VisitSet m_set;
    // ---- The builder and the copy panel ----
    ChapterPicks m_picks;
    CopyTarget m_copyTarget;

    // The saved session the set was read from has no row in table Clone any more.
    bool sessionDeleted(data::Database &db) const;
    FollowOutcome studyOnFromBank(data::Database &db, const data::RecordSet &session);
};

} // namespace study
