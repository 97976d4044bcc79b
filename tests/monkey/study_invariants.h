#pragma once

#include "monkey/bank_invariants.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class frmMain;

// The rules the study window keeps whatever the student does, checked after
// every step of the random-action test.
namespace monkey {

// What a step is judged against: the study window's counters and whether it
// showed a question before the step.
struct StudyState
{
    int counted = 0; // right + wrong + answered
    bool shown = false;
};
StudyState studyState();

// The position lies within a non-empty set ("position"); a shown window whose
// typing is not stored offers a way on: Exit, or the button that stores the
// typing ("way out"); one with nothing typed offers a move or Exit ("way on");
// an answer is counted only where a question was on screen ("count").
QList<Breach> studyWindowBreaches(const StudyState &before);

// The answered-questions counter (txtCount1, stored as Count) rises at most once
// per question of a set: an answer the Answer button counted is not counted again
// while the same set stands, whatever another copy does to the marks ("counted
// twice"). The set begins anew, and its questions uncounted, when the window
// opens, its counters are set (a resume, a chapter chosen), its rows change other
// than by questions left out, or it holds no counted mark any more (the program
// cleared them for a new set). The copy panel's Answer counts every press and is
// no such answer.
class CountWatch
{
public:
    void before();
    QList<Breach> after(bool panelAnswered);

private:
    void beginAnew(const frmMain *w);

    QPointer<const frmMain> m_window;
    QStringList m_set;       // table, then the IDs in set order
    QSet<QString> m_counted; // the questions (table/ID) counted since the set began
    int m_count = 0;         // txtCount1 before the step
    QString m_shown;         // the question (table/ID) on screen before the step
    int m_setsBegun = 0;     // the window's sets begun when this one began
};

// Over a whole visit of the study window (from its opening, from the moment its
// counters were set: a resume, a chapter chosen, or from the moment it began a new
// set, whose questions count anew while the counters go on: a report's set, a
// review set, a level filter), txtCount1 rises by no more than the distinct
// questions (by table and ID) answered in it ("visit count"), however the set was
// read again meanwhile (renumbered, followed, questions left out). And
// the set is never emptied while the bank still holds questions it held before
// the step ("empty set"): a set falls empty only when its questions are gone, or
// when the student chose or typed in the chapter box a name no question carries, or
// asked for a random test of no questions.
class VisitWatch
{
public:
    void before();
    // studyInput: the step's input went to the study window, the one place an answer is given;
    // deleted: the student confirmed the delete of a question in the step.
    QList<Breach> after(data::Database &bank, bool panelAnswered, bool studyInput, bool deleted);

private:
    QPointer<const frmMain> m_window;
    int m_base = 0;           // txtCount1 when the visit began
    QSet<QString> m_answered; // the questions counted since
    int m_count = 0;          // txtCount1 before the step
    QString m_shown;          // the question (table/ID) on screen before the step
    QStringList m_setIds;     // the IDs of a set read from Questions before the step
    QString m_chapter;        // the visit's chapter (txtK) before the step
    int m_setsBegun = 0;      // the sets the window had begun before the step
    QString m_boxText;        // the chapter box's last text the student gave in the step
    QMetaObject::Connection m_boxWatch;
    bool m_drawOfNone = false; // the count prompt was shown asking for no questions
};

} // namespace monkey
