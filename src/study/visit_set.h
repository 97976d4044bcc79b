#pragma once

#include "data/change_log.h"
#include "data/record_set.h"
#include "study/visit_follow.h"

#include <QString>

#include <vector>

namespace data {
class Database;
struct Query;
} // namespace data

namespace study {

class CountedQuestions;

// What the window shows of the set's position: txtSet, txtCount, txtKey (the mark
// row of the position) and the progress bar.
struct SetPlace
{
    QString position; // the 1-based position; a set with no row stands at 1
    QString count;    // the questions of the set
    QString key;      // the ID of the position's mark row; none past the table's rows
    int progressMaximum = 0;
    int progressValue = 0; // 0 while the set stands on no row
    bool operator==(const SetPlace &) const = default;
};

// Where a move of the set ended.
struct Landing
{
    enum class Result { Yes, Refused, NoneLeft };
    Result result = Result::NoneLeft;
    // The bank's reason, when it refused the read (nothing was left out then).
    QString refusal;
    // Questions found deleted on the way were left out of the set: the notice naming
    // the first and how many more (empty: none).
    QString notice;
    // The position and the marks are to be shown again.
    bool placeAgain = false;
};

// How the counted marks' clearing went.
enum class MarksCleared { Cleared, ReadRefused, WriteRefused };

// The question set of a visit and where it stands: the rows the window reads its
// question from (each read as stored when the set comes to stand on it), the mark
// row of the position (table Mark), the positions this visit last stored as marked,
// and where the set stands in the bank's change log. Its operations read the bank
// where the set's own rows or marks need it, and say what the window shows.
class VisitSet
{
public:
    // ---- The set ----
    // The rows of the set; the current row is the question shown.
    data::RecordSet &rows() { return m_rows; }
    const data::RecordSet &rows() const { return m_rows; }
    // A new set read: its rows take the place of the old ones (nothing else changes).
    void take(data::RecordSet rows) { m_rows = std::move(rows); }
    // Reads statement's rows and takes them once the bank gave them: the bank's reason
    // when it refused, the set left as it was.
    QString replace(data::Database &db, const data::Query &statement);
    // The IDs of the rows, in set order (none for a set without an ID column).
    std::vector<qint64> ids() const;

    // ---- The position ----
    // The position as the window shows it, the mark row of the position read from db
    // when the set came to stand on another one (a position past the table's rows,
    // or one the bank refused, has none).
    SetPlace place(data::Database &db);
    // The place last given to be shown (place): where the student sees the set stand.
    const SetPlace &placeShown() const { return m_placeShown; }
    // Stands the set on row (0-based) as the question is stored now. Questions deleted
    // since the set was read are left out on the way, all together once the move ends:
    // step +1 then goes on to the following question, -1 to the one before, and
    // orBefore turns back from row when none follows (placing then). Refused when the
    // bank refused a read: the set then stands where it was and keeps every row.
    // place asks for the position to be shown again; it is, whatever place says, when
    // questions were left out.
    Landing land(int row, int step, bool place, bool orBefore);
    // Leaves rows (0-based) out of the set, deleted by another program; the notice
    // names the first of them and how many more.
    QString leaveOut(const std::vector<int> &rows);

    // ---- Following the bank ----
    // The set as the look's plan keeps it, read again (fresh) at the change log's mark
    // now: Unread moves only the mark; Kept leaves the rows gone out of the versions it
    // holds (read again at the next look, so the mark stays); Replaced takes fresh less
    // the rows whose ID another record took, the mark moving on. True when rows left
    // the set: the counted marks move up with them.
    bool follow(const FollowPlan &plan, const FollowVerdict &verdict, data::RecordSet fresh,
                const data::ChangeMark &now);
    // Where the set stands after the look: on the question typed over (typedOverId)
    // where the plan says so and the set still holds it, else on the plan's row.
    void standAfterFollow(const FollowPlan &plan, const QString &typedOverId);

    // ---- The marks (table Mark) ----
    // The mark row of the position the set stands on, read as it moves.
    data::RecordSet &mark() { return m_mark; }
    const data::RecordSet &mark() const { return m_mark; }
    // Reads the mark row of position (1-based); the bank's reason when it refused.
    QString readMark(data::Database &db, int position);
    // The mark row held read again as the table holds it now.
    void rereadMark(data::Database &db);
    // Marks the position of the mark row held as counted (XX "X") while the row is
    // still there. False (the reason in *error,
    // "The row no longer exists." when another program deleted it) when not stored.
    bool writeMark(data::Database &db, QString *error);
    // The positions this visit last stored as marked in the table, in order.
    const std::vector<int> &markedPositions() const { return m_markedPositions; }
    // The table marked position as counted.
    void positionMarked(int position);
    // The table Mark follows the counted questions to the positions they hold in the
    // set now, written only when those moved and not inside another change (it waits
    // for the next time then); with forgetLeft the counted questions no longer in the
    // set are forgotten. False (the reason in *error) when the write was not stored.
    bool markCounted(data::Database &db, CountedQuestions &counted, bool forgetLeft, QString *error);
    // Nothing marked as counted in the table any more (written only when it holds a
    // counted mark, a NULL one too); the bank's reason in *error when it refused.
    MarksCleared clearMarks(data::Database &db, QString *error);
    // The statement that makes the table Mark hold exactly positions marked. It looks
    // only at those positions and at the marks the table counts now (by the index of
    // counted marks), not at the table's row per question.
    static QString marksStatement(const std::vector<int> &positions);

    // ---- The change log ----
    // Where the set stands in the bank's change log: every question changed since is
    // named by the log's entries after it.
    const data::ChangeMark &changeMark() const { return m_changeMark; }
    void setChangeMark(const data::ChangeMark &mark) { m_changeMark = mark; }

private:
    data::RecordSet m_rows;
    data::RecordSet m_mark;
    std::vector<int> m_markedPositions;
    data::ChangeMark m_changeMark;
    SetPlace m_placeShown;
};

} // namespace study
