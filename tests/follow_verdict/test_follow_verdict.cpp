// What a re-read of the study window's set means, from the rows before and after
// alone: one table of changes another program (or this program's table of contents)
// makes, with what must become of the set, the visit's chapter, the question on
// screen and the typing that waits.

#include "study/follow_verdict.h"
#include "support/core_test_main.h"

#include <algorithm>
#include <functional>
#include <numeric>

using study::FollowInput;
using study::FollowRow;
using study::FollowVerdict;
using Chapter = FollowVerdict::Chapter;
using Shown = FollowVerdict::Shown;
using Fate = FollowVerdict::TypingFate;

namespace {

// The visit studies chapter T1 (row 10) with three questions, IDs 1 to 3, standing
// on the first; chapter T2 (row 20) is the bank's other chapter.
FollowInput visitOfT1()
{
    FollowInput in;
    for (qint64 id = 1; id <= 3; ++id)
        in.before.push_back(
            {id, QStringLiteral("T1"), QString::number(id), QString::number(id), quint64(10 + id)});
    // after starts as an exact copy of before, so the only differences the verdict sees are the
    // ones a case's change makes.
    in.after = in.before;
    in.visit = {10, QStringLiteral("T1")};
    // The chapter rows are (10, T1) then (20, T2), so index 0 is T1 and index 1 is T2; the cases'
    // renameT1, erase(begin) and pop_back all rely on this order.
    in.chapters = std::vector<study::ChapterRow>{{10, QStringLiteral("T1")}, {20, QStringLiteral("T2")}};
    // Cases set this to false when T1 holds no questions any more, or reset() it so it has no
    // value when the chapter row itself is gone or the list is refused.
    in.visitHoldsQuestions = true;
    // standing is left as FollowInput leaves it, which stands the shown question in row 0; standOn
    // changes both fields together.
    in.shownId = 1;
    // The text and key seen on screen start out the same, so only a case's edit of shownSeenNow
    // makes the shown question count as Changed.
    in.shownSeen = in.shownSeenNow = QStringList{QStringLiteral("What is it?"), QStringLiteral("A")};
    return in;
}

// Returns a reference into after, so a case can edit or replace the row in place; naming an ID
// that is not there stops the run with qFatal instead of quietly editing nothing.
FollowRow &rowOf(FollowInput &in, qint64 id)
{
    for (FollowRow &row : in.after)
        if (row.id == id)
            return row;
    qFatal("no row %lld after", id);
}

// Removes the row from after only; before still lists it, so the verdict has to report its before
// index in gone.
void drop(FollowInput &in, qint64 id)
{
    std::erase_if(in.after, [id](const FollowRow &row) { return row.id == id; });
}

void standOn(FollowInput &in, qint64 id)
{
    // standing is a zero-based row index, worked out as id - 1 because baseline IDs 1..3 sit in
    // rows 0..2: standOn(in, 3) gives standing 2 and shownId 3.
    in.standing = int(id - 1);
    in.shownId = id;
}

// Renames the chapter on every after row in T1 and on chapters[0]. This dereferences chapters, so
// a case that resets the list must call it first, as the refused-list case does.
void renameT1(FollowInput &in, const QString &name)
{
    for (FollowRow &row : in.after)
        if (row.chapter == QLatin1String("T1"))
            row.chapter = name;
    (*in.chapters)[0].name = name;
}

void moveAllToT2(FollowInput &in)
{
    // Every row goes to T2, and its qnum text is shifted by 7, so numbers 1, 2, 3 become 8, 9, 10.
    for (FollowRow &row : in.after) {
        row.chapter = QStringLiteral("T2");
        row.qnum = QString::number(row.qnum.toInt() + 7);
    }
    // false says T1 now holds no questions while its row stays; cases that also delete the row
    // reset() this instead.
    in.visitHoldsQuestions = false;
}

// Mirrors the FollowVerdict fields that verdict() compares; gone and reused hold zero-based
// indexes into before.
struct Expect
{
    Chapter chapter;
    QString visitName;
    qint64 visitId;
    std::vector<int> gone;
    std::vector<int> reused;
    Shown shown;
    // at is an index into after, or -1 when after is empty: with ID 2 dropped while standing on ID
    // 3, after holds IDs 1 and 3, so at = 1.
    int at;
    // The defaults let the short cases list only seven values.
    Fate typing = Fate::None;
    bool chapterFieldOpens = false;
    // nullopt means no chapter is reported for the typing; the deleted-chapter cases expect an
    // empty QString, which QCOMPARE treats as a different value.
    std::optional<QString> typingChapterNow = std::nullopt;
};

struct Case
{
    // name becomes the QTest data row tag, and change edits the shared baseline before the verdict
    // is taken.
    const char *name;
    std::function<void(FollowInput &)> change;
    Expect expect;
};

const Case kCases[] = {
    {"nothing changed", [](FollowInput &) {}, {Chapter::Same, "T1", 10, {}, {}, Shown::Same, 0}},
    {"the visit's chapter row renamed",
     [](FollowInput &in) { renameT1(in, QStringLiteral("T1 renamed")); },
     {Chapter::Renamed, "T1 renamed", 10, {}, {}, Shown::Moved, 0}},
    {"the letter case of the visit's chapter changed",
     [](FollowInput &in) { renameT1(in, QStringLiteral("t1")); },
     {Chapter::Renamed, "t1", 10, {}, {}, Shown::Moved, 0}},
    {"the first question moved to T2 and T1 renumbered",
     [](FollowInput &in) {
         // Row 1 moves to T2 with qnum 7 and keeps its print 11, while T1's other rows renumber to
         // 1 and 2; since no ID leaves, nothing is gone, yet the shown question counts as Moved.
         rowOf(in, 1) = {1, QStringLiteral("T2"), QStringLiteral("7"), QStringLiteral("1"), 11};
         rowOf(in, 2).qnum = QStringLiteral("1");
         rowOf(in, 3).qnum = QStringLiteral("2");
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Moved, 0}},
    {"the only question of a set of one moved to T2",
     [](FollowInput &in) {
         // Cuts both lists down to ID 1 alone before moving it.
         in.before.resize(1);
         in.after.resize(1);
         in.after[0].chapter = QStringLiteral("T2");
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Moved, 0}},
    {"two questions' Call swapped",
     [](FollowInput &in) {
         // Only the call values trade places, which is enough for the expected Moved.
         rowOf(in, 1).call = QStringLiteral("2");
         rowOf(in, 2).call = QStringLiteral("1");
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Moved, 0}},
    {"a question before the shown one deleted",
     [](FollowInput &in) {
         // Gone {1} is ID 2's index in before; the shown ID 3 stays the same and now sits at index
         // 1 in after.
         standOn(in, 3);
         drop(in, 2);
     },
     {Chapter::Same, "T1", 10, {1}, {}, Shown::Same, 1}},
    {"the shown question deleted",
     [](FollowInput &in) {
         standOn(in, 2);
         drop(in, 2);
     },
     {Chapter::Same, "T1", 10, {1}, {}, Shown::Gone, 1}},
    {"the shown last question deleted",
     [](FollowInput &in) {
         // With the last row gone, at = 1 points at ID 2, the row before the deleted one.
         standOn(in, 3);
         drop(in, 3);
     },
     {Chapter::Same, "T1", 10, {2}, {}, Shown::Gone, 1}},
    {"the shown question deleted under an edit",
     [](FollowInput &in) {
         // Drops the shown ID 1 while a stored edit waits, so the expected typing fate is
         // BecomesNew, and at stays 0, where ID 2 now stands.
         drop(in, 1);
         in.typing = study::Typing::StoredEdit;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Same, "T1", 10, {0}, {}, Shown::Gone, 0, Fate::BecomesNew}},
    {"the shown question's text changed under an edit",
     [](FollowInput &in) {
         // The seen text and the row's print both change, and the expected typing fate is Stays.
         in.shownSeenNow[0] = QStringLiteral("What is it now?");
         rowOf(in, 1).print = 99;
         in.typing = study::Typing::StoredEdit;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Changed, 0, Fate::Stays}},
    {"the shown question's key changed",
     [](FollowInput &in) { in.shownSeenNow[1] = QStringLiteral("C"); },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Changed, 0}},
    {"the chapter deleted",
     [](FollowInput &in) {
         // Empties after and removes the T1 row; erase(begin()) hits T1 only because of the
         // baseline order.
         in.after.clear();
         in.chapters->erase(in.chapters->begin());
         in.visitHoldsQuestions.reset();
     },
     {Chapter::Gone, "", 0, {0, 1, 2}, {}, Shown::Gone, -1}},
    {"the chapter deleted under an edit",
     [](FollowInput &in) {
         // Same as the case above, plus a pending edit: the expected chapter field opens and the
         // typing chapter comes back as an empty QString.
         in.after.clear();
         in.chapters->erase(in.chapters->begin());
         in.visitHoldsQuestions.reset();
         in.typing = study::Typing::StoredEdit;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Gone, "", 0, {0, 1, 2}, {}, Shown::Gone, -1, Fate::BecomesNew, true, QString()}},
    {"the chapter's row deleted, its questions left",
     [](FollowInput &in) {
         // The questions keep chapter T1 but its row is removed, so the visit keeps the name T1
         // and is expected with id 0.
         in.chapters->erase(in.chapters->begin());
         in.visitHoldsQuestions.reset();
     },
     {Chapter::Same, "T1", 0, {}, {}, Shown::Same, 0}},
    {"the chapter's row deleted under a new question",
     [](FollowInput &in) {
         in.chapters->erase(in.chapters->begin());
         in.visitHoldsQuestions.reset();
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Same, "T1", 0, {}, {}, Shown::Same, 0, Fate::Stays, true}},
    {"merged into T2, the source row kept",
     moveAllToT2,
     {Chapter::Renamed, "T2", 20, {}, {}, Shown::Moved, 0}},
    {"merged into T2, the source row deleted",
     [](FollowInput &in) {
         moveAllToT2(in);
         in.chapters->erase(in.chapters->begin());
         in.visitHoldsQuestions.reset();
     },
     {Chapter::Renamed, "T2", 20, {}, {}, Shown::Moved, 0}},
    {"all questions moved to T2 while T1 holds others", // a partial set: T1 keeps its row and questions
     [](FollowInput &in) {
         // Restoring visitHoldsQuestions to true after the move turns the expected chapter verdict
         // from Renamed into Same.
         moveAllToT2(in);
         in.visitHoldsQuestions = true;
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Moved, 0}},
    {"an ID now holding another record",
     [](FollowInput &in) {
         // ID 3 comes back with a different chapter, qnum, call and print, so its row index 2 is
         // expected in both gone and reused.
         rowOf(in, 3) = {3, QStringLiteral("T2"), QStringLiteral("5"), QStringLiteral("60"), 99};
     },
     {Chapter::Same, "T1", 10, {2}, {2}, Shown::Same, 0}},
    {"renamed with one question's text corrected",
     [](FollowInput &in) {
         renameT1(in, QStringLiteral("T9"));
         rowOf(in, 2).print = 99;
     },
     {Chapter::Renamed, "T9", 10, {}, {}, Shown::Moved, 0}},
    {"this program's Merge into T2",
     [](FollowInput &in) {
         moveAllToT2(in);
         in.own = study::OwnChange::Merged;
         in.ownSource = QStringLiteral("T1");
         in.ownDestination = QStringLiteral("T2");
     },
     {Chapter::Renamed, "T2", 20, {}, {}, Shown::Moved, 0}},
    {"this program's Delete of the chapter under a new question",
     [](FollowInput &in) {
         in.after.clear();
         in.chapters->erase(in.chapters->begin());
         in.own = study::OwnChange::Deleted;
         in.ownSource = QStringLiteral("T1");
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Gone, "", 0, {0, 1, 2}, {}, Shown::Gone, -1, Fate::Stays, true, QString()}},
    // The whole bank studied: this program's own change says what a new question's
    // chapter became; another program's merge leaves it a chapter of the bank.
    {"the whole bank studied, this program's Merge of a new question's chapter",
     [](FollowInput &in) {
         // The own change's names differ from the bank's in case ("t1") and by a leading space ("
         // t2"), yet the expected typing chapter is "T2".
         moveAllToT2(in);
         in.visit = {0, QStringLiteral("All")};
         in.own = study::OwnChange::Merged;
         in.ownSource = QStringLiteral("t1");
         in.ownDestination = QStringLiteral(" t2");
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::None, "All", 0, {}, {}, Shown::Moved, 0, Fate::Stays, false, QString("T2")}},
    {"the whole bank studied, this program's Rename of a new question's chapter",
     [](FollowInput &in) {
         renameT1(in, QStringLiteral("T9"));
         in.visit = {0, QStringLiteral("All")};
         in.own = study::OwnChange::Renamed;
         in.ownSource = QStringLiteral("T1");
         in.ownDestination = QStringLiteral("T9");
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::None, "All", 0, {}, {}, Shown::Moved, 0, Fate::Stays, false, QString("T9")}},
    {"the whole bank studied, another program's Merge of a new question's chapter",
     [](FollowInput &in) {
         // With no own change, the typing chapter is expected to stay nullopt even though the
         // questions moved.
         moveAllToT2(in);
         in.visit = {0, QStringLiteral("All")};
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::None, "All", 0, {}, {}, Shown::Moved, 0, Fate::Stays}},
    {"the whole bank studied, this program's Rename of another chapter than a new question's",
     [](FollowInput &in) {
         // Only the chapter list's T2 row is renamed and no after row changes, so the shown
         // question is expected Same.
         in.visit = {0, QStringLiteral("All")};
         in.own = study::OwnChange::Renamed;
         in.ownSource = QStringLiteral("T2");
         in.ownDestination = QStringLiteral("T9");
         (*in.chapters)[1].name = QStringLiteral("T9");
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::None, "All", 0, {}, {}, Shown::Same, 0, Fate::Stays}},
    {"a new question typed under the renamed chapter",
     [](FollowInput &in) {
         renameT1(in, QStringLiteral("T1 renamed"));
         in.typing = study::Typing::NewQuestion;
         // The typed chapter is "t1" in lower case, yet it is expected to follow the rename to "T1
         // renamed".
         in.typingChapter = QStringLiteral("t1");
     },
     {Chapter::Renamed,
      "T1 renamed",
      10,
      {},
      {},
      Shown::Moved,
      0,
      Fate::Stays,
      false,
      QString("T1 renamed")}},
    // A stored question's Chapter field shows its own place, which Update never writes:
    // it follows no rename or merge of the visit's chapter as a new question's does.
    {"an edit of a stored question under the renamed chapter",
     [](FollowInput &in) {
         renameT1(in, QStringLiteral("T1 renamed"));
         in.typing = study::Typing::StoredEdit;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Renamed, "T1 renamed", 10, {}, {}, Shown::Moved, 0, Fate::Stays}},
    {"an edit of a stored question, its chapter merged into T2 and its row deleted",
     [](FollowInput &in) {
         // The edit's typed chapter stays untouched here: typingChapterNow is expected as nullopt.
         moveAllToT2(in);
         in.chapters->erase(in.chapters->begin());
         in.visitHoldsQuestions.reset();
         in.typing = study::Typing::StoredEdit;
         in.typingChapter = QStringLiteral("T1");
     },
     {Chapter::Renamed, "T2", 20, {}, {}, Shown::Moved, 0, Fate::Stays}},
    {"a new question's own chapter deleted",
     [](FollowInput &in) {
         // pop_back removes the T2 row, the chapter the new question names.
         in.chapters->pop_back();
         in.typing = study::Typing::NewQuestion;
         in.typingChapter = QStringLiteral("T2");
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Same, 0, Fate::Stays, true}},
    {"the whole bank studied, a chapter renamed",
     [](FollowInput &in) {
         in.visit = {0, QStringLiteral("All")};
         renameT1(in, QStringLiteral("T1 renamed"));
     },
     {Chapter::None, "All", 0, {}, {}, Shown::Moved, 0}},
    {"the chapter list refused",
     [](FollowInput &in) {
         // The rename comes before reset(), because renameT1 writes through chapters.
         renameT1(in, QStringLiteral("T1 renamed"));
         in.chapters.reset();
         in.visitHoldsQuestions.reset();
     },
     {Chapter::Same, "T1", 10, {}, {}, Shown::Moved, 0}},
};

} // namespace

