#include "study/frm_main.h"

#include "data/premise.h"
#include "data/row_writes.h"

#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <QAbstractButton>

#include <algorithm>

void frmMain::clearAnswerWidgets(bool keepVerdict)
{
    if (QWidget *option = control(u"optA"))
        platform::clearRadioGroup(option->parentWidget());
    setControlVisible(u"txtAnswer", false);
    if (!keepVerdict)
        setControlVisible(u"txtSA", false);
    setRadios(QChar());
}

void frmMain::showQuestionAids(bool readAloud)
{
    setControlVisible(u"cmdTeach2", !text(u"txtTeach").isEmpty());
    if (const auto *speak = ctl<QAbstractButton>(u"chkSpeak"); readAloud && speak && speak->isChecked())
        press(u"cmdRead");
    setControlVisible(u"Canvas4", false);
    setControlVisible(u"cmdPicture", !text(u"txtImage").isEmpty());
    setControlVisible(u"mov1", false);
    setControlVisible(u"cmdVideo", !text(u"txtVideo").isEmpty());
}

namespace {

// The statement that makes the table Mark hold exactly the counted positions. It
// looks only at those positions and at the marks the table counts now (by the index
// of counted marks), not at the table's row per question.
QString marksOf(const std::vector<int> &positions)
{
    QStringList ids;
    for (int position : positions)
        ids.append(data::format0(position));
    const QString listed = QStringLiteral("ID in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString mark = QStringLiteral("case when ") + listed + QStringLiteral(" then 'X' else '' end");
    return QStringLiteral("update Mark set XX = ") + mark + QStringLiteral(" where (") + listed +
           QStringLiteral(" or ID in (select ID from Mark where XX is not '')) and XX is not ") + mark;
}

// The mark row of one position, none past the table's end: the window holds the row
// of the place it stands on, not the table's row per question. The bank's reason when
// it refused the read.
QString readMark(data::Database &db, int position, data::RecordSet *mark)
{
    *mark = db.select(data::statements::markAt(position));
    return db.lastError();
}

// The mark row held read again as the table holds it now (after a write of many marks).
void rereadMark(data::Database &db, data::RecordSet *mark)
{
    if (mark->hasCurrentRow())
        readMark(db, mark->field(QStringLiteral("ID")).toInt(), mark);
}

// The IDs of the set's rows, in set order; the set's own table keeps them in memory.
std::vector<qint64> idsOf(const data::RecordSet &set)
{
    std::vector<qint64> ids;
    const QStringList columns = set.columnNames();
    const auto id = std::find_if(columns.begin(), columns.end(), [](const QString &name) {
        return name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
    });
    if (id == columns.end())
        return ids;
    const int column = int(id - columns.begin());
    ids.reserve(std::size_t(set.recordCount()));
    data::RecordSet walk = set;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        ids.push_back(walk.field(column).toLongLong());
    return ids;
}

} // namespace

void frmMain::cmdFirst_Action()
{
    showFirstQuestion(true);
}

void frmMain::showFirstQuestion(bool readAloud)
{
    if (rs.recordCount() > 0 && !showMovedTo(0, +1, QStringLiteral("The first question")))
        return;
    if (rs.recordCount() == 0) {
        rs.moveFirst();
        placeSet();
        UpdateDisplay();
    }
    clearAnswerWidgets(false);
    showQuestionAids(readAloud);
}

void frmMain::cmdPrevious_Action()
{
    // Position 1, or a set that already stands on its first row, stays put.
    if (rs.position() > 0 && !showMovedTo(rs.position() - 1, -1, QStringLiteral("The previous question")))
        return;
    clearAnswerWidgets(false);
    showQuestionAids();
}

void frmMain::cmdNext_Action()
{
    setText(u"txtCount", data::format0(rs.recordCount()));
    // The position text may disagree with a set loaded since; the set itself
    // decides whether a next row exists.
    const bool last = rs.position() + 1 >= rs.recordCount();
    const Landed landed =
        last ? Landed::NoneLeft : moveToQuestion(rs.position() + 1, +1, QStringLiteral("The next question"));
    if (landed == Landed::Refused)
        return;
    if (landed == Landed::NoneLeft) {
        platform::dialogs().notice(afterHeldNotice(QStringLiteral("This is the last question.")));
        if (m_visit.answers().mode() == study::AnswerMode::DontTell) {
            setControlVisible(u"cmdCheat", false);
            setControlVisible(u"grp1", true);
        }
    } else {
        UpdateDisplay();
    }
    if (m_visit.answers().mode() == study::AnswerMode::TurboAnswer)
        clearAnswerWidgets(true);
    else if (platform::Timer *t = timer(u"Timer4"))
        t->setMode(platform::TimerMode::Single);
    showQuestionAids();
}

void frmMain::Timer4_Action()
{
    clearAnswerWidgets(false);
}

void frmMain::cmdLast_Action()
{
    if (rs.recordCount() > 0 && !showMovedTo(rs.recordCount() - 1, -1, QStringLiteral("The last question")))
        return;
    clearAnswerWidgets(false);
    showQuestionAids();
}

bool frmMain::showMovedTo(int row, int step, const QString &what)
{
    switch (moveToQuestion(row, step, what)) {
    case Landed::Refused:
        return false;
    case Landed::Yes:
        UpdateDisplay();
        break;
    case Landed::NoneLeft:
        break;
    }
    return true;
}

frmMain::Landed frmMain::moveToQuestion(int row, int step, const QString &what, bool place, bool orBefore)
{
    // Questions found deleted on the way are left out together once the move ends:
    // one notice, one change of the marks, however many they are.
    std::vector<int> gone;
    const int from = row;
    Landed landed = Landed::NoneLeft;
    while (landed == Landed::NoneLeft) {
        if (row < 0 || row >= rs.recordCount()) {
            // Every question from there on is gone: the nearest one before it.
            if (!orBefore || step < 0 || from <= 0)
                break;
            step = -1;
            row = std::min(from, rs.recordCount()) - 1;
            place = true;
            continue;
        }
        switch (rs.moveToStored(row)) {
        case data::RecordSet::Stored::Read:
            landed = Landed::Yes;
            break;
        case data::RecordSet::Stored::Refused:
            // Told once; what was found gone is found again by the next move.
            platform::wasRead(false, what, rs.lastError());
            return Landed::Refused;
        case data::RecordSet::Stored::Gone:
            gone.push_back(row);
            row += step;
            break;
        }
    }
    if (!gone.empty())
        leaveOutOfSet(gone);
    if (landed == Landed::Yes) {
        if (place || !gone.empty())
            placeSet();
        m_rowReadForDisplay = true;
    }
    return landed;
}

void frmMain::leaveOutOfSet(const std::vector<int> &rows)
{
    // Only what the set holds of the first: its texts are no longer in the bank.
    data::RecordSet first = rs;
    first.moveFirst();
    for (int i = *std::min_element(rows.begin(), rows.end()); i > 0; --i)
        first.moveNext();
    const QString notice = study::deletedQuestionsNotice(
        first.field(QStringLiteral("QNUM")), first.field(QStringLiteral("Chapter")), int(rows.size()));
    rs.leaveOut(rows);
    moveMarksUp(rows);
    placeSet();
    countWholeBank();
    if (m_holdFollowNotice)
        holdNotice(notice);
    else
        platform::dialogs().notice(notice);
}

void frmMain::countWholeBank()
{
    data::RowCount whole = QVR1D.count(data::statements::wholeBank());
    if (!QVR1D.lastError().isEmpty())
        return;
    cs = std::move(whole);
    setText(u"txtSqlCall", data::format0(cs.recordCount()));
}

void frmMain::moveMarksUp(const std::vector<int> &)
{
    // The counts go by question: where the questions left stand now is all it takes.
    markCountedQuestions(true);
}

bool frmMain::markCountedQuestions(bool forgetLeft)
{
    std::vector<int> positions;
    if (!m_visit.answers().counted().isEmpty()) {
        const std::vector<qint64> ids = idsOf(rs);
        if (forgetLeft)
            m_visit.answers().counted().keepOnly(rs.table(), ids);
        positions = m_visit.answers().counted().positionsIn(rs.table(), ids);
    }
    // Written only when this window's marks moved: what another copy writes into the
    // table is its own. One statement, whole or not at all; inside another road's
    // change it waits for the next time, since that change may yet be rolled back.
    if (positions == m_markedPositions || QVR1D.inTransaction())
        return true;
    // The marks are this window's own bookkeeping, written from its counted questions
    // whatever the table held.
    QString error;
    data::Premise own = data::Premise::notNeeded();
    const bool ok = data::executeOnce(QVR1D, marksOf(positions), own, &error);
    if (ok)
        m_markedPositions = std::move(positions);
    rereadMark(QVR1D, &wq);
    return stored(ok, platform::plural(QStringLiteral("The counted marks of this set")), error);
}

void frmMain::placeSet()
{
    // The position of the row rs stands on; a set with none stands at its first place.
    const int count = rs.recordCount();
    const int position = count > 0 ? std::clamp(rs.position(), 0, count - 1) + 1 : 1;
    setText(u"txtSet", data::format0(position));
    setText(u"txtCount", data::format0(count));
    // The mark of the position, read when the window comes to stand there; a position
    // past the table's rows has none. One the bank refused shows none (the answer that
    // marks it tells).
    if (wq.field(QStringLiteral("ID")) != data::format0(position))
        readMark(QVR1D, position, &wq);
    setText(u"txtKey", wq.field(QStringLiteral("ID")));
    setText(u"lblX", countedMark());
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1")) {
        progress->setRawMaximum(count);
        progress->setRawValue(rs.hasCurrentRow() ? position : 0);
    }
}

