#include "study/frm_main.h"

#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/write_notice.h"

#include <QAbstractButton>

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

void showPosition(frmMain &w)
{
    if (auto *progress = w.ctl<platform::ProgressBar>(u"ProgressBar1"))
        progress->setRawValue(study::counterValue(w.text(u"txtSet")));
}

} // namespace

void frmMain::cmdFirst_Action()
{
    showFirstQuestion(true);
}

void frmMain::showFirstQuestion(bool readAloud)
{
    if (rs.recordCount() > 0 &&
        moveToQuestion(0, +1, QStringLiteral("The first question")) == Landed::Refused)
        return;
    if (rs.recordCount() == 0) {
        setText(u"txtSet", QStringLiteral("1"));
        rs.moveFirst();
        wq.moveFirst();
    }
    UpdateDisplay();
    showPosition(*this);
    clearAnswerWidgets(false);
    showQuestionAids(readAloud);
}

void frmMain::cmdPrevious_Action()
{
    // Position 1, or a set that already stands on its first row, stays put.
    if (text(u"txtSet") != QLatin1String("1") && rs.position() > 0) {
        switch (moveToQuestion(rs.position() - 1, -1, QStringLiteral("The previous question"))) {
        case Landed::Refused:
            return;
        case Landed::Yes:
            UpdateDisplay();
            break;
        case Landed::NoneLeft:
            break;
        }
    }
    showPosition(*this);
    clearAnswerWidgets(false);
    showQuestionAids();
}

void frmMain::cmdNext_Action()
{
    setText(u"txtCount", data::format0(rs.recordCount()));
    // The position text may disagree with a set loaded since; the set itself
    // decides whether a next row exists.
    const bool last = text(u"txtSet") == text(u"txtCount") || rs.position() + 1 >= rs.recordCount();
    const Landed landed =
        last ? Landed::NoneLeft : moveToQuestion(rs.position() + 1, +1, QStringLiteral("The next question"));
    if (landed == Landed::Refused)
        return;
    if (landed == Landed::NoneLeft) {
        platform::dialogs().notice(QStringLiteral("This is the last question."));
        if (currentMode() == study::AnswerMode::DontTell) {
            setControlVisible(u"cmdCheat", false);
            setControlVisible(u"grp1", true);
        }
    } else {
        UpdateDisplay();
    }
    showPosition(*this);
    if (currentMode() == study::AnswerMode::TurboAnswer)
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
    if (rs.recordCount() > 0) {
        switch (moveToQuestion(rs.recordCount() - 1, -1, QStringLiteral("The last question"))) {
        case Landed::Refused:
            return;
        case Landed::Yes:
            setText(u"txtKey", wq.field(QStringLiteral("ID")));
            UpdateDisplay();
            break;
        case Landed::NoneLeft:
            break;
        }
    }
    showPosition(*this);
    clearAnswerWidgets(false);
    showQuestionAids();
}

frmMain::Landed frmMain::moveToQuestion(int row, int step, const QString &what, bool place)
{
    while (row >= 0 && row < rs.recordCount()) {
        switch (rs.moveToStored(row)) {
        case data::RecordSet::Stored::Read:
            if (place) {
                setText(u"txtSet", data::format0(row + 1));
                // From the first mark, so a mark standing beyond the set is found too.
                wq.moveToFirst(QStringLiteral("ID"), data::format0(row + 1));
            }
            m_rowReadForDisplay = true;
            return Landed::Yes;
        case data::RecordSet::Stored::Refused:
            platform::wasRead(false, what, rs.lastError());
            return Landed::Refused;
        case data::RecordSet::Stored::Gone:
            if (!leaveOutGoneQuestion(row))
                return Landed::Refused;
            if (step < 0)
                --row; // otherwise the follower now stands at row
            break;
        }
    }
    return Landed::NoneLeft;
}