class TestFollowVerdict : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data()
    {
        // The data column holds only an index into kCases, and verdict() looks the case up again
        // by that index.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }
    void verdict()
    {
        QFETCH(int, index);
        const Case &c = kCases[index];
        // Each row starts from a fresh baseline, so no case's change leaks into the next.
        FollowInput in = visitOfT1();
        c.change(in);
        const FollowVerdict v = study::followVerdict(in);
        QCOMPARE(v.chapter, c.expect.chapter);
        QCOMPARE(v.visit.name, c.expect.visitName);
        QCOMPARE(v.visit.id, c.expect.visitId);
        QCOMPARE(v.gone, c.expect.gone);
        QCOMPARE(v.reused, c.expect.reused);
        QCOMPARE(v.shown, c.expect.shown);
        QCOMPARE(v.at, c.expect.at);
        QCOMPARE(v.typing, c.expect.typing);
        QCOMPARE(v.chapterFieldOpens, c.expect.chapterFieldOpens);
        QCOMPARE(v.typingChapterNow, c.expect.typingChapterNow);
        // Every row before either stays (once) or is gone.
        std::vector<int> all = v.keptFrom;
        all.insert(all.end(), v.gone.begin(), v.gone.end());
        std::sort(all.begin(), all.end());
        std::vector<int> rows(in.before.size());
        std::iota(rows.begin(), rows.end(), 0);
        QCOMPARE(all, rows);
    }

    // The notice of questions gone names the chapter they were in as the bank names it now.
    void goneChapterIsNamedAsNow()
    {
        // The rename and the drop together mean the notice has to use the name after the change.
        FollowInput in = visitOfT1();
        renameT1(in, QStringLiteral("T1 renamed"));
        drop(in, 2);
        QCOMPARE(study::followVerdict(in).goneChapter, QStringLiteral("T1 renamed"));
    }

    // The answer markers are not what the student sees: another copy's answer changes
    // none of the compared columns.
    void markersAreNotSeen()
    {
        // The lookup ignores letter case, so a column named "x" would also fail the check.
        for (const char *marker : {"X", "Snoop", "Remember", "E", "Elephant", "XX"})
            QVERIFY2(!study::seenColumns().contains(QLatin1String(marker), Qt::CaseInsensitive), marker);
        // Every place column must also be a seen column, so a move counts as something the student
        // sees.
        for (const QString &place : study::placeColumns())
            QVERIFY(study::seenColumns().contains(place));
    }
};

STUDIARY_CORE_TEST_MAIN(TestFollowVerdict)
#include "test_follow_verdict.moc"