bool frmMain::countedHere() const
{
    return rs.hasCurrentRow() &&
           m_visit.answers().counted().contains(rs.table(), rs.field(QStringLiteral("ID")).toLongLong());
}

QString frmMain::countedMark() const
{
    return countedHere() ? QStringLiteral("X") : QString();
}

QString frmMain::markToStore() const
{
    return m_storeAsCounted ? QStringLiteral("X") : countedMark();
}

bool frmMain::clearCountedMarks()
{
    // This visit's counts start again once the table has followed. Nothing to write
    // when no position is counted there, whoever marked it (another copy, a visit that
    // never reached "Exit", a NULL): the marks are as many as the questions, so the
    // bank finds the counted ones by their index.
    const data::RowCount marked = QVR1D.count(data::statements::anyCountedMark());
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The counted marks"),
                           QVR1D.lastError()))
        return false;
    if (marked.recordCount() > 0) {
        QString error;
        data::Premise own = data::Premise::notNeeded(); // the window's own marks
        const bool ok = stored(data::executeOnce(QVR1D, data::statements::clearMarks(), own, &error),
                               QStringLiteral("The clearing of the counted marks"), error);
        rereadMark(QVR1D, &wq);
        if (!ok)
            return false;
    }
    m_visit.answers().counted().clear();
    m_markedPositions.clear();
    // The counters go on over the visit's sets while each set is counted anew: the
    // number of sets begun tells a watcher of the visit which set an answer counted in.
    setProperty("countedSetsBegun", property("countedSetsBegun").toInt() + 1);
    return true;
}

