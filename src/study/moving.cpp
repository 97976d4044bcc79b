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
    const study::AidButtons aids = m_visit.shown().aidButtons();
    setControlVisible(u"cmdTeach2", aids.teach);
    if (const auto *speak = ctl<QAbstractButton>(u"chkSpeak"); readAloud && speak && speak->isChecked())
        press(u"cmdRead");
    setControlVisible(u"Canvas4", false);
    setControlVisible(u"cmdPicture", aids.picture);
    setControlVisible(u"mov1", false);
    setControlVisible(u"cmdVideo", aids.video);
}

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
    const study::Landing landing = m_visit.set().land(row, step, place, orBefore);
    if (landing.result == Landed::Refused) {
        // Told once; what was found gone is found again by the next move.
        platform::wasRead(false, what, landing.refusal);
        return Landed::Refused;
    }
    if (!landing.notice.isEmpty())
        showLeftOut(landing.notice);
    if (landing.result == Landed::Yes) {
        if (landing.placeAgain)
            placeSet();
        m_rowReadForDisplay = true;
    }
    return landing.result;
}

void frmMain::leaveOutOfSet(const std::vector<int> &rows)
{
    showLeftOut(m_visit.set().leaveOut(rows));
}

void frmMain::showLeftOut(const QString &notice)
{
    markCountedQuestions(true);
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
    m_visit.scope().countBank(whole.recordCount());
    showScope();
}

bool frmMain::markCountedQuestions(bool forgetLeft)
{
    QString error;
    const bool ok = m_visit.set().markCounted(QVR1D, m_visit.answers().counted(), forgetLeft, &error);
    return stored(ok, platform::plural(QStringLiteral("The counted marks of this set")), error);
}

void frmMain::placeSet()
{
    const study::SetPlace place = m_visit.set().place(QVR1D);
    setText(u"txtSet", place.position);
    setText(u"txtCount", place.count);
    setText(u"txtKey", place.key);
    setText(u"lblX", countedMark());
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1")) {
        progress->setRawMaximum(place.progressMaximum);
        progress->setRawValue(place.progressValue);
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
    // This visit's counts start again once the table has followed.
    QString error;
    switch (m_visit.set().clearMarks(QVR1D, &error)) {
    case study::MarksCleared::ReadRefused:
        platform::wasRead(false, QStringLiteral("The counted marks"), error);
        return false;
    case study::MarksCleared::WriteRefused:
        stored(false, QStringLiteral("The clearing of the counted marks"), error);
        return false;
    case study::MarksCleared::Cleared:
        break;
    }
    m_visit.answers().counted().clear();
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
    m_visit.set().take(std::move(set));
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
    const bool ok = writeRow(wq, {{QStringLiteral("XX"), QStringLiteral("X")}}, &error);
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
