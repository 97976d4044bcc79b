#pragma once

#include "study/bank_follow.h"
#include "study/chapter_picks.h"
#include "study/copy_target.h"
#include "study/look_memory.h"
#include "study/road_notices.h"
#include "study/visit_adding.h"
#include "study/visit_answering.h"
#include "study/visit_answers.h"
#include "study/visit_clears.h"
#include "study/visit_copying.h"
#include "study/visit_deleting.h"
#include "study/visit_follow.h"
#include "study/visit_leaving.h"
#include "study/visit_opening.h"
#include "study/visit_renumbering.h"
#include "study/visit_scope.h"
#include "study/visit_sessions.h"
#include "study/visit_set.h"
#include "study/visit_sets.h"
#include "study/visit_shown.h"
#include "study/visit_updating.h"

#include <functional>
#include <optional>

namespace data {
class Database;
struct Query;
class RecordSet;
class Transaction;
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

    // ---- Answering: an option chosen, the Answer buttons, the answer mode ----
    // Whether road finds a question on screen to answer.
    bool hasQuestionFor(AnswerRoad road) const;
    // The question the set stands on as the answers know it: not saved while a new
    // question is typed.
    AnsweredQuestion answeredQuestion() const;
    // Judges letter against the key of the version shown (typedKey, the key field as
    // it reads, while the question is edited: a new question, or an edit that waits)
    // and writes the markers into the set's current row under the premise of the
    // version shown, in one change: the answer counts only once the bank holds it.
    Judging judge(data::Database &db, QChar letter, const QString &typedKey);
    // The Answer button, with or without an option chosen.
    Answers::Pressed answer(bool optionChosen);
    // The copy panel's Answer: storeQuestion (Update) stores the shown question first,
    // as counted (markToStore); then the option chosen, if any, is judged against the
    // key of the row stored, and the press counted. The markers are the window's to
    // write into the shown question (its writer asks before it replaces another
    // program's change).
    PanelAnswered panelAnswer(std::optional<QChar> chosen, const std::function<bool()> &storeQuestion);
    // The counted mark an Update stores into the question's XX: "X" while the panel's
    // Answer stores it, else whether this visit counted it.
    QString markToStore() const;
    // The settings row stores mode; the visit answers by it only once it is stored.
    ModeChosen chooseMode(data::Database &db, AnswerMode mode);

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

    // ---- The roads the inputs run and the notice each tells ----
    RoadNotices &roads() { return m_roads; }
    // ---- What the look before an input replaced under the student ----
    LookMemory &look() { return m_look; }
    const LookMemory &look() const { return m_look; }

    // ---- The opening and the next question shown ----
    // Opens the visit on choice (the table of contents' chapter, or "All"): the counted
    // marks cleared, the chapter list, the visit's chapter and its set, the bank's
    // count and the stored answer mode read, nothing counted yet; the outcome says
    // what the window shows, tells or asks (visit_opening.h). Anything but Begun,
    // Empty or ChapterGone leaves the visit unopened.
    Opening open(data::Database &db, const QString &choice);
    // The first question could not be read at opening: the visit never began, and
    // its window closes unused.
    void openingRefused() { m_unopened = true; }
    bool unopened() const { return m_unopened; }
    // A move read the row the set stands on (rowRead) for the next question shown,
    // which takes it as read until it was shown (rowShown).
    void rowRead() { m_rowReadForShow = true; }
    bool rowReadForShow() const { return m_rowReadForShow; }
    void rowShown() { m_rowReadForShow = false; }

    // ---- The set operations ----
    // A new set is a new test: no position counted, in the visit or in table Mark; the
    // bank's reason in *error when it refused the read or the write.
    MarksCleared clearCountedMarks(data::Database &db, QString *error);
    // "Total Count": the bank's questions, counted now (kept as they were when refused).
    void countBank(data::Database &db);
    // Reads the rows request names (once) and decides what becomes of them
    // (visit_sets.h): rows found become the set, to begin; an empty set ends the
    // visit, falls back or is refused as the request says; a read the bank refused,
    // or typing that waits, keeps the set as it is.
    SetOutcome readSet(data::Database &db, SetRequest request);

    // ---- Clearing the memories ----
    // What a clear of memory (none: the answered markers of the whole bank) is asked
    // on: refused while typing waits (the chapter clears and the markers, which read
    // the set again), the question to confirm, and a chapter clear's premise, its
    // Chapters row and its questions as read now (visit_clears.h).
    ClearAsk askClear(data::Database &db, std::optional<sets::Memory> memory) const;
    // Carries out the clear the student confirmed, in one change under ask's premise:
    // the whole bank's memories and markers whatever it holds then, a chapter's only
    // while it is the chapter asked about. A chapter clear and the markers read the
    // cleared rows again as the set, to begin.
    ClearOutcome clear(data::Database &db, ClearAsk &ask);

    // ---- Saved sessions (visit_sessions.h) ----
    // Save Session: the set's questions as stored now, with the visit's counters,
    // date and time, stored whole as a new numbered session in one change.
    SessionSave saveSession(data::Database &db, const QString &date, const QString &time);
    // The rows the confirm of Load, or of Delete (every session for a null
    // bookmark), asks about, read before it is shown.
    SessionAsk askLoad(data::Database &db, const QString &bookmark) const;
    SessionAsk askDelete(data::Database &db, const QString &bookmark) const;
    // The student said Yes: the session's rows become the set while they read as
    // asked (its counters come with its first question shown).
    SessionLoad loadSession(data::Database &db, SessionAsk &ask);
    // The student said Yes: the rows asked about are deleted while they read as
    // asked; the set studied among them gives way to the visit's chapter.
    SessionDelete deleteSession(data::Database &db, SessionAsk &ask);