bool frmMain::replaceSet(const data::Query &statement)
{
    data::RecordSet set;
    if (!readSet(statement, &set))
        return false;
    rs = std::move(set);
    return true;
}

bool frmMain::beginSet(int row)
{
    // The question to begin on is read first: a set whose question the bank refuses
    // is not begun, and the window stays on the question it showed.
    if (!readPlace(row))
        return false;
    // A new set is a new test: nothing in it is counted yet. Not cleared (told), the
    // set of the question on screen stays.
    if (!clearCountedMarks()) {
        backToShownSet();
        return false;
    }
    placeSet();
    UpdateDisplay();
    clearAnswerWidgets(false);
    showQuestionAids(false);
    return true;
}

frmMain::Landed frmMain::landNear(int row, bool place)
{
    return moveToQuestion(row, +1, QStringLiteral("The question"), place, true);
}

bool frmMain::readPlace(int row)
{
    if (rs.recordCount() == 0)
        return true;
    if (landNear(std::clamp(row, 0, rs.recordCount() - 1), true) != Landed::Refused)
        return true;
    backToShownSet();
    return false;
}

void frmMain::backToShownSet()
{
    rs = m_visit.shown().version();
    placeSet();
}

void frmMain::showPlace(int row)
{
    if (readPlace(row)) {
        markCountedQuestions();
        placeSet();
        UpdateDisplay();
    }
}

bool frmMain::UpDateMark()
{
    // The question and its place are the set's own; txtSet and txtKey only show them.
    if (!rs.hasCurrentRow())
        return false;
    const int position = rs.position() + 1;
    const QString key = data::format0(position);
    QString refused;
    if (wq.field(QStringLiteral("ID")) != key)
        refused = readMark(QVR1D, position, &wq);
    // The visit's answers counted the question (Answers::answer); the table only shows
    // the counted questions, and another copy may clear or delete its rows meanwhile.
    if (!wq.hasCurrentRow()) {
        // The table has no mark for a position that far; one it could not read is
        // told, and the table follows the counted questions once they move again.
        if (!refused.isEmpty())
            stored(false, QStringLiteral("The counted mark of this question"), refused);
        setText(u"lblX", countedMark());
        return true;
    }
    setText(u"txtIDKey", key);
    QString error;
    const bool ok = writeRow(wq, {{QStringLiteral("XX"), QStringLiteral("X")}}, &error);
    if (ok) {
        const auto at = std::lower_bound(m_markedPositions.begin(), m_markedPositions.end(), position);
        if (at == m_markedPositions.end() || *at != position)
            m_markedPositions.insert(at, position);
    }
    if (!wq.unchangedSinceRead() || !ok)
        readMark(QVR1D, position, &wq);
    if (!ok && error == QLatin1String("The row no longer exists.")) {
        // Another program deleted marks: the table is written again from the counted
        // questions, where it still has their rows.
        markCountedQuestions();
    } else if (!ok) {
        // Told; the table follows the counted questions once they move again.
        stored(false, QStringLiteral("The counted mark of this question"), error);
    }
    if (wq.field(QStringLiteral("ID")) != key)
        readMark(QVR1D, position, &wq);
    setText(u"lblX", countedMark());
    return true;
}
