// What the study window does after the set was read again, from the verdict on the
// rows and what the window shows: one table of what another program's change and this
// program's own chapter changes do to the notice, the set, the typing that waits,
// where the set stands and which fields are written; then the rules every plan keeps.

#include "study/visit.h"
#include "support/core_test_main.h"

#include <functional>
#include <numeric>

using study::FollowFacts;
using study::FollowPlan;
using study::FollowVerdict;
using study::OwnChange;
using study::Typing;
using Chapter = FollowVerdict::Chapter;
using Shown = FollowVerdict::Shown;
using Fate = FollowVerdict::TypingFate;

namespace {

// The visit studies chapter T1 (row 10), a set of three questions read again, standing
// on the second: T1 question 2, call number 12, shown as the fields show it.
struct Scene
{
    FollowVerdict verdict;
    FollowFacts facts;
};

// Builds the baseline scene every case starts from: row 1 (the second question) of a three-row
// set, with the screen, the version shown then and the stored version now all agreeing. Each
// case's change edits a copy of this.
Scene visitOfT1()
{
    Scene s;
    s.verdict.chapter = Chapter::Same;
    s.verdict.visit = {10, QStringLiteral("T1")};
    s.verdict.shown = Shown::Same;
    s.verdict.at = 1;
    s.facts.setReadAgain = true;
    s.facts.setSize = 3;
    // onScreen, shownThen and shownNow start as the same chapter, QNUM and Call triple. Cases
    // express a move or retyping by changing only shownNow or onScreen.
    s.facts.onScreen = s.facts.shownThen = s.facts.shownNow = {"T1", "2", "12"};
    // Five values, X, three empties and R. These are the values in the marker run that describe
    // collapses to "markers" in the expected plans.
    s.facts.markersNow = QStringList{"X", "", "", "", "R"};
    return s;
}

// The visit's chapter T1 renamed T1b (by another program, or own).
void renamed(Scene &s, OwnChange own = OwnChange::None)
{
    // The chapter keeps its row 10 and only its name changes. Because the shown question's chapter
    // text is no longer what was shown, it counts as Moved.
    s.verdict.chapter = Chapter::Renamed;
    s.verdict.visit = {10, QStringLiteral("T1b")};
    s.verdict.shown = Shown::Moved;
    s.facts.shownNow.chapter = QStringLiteral("T1b");
    // With OwnChange::None the rename is left as another program's. Only an own change records its
    // kind and the chapter it came from.
    if (own != OwnChange::None) {
        s.facts.own = own;
        s.facts.ownSource = QStringLiteral("T1");
    }
}

// T1 merged into T2 (row 20), its questions numbered after T2's.
void mergedIntoT2(Scene &s, OwnChange own = OwnChange::None)
{
    // The visit now points at T2's row 20. The shown question keeps its Call 12 but gets QNUM 9,
    // after T2's own questions.
    s.verdict.chapter = Chapter::Renamed;
    s.verdict.visit = {20, QStringLiteral("T2")};
    s.verdict.shown = Shown::Moved;
    s.facts.shownNow = {"T2", "9", "12"};
    if (own != OwnChange::None) {
        s.facts.own = own;
        s.facts.ownSource = QStringLiteral("T1");
    }
}

// Rows of the set gone, the first of them (as the set held it) T1 question qnum.
void gone(Scene &s, std::vector<int> rows, const char *qnum = "1")
{
    // rows are positions in the set as it was read. firstGone is the first deleted question's
    // chapter, QNUM and Call. Its QNUM is what the notice names, e.g. "Question 2 of chapter T1".
    s.verdict.gone = std::move(rows);
    s.verdict.goneChapter = QStringLiteral("T1");
    s.facts.firstGone = {"T1", qnum, "11"};
}

void storedEdit(Scene &s)
{
    s.facts.typing = Typing::StoredEdit;
    // Must run after the case has set shown, because the fate depends on it: a stored edit whose
    // question went becomes a new question, and any other stays. The cases therefore call
    // storedEdit last.
    s.verdict.typing = s.verdict.shown == Shown::Gone ? Fate::BecomesNew : Fate::Stays;
}

// A new question typed under the shown question's chapter, numbered after it.
void newQuestion(Scene &s)
{
    // The screen now holds the new question (T1, 4, 31), not the shown one. Its fate is Stays
    // whatever happened to the shown question.
    s.facts.typing = Typing::NewQuestion;
    s.facts.newQuestionBegun = true;
    s.facts.onScreen = {"T1", "4", "31"};
    s.verdict.typing = Fate::Stays;
}

// One line for a plan: what it does, in the order the window does it.
QString describe(const FollowPlan &plan)
{
    QStringList parts;
    // A visit chapter with an empty name is how a deleted visit chapter reaches the plan. No visit
    // chapter at all (the whole bank studied) prints nothing.
    if (plan.visitChapter && plan.visitChapter->name.isEmpty())
        parts << QStringLiteral("visit none");
    else if (plan.visitChapter)
        parts << QStringLiteral("visit %1(%2)").arg(plan.visitChapter->name).arg(plan.visitChapter->id);
    // typingChapter may be present but empty, which prints as "typing chapter " with a trailing
    // space, as one expected plan spells it.
    if (plan.typingChapter)
        parts << QStringLiteral("typing chapter ") + *plan.typingChapter;
    parts << (plan.set == FollowPlan::Set::Unread     ? QStringLiteral("unread")
              : plan.set == FollowPlan::Set::Replaced ? QStringLiteral("replaced")
                                                      : QStringLiteral("kept"));
    if (plan.endsVisit)
        parts << QStringLiteral("ends");
    if (plan.typing == Fate::Stays)
        parts << QStringLiteral("typing stays");
    if (plan.typing == Fate::BecomesNew)
        parts << QStringLiteral("typing becomes new");
    if (plan.chapterFieldOpens)
        parts << QStringLiteral("chapter field opens");
    // The row, or standing on the typed-over question, is printed only while the set was read
    // again and the visit goes on.
    if (plan.set != FollowPlan::Set::Unread && !plan.endsVisit)
        parts << (plan.standsOnTypedOver ? QStringLiteral("on typed over")
                                         : QStringLiteral("row %1").arg(plan.row));
    if (plan.show == FollowPlan::Show::AsStored)
        parts << QStringLiteral("as stored");
    QStringList fields;
    for (const study::FieldText &f : plan.fields)
        fields << f.field + '=' + f.text;
    // Only this exact run of the five marker fields, in this order, collapses to "markers". A plan
    // writing them differently shows them spelled out and fails the comparison.
    const QString markers = QStringLiteral("txtX=X txtElephant= txtE= txtSnoop= txtRemember=R");
    if (!fields.isEmpty())
        parts << fields.join(' ').replace(markers, QStringLiteral("markers"));
    if (plan.shownFollows)
        parts << QStringLiteral("shown follows");
    return parts.join(QStringLiteral("; "));
}

struct Case
{
    // name doubles as the data row's name in plan_data.
    const char *name;
    std::function<void(Scene &)> change;
    // plan is the expected describe line. notice is the expected notice, empty when nothing is to
    // be told.
    const char *plan;
    const char *notice = "";
};

const Case kCases[] = {
    // Without typing the question shown follows the bank: its place and markers anew,
    // shown as stored when what the student sees of it changed or it went.
    {"nothing changed", [](Scene &) {},
     "visit T1(10); replaced; row 1; txtChapter=T1 txtQNUM=2 txtCall=12 markers; shown follows"},
    {"the visit's chapter renamed by another program", [](Scene &s) { renamed(s); },
     "visit T1b(10); replaced; row 1; txtChapter=T1b txtQNUM=2 txtCall=12 markers; shown follows"},
    {"the visit's chapter renamed here", [](Scene &s) { renamed(s, OwnChange::Renamed); },
     "visit T1b(10); replaced; row 1; txtChapter=T1b txtQNUM=2 txtCall=12 markers; shown follows"},
    {"the visit's chapter merged here", [](Scene &s) { mergedIntoT2(s, OwnChange::Merged); },
     "visit T2(20); replaced; row 1; txtChapter=T2 txtQNUM=9 txtCall=12 markers; shown follows"},
    {"the shown question changed by another program", [](Scene &s) { s.verdict.shown = Shown::Changed; },
     "visit T1(10); replaced; row 1; as stored"},
    {"the shown question deleted",
     [](Scene &s) {
         // The deleted row is the one stood on, so its QNUM "2" is passed to gone and named in the
         // notice.
         s.verdict.shown = Shown::Gone;
         gone(s, {1}, "2");
     },
     "visit T1(10); replaced; row 1; as stored",
     "Question 2 of chapter T1 was deleted by another program; it is left out of this set."},
    {"the shown question and the one before it deleted, standing on the follower",
     [](Scene &s) {
         s.verdict.shown = Shown::Gone;
         // Rows 0 and 1 were deleted while row 1 was shown. The old row 2, the follower, is now
         // row 0, so the plan stands there.
         s.verdict.at = 0;
         gone(s, {0, 1});
     },
     "visit T1(10); replaced; row 0; as stored",
     "Question 1 of chapter T1 and 1 more question were deleted by another program; they are left out of "
     "this "
     "set."},
    {"the shown last question deleted with two before it, the set of five",
     [](Scene &s) {
         // Set of five standing on row 4. With rows 2 to 4 deleted, rows 0 and 1 remain, so the
         // expected plan stands on row 1, the last left. The notice counts the first plus 2 more.
         s.facts.setSize = 5;
         s.verdict.shown = Shown::Gone;
         s.verdict.at = 4;
         gone(s, {2, 3, 4}, "3");
     },
     "visit T1(10); replaced; row 1; as stored",
     "Question 3 of chapter T1 and 2 more questions were deleted by another program; they are left out of "
     "this set."},
    {"a question before the shown one deleted",
     [](Scene &s) {
         // Only row 0 went, so the shown question itself is intact but now sits at row 0. Its
         // fields are still written and it follows.
         s.verdict.at = 0;
         gone(s, {0});
     },
     "visit T1(10); replaced; row 0; txtChapter=T1 txtQNUM=2 txtCall=12 markers; shown follows",
     "Question 1 of chapter T1 was deleted by another program; it is left out of this set."},
    {"the visit's chapter deleted by another program",
     [](Scene &s) {
         // at -1 and all three rows gone. The plan ends the visit, and the notice counts the
         // chapter's questions (3).
         s.verdict.chapter = Chapter::Gone;
         s.verdict.visit = {};
         s.verdict.shown = Shown::Gone;
         s.verdict.at = -1;
         gone(s, {0, 1, 2});
     },
     "visit none; replaced; ends", "Chapter T1 was deleted: its questions are left out of this set (3)."},
    {"the whole bank studied, chapter T2 deleted here",
     [](Scene &s) {
         // Chapter::None is the whole-bank visit, so describe prints no visit. The notice names T2
         // as ownSource spells it, not firstGone's "t2".
         s.verdict.chapter = Chapter::None;
         s.facts.own = OwnChange::Deleted;
         s.facts.ownSource = QStringLiteral("T2");
         s.verdict.at = 1;
         gone(s, {2});
         s.facts.firstGone.chapter = QStringLiteral("t2");
     },
     "replaced; row 1; txtChapter=T1 txtQNUM=2 txtCall=12 markers; shown follows",
     "Chapter T2 was deleted: its questions are left out of this set (1)."},
    // This program's rename of another chapter names no deleted chapter when another
    // program deleted the visit's at the same time.
    {"chapter T2 renamed here while another program deleted the visit's",
     [](Scene &s) {
         // The own change is to T2, yet the visit's chapter T1 went by another program's hand.
         // With four rows and three gone, one is left at row 0, and the notice names T1 from
         // goneChapter.
         s.facts.own = OwnChange::Renamed;
         s.facts.ownSource = QStringLiteral("T2");
         s.verdict.chapter = Chapter::Gone;
         s.verdict.visit = {};
         s.verdict.shown = Shown::Gone;
         s.verdict.at = 0;
         s.facts.setSize = 4;
         gone(s, {0, 1, 2});
     },
     "visit none; replaced; row 0; as stored",
     "Chapter T1 was deleted: its questions are left out of this set (3)."},
    {"the set was not read again", [](Scene &s) { s.facts.setReadAgain = false; }, "visit T1(10); unread"},
    {"the whole bank studied, not read again",
     [](Scene &s) {
         // An unread set is printed as "unread" alone: no row and no fields.
         s.facts.setReadAgain = false;
         s.verdict.chapter = Chapter::None;
     },
     "unread"},
    {"the row to stand on beyond the set", [](Scene &s) { s.verdict.at = 7; },
     "visit T1(10); replaced; row 2; txtChapter=T1 txtQNUM=2 txtCall=12 markers; shown follows"},

    // An edit that waits keeps the version it was begun on while another program
    // changed the question: Update meets that change and asks.
    {"an edit waits, another program renamed its chapter",
     [](Scene &s) {
         // Another program's rename meets a waiting edit. The set is kept, and the window stands
         // on the typed-over question rather than writing fields.
         renamed(s);
         storedEdit(s);
     },
     "visit T1b(10); kept; typing stays; on typed over"},
    {"an edit waits, another program changed another question", [](Scene &s) { storedEdit(s); },
     "visit T1(10); kept; typing stays; on typed over"},
    // This program's own rename or merge asks nothing: the edit's place follows it.
    {"an edit waits, its chapter renamed here",
     [](Scene &s) {
         // An own rename with a waiting edit replaces the set. Only the place fields are written,
         // not the markers, so the typing is not shown over.
         renamed(s, OwnChange::Renamed);
         storedEdit(s);
     },
     "visit T1b(10); replaced; typing stays; on typed over; txtChapter=T1b txtQNUM=2 txtCall=12; shown "
     "follows"},
    {"an edit waits, its chapter merged here",
     [](Scene &s) {
         mergedIntoT2(s, OwnChange::Merged);
         storedEdit(s);
     },
     "visit T2(20); replaced; typing stays; on typed over; txtChapter=T2 txtQNUM=9 txtCall=12; shown "
     "follows"},
    {"an edit waits, its chapter renamed here, its number no longer as shown",
     [](Scene &s) {
         renamed(s, OwnChange::Renamed);
         storedEdit(s);
         // The typed QNUM 5 differs from the stored 2, so the plan leaves txtQNUM out and writes
         // only Chapter and Call.
         s.facts.onScreen.qnum = QStringLiteral("5");
     },
     "visit T1b(10); replaced; typing stays; on typed over; txtChapter=T1b txtCall=12; shown follows"},
    {"an edit waits, its chapter renamed here while another program changed its text",
     [](Scene &s) {
         renamed(s, OwnChange::Renamed);
         // Another program's change to the text outweighs the own rename, so the set is kept.
         s.verdict.shown = Shown::Changed;
         storedEdit(s);
     },
     "visit T1b(10); kept; typing stays; on typed over"},
    // A move this program did not make is asked about, whatever this program changed.
    {"an edit waits, another program renumbered it, chapter T2 renamed here",
     [](Scene &s) {
         // The own rename is of T2, but the shown question moved to QNUM 6 by another program's
         // hand. That move is not this program's, so the set is kept.
         s.facts.own = OwnChange::Renamed;
         s.facts.ownSource = QStringLiteral("T2");
         s.verdict.shown = Shown::Moved;
         s.facts.shownNow.qnum = QStringLiteral("6");
         storedEdit(s);
     },
     "visit T1(10); kept; typing stays; on typed over"},
    {"an edit waits, chapter T2 renamed here",
     [](Scene &s) {
         // An own change to another chapter, with the shown question unchanged, replaces the set
         // as in the nothing-changed case, minus the markers.
         s.facts.own = OwnChange::Renamed;
         s.facts.ownSource = QStringLiteral("T2");
         storedEdit(s);
     },
     "visit T1(10); replaced; typing stays; on typed over; txtChapter=T1 txtQNUM=2 txtCall=12; shown "
     "follows"},
    {"an edit waits, another program deleted its question",
     [](Scene &s) {
         // The waiting edit's question went, so the typing becomes new. The plan stands on row 1
         // and writes no fields.
         s.verdict.shown = Shown::Gone;
         gone(s, {1}, "2");
         storedEdit(s);
     },
     "visit T1(10); replaced; typing becomes new; row 1",
     "Question 2 of chapter T1 was deleted by another program; it is left out of this set."},
    {"an edit waits, its question's chapter T2 deleted here, the whole bank studied",
     [](Scene &s) {
         s.verdict.chapter = Chapter::None;
         s.facts.own = OwnChange::Deleted;
         s.facts.ownSource = QStringLiteral("T2");
         s.verdict.shown = Shown::Gone;
         // chapterFieldOpens is set on the verdict. The expected plan carries it through as
         // "chapter field opens".
         s.verdict.chapterFieldOpens = true;
         gone(s, {1});
         storedEdit(s);
     },
     "replaced; typing becomes new; chapter field opens; row 1",
     "Chapter T2 was deleted: its questions are left out of this set (1)."},
    {"an edit waits, the visit's chapter deleted here",
     [](Scene &s) {
         s.verdict.chapter = Chapter::Gone;
         s.verdict.visit = {};
         s.facts.own = OwnChange::Deleted;
         s.facts.ownSource = QStringLiteral("T1");
         s.verdict.shown = Shown::Gone;
         s.verdict.at = -1;
         s.verdict.chapterFieldOpens = true;
         gone(s, {0, 1, 2});
         storedEdit(s);
     },
     "visit none; replaced; ends; typing becomes new; chapter field opens",
     "Chapter T1 was deleted: its questions are left out of this set (3)."},

    // A new question's fields are its own: only the verdict's Chapter field follows.
    {"a new question typed, the visit's chapter renamed here",
     [](Scene &s) {
         // typingChapterNow is what feeds the plan's "typing chapter". The new question's other
         // fields are never written.
         renamed(s, OwnChange::Renamed);
         newQuestion(s);
         s.verdict.typingChapterNow = QStringLiteral("T1b");
     },
     "visit T1b(10); typing chapter T1b; replaced; typing stays; on typed over"},
    {"a new question typed, the whole bank studied, its chapter merged here",
     [](Scene &s) {
         mergedIntoT2(s, OwnChange::Merged);
         // With the whole bank studied after the merge, no visit chapter is printed, only the
         // typing chapter T2.
         s.verdict.chapter = Chapter::None;
         newQuestion(s);
         s.verdict.typingChapterNow = QStringLiteral("T2");
     },
     "typing chapter T2; replaced; typing stays; on typed over"},
    {"a new question typed, the whole bank studied, its chapter merged by another program",
     [](Scene &s) {
         // Another program's merge with no typingChapterNow leaves the set kept and no typing
         // chapter.
         mergedIntoT2(s);
         s.verdict.chapter = Chapter::None;
         newQuestion(s);
     },
     "kept; typing stays; on typed over"},
    {"a new question typed, its chapter deleted by another program",
     [](Scene &s) {
         newQuestion(s);
         s.verdict.chapterFieldOpens = true;
     },
     "visit T1(10); kept; typing stays; chapter field opens; on typed over"},
    {"a new question typed, the visit's chapter and set deleted by another program",
     [](Scene &s) {
         s.verdict.chapter = Chapter::Gone;
         s.verdict.visit = {};
         s.verdict.shown = Shown::Gone;
         // An empty typingChapterNow gives "typing chapter " with no name. Though newQuestion sets
         // Stays, the visit ends and the expected fate is "becomes new".
         s.verdict.typingChapterNow = QString();
         s.verdict.chapterFieldOpens = true;
         gone(s, {0, 1, 2});
         newQuestion(s);
     },
     "visit none; typing chapter ; kept; ends; typing becomes new; chapter field opens",
     "Chapter T1 was deleted: its questions are left out of this set (3)."},
    {"a new question begun, nothing typed, the visit's chapter renamed",
     [](Scene &s) {
         renamed(s);
         // Begun but typing None, so there is no typing fate. The set is replaced with no fields
         // written, and the shown question follows.
         s.facts.newQuestionBegun = true;
         s.facts.onScreen = {"T1", "4", "31"};
         s.verdict.typingChapterNow = QStringLiteral("T1b");
     },
     "visit T1b(10); typing chapter T1b; replaced; row 1; shown follows"},
};

// Returns a fresh baseline with the case's change applied, so no case sees another's edits.
Scene scene(const Case &c)
{
    Scene s = visitOfT1();
    c.change(s);
    return s;
}

} // namespace