    // ---- Leaving and Resume Test ----
    // Stores the visit as the last test (its chapter and the question shown as the bank
    // holds them now, the counters, what asked gives) and clears the counted marks, in
    // one change; nothing is stored when the chapter and the question are gone, or a
    // report's set was not answered since. A bank that refuses writes nothing and
    // leaves the visit as it was (visit_leaving.h).
    Leaving leave(data::Database &db, const LeaveAsked &asked);
    // The stored last test as it reads before the student is asked to resume it.
    ResumeLook lookAtLastTest(data::Database &db) const;
    // Brings the stored last test back: its counters, its chapter (or the whole bank)
    // and its set, standing where it was left. asked (none: the older Resume, which
    // asks about no particular test) is the test the student said Yes to: another one
    // stored meanwhile is refused. Anything else than Resumed leaves the visit as it was.
    Resuming resume(data::Database &db, data::Premise *asked);

    // ---- Adding and deleting questions (visit_adding.h, visit_deleting.h) ----
    // The numbers a new question of chapter gets, as the bank holds it now: after the
    // chapter's highest QNUM and after the bank's highest Call (a delete leaves its
    // Call unused). Numbered from the bank, not from the set: a level filter, a review
    // set, a random test or a search holds only part of the chapter.
    NewNumbers numberNew(data::Database &db, const QString &chapter) const;
    // New: the numbers proposed for the chapter of the question shown (the visit's
    // chapter when none is), then the state "New"; the bank's refusal begins nothing.
    NewBegun beginNew(data::Database &db);
    // Save: typed is filed under the chapter of the bank it names (as the bank spells
    // it), numbered inside the change that stores it under the premise of that
    // chapter's row; stored, the set is the visit's chapter (or the whole bank) read
    // again, standing on the new question. Anything but Saved keeps the question new.
    NewSaved saveNew(data::Database &db, const TypedQuestion &typed);
    // What Delete may ask about now: refused while a new question is typed.
    ShownDeleteAsk askDeleteShown() const;
    // Delete, once the student said Yes: the question as shown (a saved session's row
    // leaves the bank's questions alone) goes, with its chapter numbered 1..N again and
    // every row that names it, in one change; the set is read again at the same place
    // and the counted marks of the later questions move up one.
    ShownDeleted deleteShown(data::Database &db);

    // ---- Update and the writes into the question shown (visit_updating.h) ----
    // Writes request's columns into the question shown: only those the student changed
    // from the version shown, never its place, in one change under that version (and
    // request.also). Another program's change meanwhile is asked about (Changed) and
    // replaced only once the student said so; a row deleted meanwhile turns an edit
    // into a new question (Gone). A whole question's Update then stands the set on the
    // written row, by table and ID, in the visit's chapter read again, or keeps it.
    Updating update(data::Database &db, const UpdateRequest &request);

    // ---- Copy to Chapter (visit_copying.h) ----
    // The copy panel's list, the chapters as the bank holds them now, none chosen; the
    // target is typed until the list names it otherwise.
    CopyList listCopyChapters(data::Database &db, const QString &typed);
    // Row chosen in the list (typed: the target field as it reads): the list read again
    // first when another connection committed since (the choice kept on its Chapters
    // row), then its chapter is the target, its questions counted.
    CopyChoice chooseCopyChapter(data::Database &db, const QString &typed, int row);
    // A copy of the question shown into the chapter texts names, as the bank spells it,
    // numbered inside the change after that chapter's last question and the bank's
    // highest call, unanswered; written under the premise of the chapter's row as read
    // now. The copy target keeps the numbers and the figures counted after it.
    CopyOutcome copyTo(data::Database &db, const CopyTexts &texts);

    // ---- Renumbering (visit_renumbering.h) ----
    // Renumber Question Numbers: the chapters of the set's questions numbered 1..N (the
    // set's own first, in set order; a saved session's rows follow their questions),
    // under the premise of those questions and their chapters as read now; then the
    // visit's chapter (the whole bank on "All") read again as the set.
    Renumbering renumberQuestions(data::Database &db);
    // Renumber Database: the whole bank's calls numbered 1..N in table order as it is
    // stored when the change runs; then the whole bank read again as the set.
    Renumbering renumberBank(data::Database &db);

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
    // ---- The roads and the look ----
    RoadNotices m_roads;
    LookMemory m_look;
    bool m_unopened = false;
    bool m_rowReadForShow = false;
    // The Update of the copy panel's Answer stores its question as counted.
    bool m_storeAsCounted = false;

    // The set stands on the question on screen, so a write of its row lands there.
    bool standsOnShown() const;
    // The saved session the set was read from has no row in table Clone any more.
    bool sessionDeleted(data::Database &db) const;
    FollowOutcome studyOnFromBank(data::Database &db, const data::RecordSet &session);
    // The set is saved session bookmark (any saved session, when null).
    bool studiesSession(const QString &bookmark) const;

    // Leaving: where the shown question stands in the bank now, and the store of the
    // last test inside change (false, the reason in out->error, when refused).
    bool readShownPlace(data::Database &db, ShownPlace *place, QString *error) const;
    bool storeLastTest(data::Transaction &change, const LeaveAsked &asked, Leaving *out);

    // Copying: the panel's list read again when another connection committed since
    // (chosen kept on its row).
    CopyList followCopyList(data::Database &db, int chosen);
    // Renumbering: the set read again once the numbers are stored.
    void readRenumberedSet(data::Database &db, const data::Query &statement, Renumbering *out);
};

} // namespace study