bool frmMain::leaveOutGoneQuestion(int row)
{
    data::RecordSet gone = rs;
    gone.moveFirst();
    for (int i = 0; i < row; ++i)
        gone.moveNext();
    // Only what the set holds of it: its texts are no longer in the bank.
    const QString name = QStringLiteral("Question ") + gone.field(QStringLiteral("QNUM")) +
                         QStringLiteral(" of chapter ") + gone.field(QStringLiteral("Chapter"));

    // The marks belong to positions: those after the question move up one with it.
    QStringList marks;
    for (wq.moveFirst(); !wq.atEnd(); wq.moveNext())
        marks.append(wq.field(QStringLiteral("XX")));
    QString error;
    bool ok = true;
    {
        data::Transaction change(QVR1D);
        ok = change.begun();
        if (!ok)
            error = change.lastError();
        wq.moveFirst();
        for (int i = 0; ok && i < marks.size(); ++i, wq.moveNext()) {
            const QString moved = i < row ? marks[i] : i + 1 < marks.size() ? marks[i + 1] : QString();
            if (moved != marks[i])
                ok = writeRow(wq, {{QStringLiteral("XX"), moved}}, &error);
        }
        if (ok && !change.commit()) {
            ok = false;
            error = change.lastError();
        }
    }
    wq = QVR1D.select(data::statements::marks());
    if (!stored(ok, QStringLiteral("The counted marks of the questions after it"), error))
        return false;

    const int shown = rs.position();
    rs.leaveOut(row);
    platform::dialogs().notice(
        name + QStringLiteral(" was deleted by another program; it is left out of this set."));
    setText(u"txtCount", data::format0(rs.recordCount()));
    if (shown > row)
        setText(u"txtSet", data::format0(shown)); // one up, as it moved
    wq.moveToFirst(QStringLiteral("ID"), text(u"txtSet"));
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1"))
        progress->setRawMaximum(rs.recordCount());
    return true;
}

bool frmMain::clearCountedMarks()
{
    // Nothing to write when no position is counted. The marks are as many as the
    // questions, so they are looked at in place, not walked field by field.
    if (!wq.anyFieldNotEmpty(QStringLiteral("XX")))
        return true;
    const bool ok = stored(QVR1D.execute(data::statements::clearMarks()) && QVR1D.commit(),
                           QStringLiteral("The clearing of the counted marks"), QVR1D);
    wq = QVR1D.select(data::statements::marks());
    return ok;
}

void frmMain::beginSet(int row)
{
    // The question to begin on is read first: a set whose question the bank refuses
    // is not begun, and the window stays on the question it showed.
    if (!readPlace(row))
        return;
    // Marks belong to positions: those counted in the set before would keep the
    // answers to this set's questions from counting. Not cleared (told), the set
    // of the question on screen stays.
    if (!clearCountedMarks()) {
        backToShownSet();
        return;
    }
    showReadPlace();
    clearAnswerWidgets(false);
    showQuestionAids(false);
}

frmMain::Landed frmMain::landNear(int row, bool place)
{
    const Landed landed = moveToQuestion(row, +1, QStringLiteral("The question"), place);
    // Every question from there on was deleted: the last one left.
    if (landed == Landed::NoneLeft && rs.recordCount() > 0)
        return moveToQuestion(rs.recordCount() - 1, -1, QStringLiteral("The question"));
    return landed;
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
    rs = m_shownSet;
    setText(u"txtCount", data::format0(rs.recordCount()));
    setText(u"txtSet", data::format0(rs.position() + 1));
    wq.moveToFirst(QStringLiteral("ID"), text(u"txtSet"));
}

void frmMain::showPlace(int row)
{
    if (readPlace(row))
        showReadPlace();
}

void frmMain::showReadPlace()
{
    if (rs.recordCount() == 0)
        rs.moveFirst();
    const int position = rs.hasCurrentRow() ? rs.position() + 1 : 1;
    setText(u"txtSet", data::format0(position));
    wq.moveToFirst(QStringLiteral("ID"), data::format0(position));
    UpdateDisplay();
    if (auto *progress = ctl<platform::ProgressBar>(u"ProgressBar1")) {
        progress->setRawMaximum(rs.recordCount());
        progress->setRawValue(rs.hasCurrentRow() ? position : 0);
    }
}

bool frmMain::UpDateMark()
{
    if (wq.atEnd())
        return true;
    setText(u"txtIDKey", text(u"txtKey"));
    QString error;
    bool ok = writeRow(wq, {{QStringLiteral("XX"), QStringLiteral("X")}}, &error);
    if (ok && !QVR1D.commit()) {
        ok = false;
        error = QVR1D.lastError();
    }
    stored(ok, QStringLiteral("The counted mark of this question"), error);
    // The marks as stored now: unless something besides this write changed them,
    // the set already holds them (the write refreshed its row).
    if (!wq.unchangedSinceRead())
        wq = QVR1D.select(data::statements::marks());
    wq.moveToFirst(QStringLiteral("ID"), text(u"txtIDKey"));
    setText(u"lblX", wq.field(QStringLiteral("XX")));
    return ok;
}