class TestVisitFollow : public QObject
{
    Q_OBJECT

private slots:
    void plan_data()
    {
        // Each row carries only the index into kCases. Its name is the case name.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }
    void plan()
    {
        QFETCH(int, index);
        const Scene s = scene(kCases[index]);
        // A default-constructed Visit turns the verdict and facts into a plan. Both the describe
        // line and the notice must match.
        const FollowPlan plan = study::Visit().apply(s.verdict, s.facts);
        QCOMPARE(describe(plan), QString::fromUtf8(kCases[index].plan));
        QCOMPARE(plan.notice, QString::fromUtf8(kCases[index].notice));
    }

    // Whatever changed and whoever changed it: typing is never shown over nor lost,
    // a new question's fields are its own, nothing is told but what left the set, and
    // without typing this program's change is shown as another program's is.
    void everyPlanKeepsTheRules()
    {
        const Shown shownKinds[] = {Shown::NotStored, Shown::Same, Shown::Moved, Shown::Changed, Shown::Gone};
        const Typing typings[] = {Typing::None, Typing::StoredEdit, Typing::NewQuestion};
        const OwnChange owns[] = {OwnChange::None, OwnChange::Renamed, OwnChange::Merged, OwnChange::Deleted};
        // Counts the combinations actually run, checked against the expected total at the end.
        int plans = 0;
        for (Shown shown : shownKinds)
            for (Typing typing : typings)
                for (bool begun : {false, true})
                    for (OwnChange own : owns)
                        for (int goneRows : {0, 1, 3}) {
                            // Skips mismatched combinations: a stored edit is never begun as new,
                            // and a new question always is. Typing None runs both begun values,
                            // giving four typing/begun pairs.
                            if (typing != Typing::None && begun != (typing == Typing::NewQuestion))
                                continue;
                            Scene s = visitOfT1();
                            s.verdict.shown = shown;
                            s.facts.typing = typing;
                            s.facts.newQuestionBegun = begun;
                            // The same fate rule as storedEdit and newQuestion, chosen here from
                            // the loop values instead.
                            s.verdict.typing = typing == Typing::None          ? Fate::None
                                               : typing == Typing::NewQuestion ? Fate::Stays
                                               : shown == Shown::Gone          ? Fate::BecomesNew
                                                                               : Fate::Stays;
                            s.facts.own = own;
                            // ownSource stays T1 even with OwnChange::None.
                            s.facts.ownSource = QStringLiteral("T1");
                            // The first goneRows rows go, 0 to n-1, so goneRows 3 is the whole
                            // three-row set.
                            std::vector<int> rows(static_cast<size_t>(goneRows));
                            std::iota(rows.begin(), rows.end(), 0);
                            gone(s, rows);
                            const FollowPlan plan = study::Visit().apply(s.verdict, s.facts);
                            const QString at = describe(plan);
                            ++plans;

                            // The visit ends exactly when every row of the set went.
                            QCOMPARE(plan.endsVisit, goneRows == 3);
                            if (typing != Typing::None) {
                                // Pending typing always gets a fate and is never shown as stored.
                                QVERIFY2(plan.typing != Fate::None, qPrintable(at));
                                QVERIFY2(plan.show == FollowPlan::Show::Place, qPrintable(at));
                            }
                            if (plan.endsVisit)
                                QCOMPARE(plan.typing, typing == Typing::None ? Fate::None : Fate::BecomesNew);
                            if (begun)
                                QVERIFY2(plan.fields.empty(), qPrintable(at));
                            if (plan.set == FollowPlan::Set::Kept)
                                QCOMPARE(s.verdict.typing, Fate::Stays);
                            // A notice is given exactly when rows left the set.
                            QCOMPARE(plan.notice.isEmpty(), goneRows == 0);
                            if (!plan.endsVisit)
                                QVERIFY2(plan.row >= 0 && plan.row < 3 - goneRows, qPrintable(at));
                            // Without typing, and with an own change other than deletion, the plan
                            // and notice must equal those for the same scene attributed to another
                            // program.
                            if (typing == Typing::None && own != OwnChange::Deleted) {
                                Scene theirs = s;
                                theirs.facts.own = OwnChange::None;
                                const FollowPlan other = study::Visit().apply(theirs.verdict, theirs.facts);
                                QCOMPARE(at, describe(other));
                                QCOMPARE(plan.notice, other.notice);
                            }
                        }
        // 5 shown kinds × 4 typing/begun pairs × 3 gone counts × 4 own changes = 240 plans.
        QCOMPARE(plans, 5 * 4 * 3 * 4);
    }

    void deletedQuestionsNotice_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("notice");
        // The count includes the named question: count 2 reads "and 1 more question", and 12 reads
        // "and 11 more questions" in the plural.
        QTest::newRow("one") << 1
                             << "Question 7 of chapter T1 was deleted by another program; it is left out of "
                                "this set.";
        QTest::newRow("two") << 2
                             << "Question 7 of chapter T1 and 1 more question were deleted by another "
                                "program; they are left out of this set.";
        QTest::newRow("many") << 12
                              << "Question 7 of chapter T1 and 11 more questions were deleted by another "
                                 "program; they are left out of this set.";
    }
    void deletedQuestionsNotice()
    {
        QFETCH(int, count);
        QFETCH(QString, notice);
        // The arguments are the first question's QNUM, its chapter and how many questions went in
        // all.
        QCOMPARE(study::deletedQuestionsNotice(QStringLiteral("7"), QStringLiteral("T1"), count), notice);
    }
};

STUDIARY_CORE_TEST_MAIN(TestVisitFollow)
#include "test_visit_follow.moc"
