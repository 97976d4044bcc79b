#include "study/visit_set.h"

#include "data/database.h"
#include "data/premise.h"
#include "data/row_writes.h"
#include "data/statements.h"
#include "data/values.h"
#include "study/premises.h"
#include "study/scoring.h"
#include "study/visit_follow.h"

#include <algorithm>

namespace study {

std::vector<qint64> VisitSet::ids() const
{
    std::vector<qint64> ids;
    const QStringList columns = m_rows.columnNames();
    const auto id = std::find_if(columns.begin(), columns.end(), [](const QString &name) {
        return name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
    });
    if (id == columns.end())
        return ids;
    const int column = int(id - columns.begin());
    ids.reserve(std::size_t(m_rows.recordCount()));
    // The set's own table keeps the IDs in memory; read as numbers, no text made per row.
    data::RecordSet walk = m_rows;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        ids.push_back(walk.value(column).toLongLong());
    return ids;
}

SetPlace VisitSet::place(data::Database &db)
{
    // The position of the row the set stands on; a set with none stands at its first place.
    const int count = m_rows.recordCount();
    const int position = count > 0 ? std::clamp(m_rows.position(), 0, count - 1) + 1 : 1;
    // The mark of the position, read when the set comes to stand there; a position past
    // the table's rows has none. One the bank refused shows none (the answer that marks
    // it tells).
    if (m_mark.field(QStringLiteral("ID")) != data::format0(position))
        readMark(db, position);
    SetPlace place;
    place.position = data::format0(position);
    place.count = data::format0(count);
    place.key = m_mark.field(QStringLiteral("ID"));
    place.progressMaximum = count;
    place.progressValue = m_rows.hasCurrentRow() ? position : 0;
    m_placeShown = place;
    return place;
}

Landing VisitSet::land(int row, int step, bool place, bool orBefore)
{
    // Questions found deleted on the way are left out together once the move ends:
    // one notice, one change of the marks, however many they are.
    std::vector<int> gone;
    const int from = row;
    Landing landing;
    using Result = Landing::Result;
    while (landing.result == Result::NoneLeft) {
        if (row < 0 || row >= m_rows.recordCount()) {
            // Every question from there on is gone: the nearest one before it.
            if (!orBefore || step < 0 || from <= 0)
                break;
            step = -1;
            row = std::min(from, m_rows.recordCount()) - 1;
            place = true;
            continue;
        }
        switch (m_rows.moveToStored(row)) {
        case data::RecordSet::Stored::Read:
            landing.result = Result::Yes;
            break;
        case data::RecordSet::Stored::Refused:
            // What was found gone is found again by the next move.
            landing.result = Result::Refused;
            landing.refusal = m_rows.lastError();
            return landing;
        case data::RecordSet::Stored::Gone:
            gone.push_back(row);
            row += step;
            break;
        }
    }
    if (!gone.empty())
        landing.notice = leaveOut(gone);
    landing.placeAgain = landing.result == Result::Yes && (place || !gone.empty());
    return landing;
}

QString VisitSet::leaveOut(const std::vector<int> &rows)
{
    // Only what the set holds of the first: its texts are no longer in the bank.
    data::RecordSet first = m_rows;
    first.moveTo(*std::min_element(rows.begin(), rows.end()));
    const QString notice = deletedQuestionsNotice(first.field(QStringLiteral("QNUM")),
                                                  first.field(QStringLiteral("Chapter")), int(rows.size()));
    m_rows.leaveOut(rows);
    return notice;
}

bool VisitSet::follow(const FollowPlan &plan, const FollowVerdict &verdict, data::RecordSet fresh,
                      const data::ChangeMark &now)
{
    switch (plan.set) {
    case FollowPlan::Set::Unread:
        m_changeMark = now;
        return false;
    case FollowPlan::Set::Kept:
        // The versions kept are read again at the next look: the log's mark moves only
        // with the set read.
        m_rows.leaveOut(verdict.gone);
        break;
    case FollowPlan::Set::Replaced:
        fresh.leaveOut(verdict.reused);
        m_rows = std::move(fresh);
        m_changeMark = now;
        break;
    }
    return !verdict.gone.empty();
}

void VisitSet::standAfterFollow(const FollowPlan &plan, const QString &typedOverId)
{
    if (plan.standsOnTypedOver)
        m_rows.moveToFirst(QStringLiteral("ID"), typedOverId);
    if (plan.standsOnTypedOver && !m_rows.atEnd())
        return;
    m_rows.moveTo(plan.row);
}

QString VisitSet::readMark(data::Database &db, int position)
{
    // The window holds the mark row of the place it stands on, not the table's row per
    // question; none past the table's end.
    m_mark = db.select(data::statements::markAt(position));
    return db.lastError();
}

void VisitSet::rereadMark(data::Database &db)
{
    if (m_mark.hasCurrentRow())
        readMark(db, m_mark.field(QStringLiteral("ID")).toInt());
}

bool VisitSet::writeMark(data::Database &db, QString *error)
{
    // The mark row is the visit's own bookkeeping: written whatever it holds now.
    const QString table = m_mark.table();
    const qint64 id = m_mark.field(QStringLiteral("ID")).toLongLong();
    data::Premise there = rowStillThere(table, id, QStringLiteral("nothing was stored"));
    if (!data::updateRow(db, m_mark, {{QStringLiteral("XX"), QStringLiteral("X")}}, there, error)) {
        if (there.gone())
            *error = QStringLiteral("The row no longer exists.");
        return false;
    }
    return true;
}

void VisitSet::positionMarked(int position)
{
    const auto at = std::lower_bound(m_markedPositions.begin(), m_markedPositions.end(), position);
    if (at == m_markedPositions.end() || *at != position)
        m_markedPositions.insert(at, position);
}

bool VisitSet::markCounted(data::Database &db, CountedQuestions &counted, bool forgetLeft, QString *error)
{
    std::vector<int> positions;
    if (!counted.isEmpty()) {
        const std::vector<qint64> inSet = ids();
        if (forgetLeft)
            counted.keepOnly(m_rows.table(), inSet);
        positions = counted.positionsIn(m_rows.table(), inSet);
    }
    // Written only when this visit's marks moved: what another copy writes into the
    // table is its own. One statement, whole or not at all; inside another road's
    // change it waits for the next time, since that change may yet be rolled back.
    if (positions == m_markedPositions || db.inTransaction())
        return true;
    // The marks are this visit's own bookkeeping, written from its counted questions
    // whatever the table held.
    data::Premise own = data::Premise::notNeeded();
    const bool ok = data::executeOnce(db, marksStatement(positions), own, error);
    if (ok)
        m_markedPositions = std::move(positions);
    rereadMark(db);
    return ok;
}

QString VisitSet::replace(data::Database &db, const data::Query &statement)
{
    data::RecordSet rows = db.select(statement);
    QString refusal = db.lastError();
    if (refusal.isEmpty())
        m_rows = std::move(rows);
    return refusal;
}

MarksCleared VisitSet::clearMarks(data::Database &db, QString *error)
{
    // Nothing to write when no position is counted there, whoever marked it (another
    // copy, a visit that never reached "Exit", a NULL): the marks are as many as the
    // questions, so the bank finds the counted ones by their index.
    const data::RowCount marked = db.count(data::statements::anyCountedMark());
    if (!db.lastError().isEmpty()) {
        *error = db.lastError();
        return MarksCleared::ReadRefused;
    }
    if (marked.recordCount() > 0) {
        data::Premise own = data::Premise::notNeeded(); // the visit's own marks
        const bool ok = data::executeOnce(db, data::statements::clearMarks(), own, error);
        rereadMark(db);
        if (!ok)
            return MarksCleared::WriteRefused;
    }
    m_markedPositions.clear();
    return MarksCleared::Cleared;
}

QString VisitSet::marksStatement(const std::vector<int> &positions)
{
    QStringList ids;
    for (int position : positions)
        ids.append(data::format0(position));
    const QString listed = QStringLiteral("ID in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString mark = QStringLiteral("case when ") + listed + QStringLiteral(" then 'X' else '' end");
    return QStringLiteral("update Mark set XX = ") + mark + QStringLiteral(" where (") + listed +
           QStringLiteral(" or ID in (select ID from Mark where XX is not '')) and XX is not ") + mark;
}

} // namespace study
