#include "study/frm_main.h"

#include "data/premise.h"
#include "data/row_writes.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <algorithm>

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
    if (m_visit.answers().mode() == study::AnswerMode::TurboAnswer) {
        clearAnswerWidgets(true);
    } else {
        // A notice the road holds is told as it returns, before Timer4 can fire: the
        // last question's option and verdict never stand beside the next one under it.
        if (!m_visit.roads().held().isEmpty())
            clearAnswerWidgets(false);
        if (platform::Timer *t = timer(u"Timer4"))
            t->setMode(platform::TimerMode::Single);
    }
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

bool frmMain::clearCountedMarks()
{
    // This visit's counts start again once the table has followed.
    QString error;
    switch (m_visit.clearCountedMarks(QVR1D, &error)) {
    case study::MarksCleared::ReadRefused:
        platform::wasRead(false, QStringLiteral("The counted marks"), error);
        return false;
    case study::MarksCleared::WriteRefused:
        stored(false, QStringLiteral("The clearing of the counted marks"), error);
        return false;
    case study::MarksCleared::Cleared:
        break;
    }
    countedSetBegun();
    return true;
}

void frmMain::countedSetBegun()
{
    // The counters go on over the visit's sets while each set is counted anew: the
    // number of sets begun tells a watcher of the visit which set an answer counted in.
    setProperty("countedSetsBegun", property("countedSetsBegun").toInt() + 1);
}

bool frmMain::replaceSet(const data::Query &statement)
{
    const QString error = m_visit.set().replace(QVR1D, statement);
    return platform::wasRead(error.isEmpty(), QStringLiteral("The questions"), error);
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
    // Another program's commit that the new set was read after (while a confirm
    // waited, say) is one no look will meet: "Total Count" is taken again with it.
    if (!m_visit.scope().bankCountedAt(rs.readAtVersion()))
        countWholeBank();
    placeSet();
    UpdateDisplay();
    clearAnswerWidgets(false);
    showQuestionAids(false);
    return true;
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
        refused = m_visit.set().readMark(QVR1D, position);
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
    const bool ok = m_visit.set().writeMark(QVR1D, &error);
    if (ok)
        m_visit.set().positionMarked(position);
    if (!wq.unchangedSinceRead() || !ok)
        m_visit.set().readMark(QVR1D, position);
    if (!ok && error == QLatin1String("The row no longer exists.")) {
        // Another program deleted marks: the table is written again from the counted
        // questions, where it still has their rows.
        markCountedQuestions();
    } else if (!ok) {
        // Told; the table follows the counted questions once they move again.
        stored(false, QStringLiteral("The counted mark of this question"), error);
    }
    if (wq.field(QStringLiteral("ID")) != key)
        m_visit.set().readMark(QVR1D, position);
    setText(u"lblX", countedMark());
    return true;
}
