#include "study/frm_main.h"

#include "data/statements.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/timer.h"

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
    setText(u"txtSet", QStringLiteral("1"));
    rs.moveFirst();
    wq.moveFirst();
    UpdateDisplay();
    showPosition(*this);
    clearAnswerWidgets(false);
    showQuestionAids(readAloud);
}

void frmMain::cmdPrevious_Action()
{
    // Position 1, or a set that already stands on its first row, stays put.
    if (text(u"txtSet") != QLatin1String("1") && rs.position() > 0) {
        setText(u"txtSet", data::format0(study::counterValue(text(u"txtSet")) - 1));
        rs.movePrevious();
        wq.movePrevious();
        UpdateDisplay();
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
    if (last) {
        platform::dialogs().notice(QStringLiteral("This is the last question."));
        if (currentMode() == study::AnswerMode::DontTell) {
            setControlVisible(u"cmdCheat", false);
            setControlVisible(u"grp1", true);
        }
    } else {
        setText(u"txtSet", data::format0(study::plusOne(study::counterValue(text(u"txtSet")))));
        wq.moveNext();
        rs.moveNext();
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
        setText(u"txtSet", text(u"txtCount"));
        rs.moveLast();
        // From the first mark, so a mark standing beyond the last position is
        // found too; the walk ends at the end of the marks at the latest.
        const QString last = text(u"txtCount");
        wq.moveFirst();
        while (!wq.atEnd() && wq.field(QStringLiteral("ID")) != last)
            wq.moveNext();
        setText(u"txtKey", wq.field(QStringLiteral("ID")));
        UpdateDisplay();
    }
    showPosition(*this);
    clearAnswerWidgets(false);
    showQuestionAids();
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
    // Marks belong to positions: those counted in the set before would keep the
    // answers to this set's questions from counting.
    clearCountedMarks();
    showPlace(row);
    clearAnswerWidgets(false);
    showQuestionAids(false);
}

void frmMain::showPlace(int row)
{
    rs.moveFirst();
    for (int i = 0; i < row && rs.hasCurrentRow(); ++i)
        rs.moveNext();
    if (!rs.hasCurrentRow())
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

void frmMain::UpDateMark()
{
    if (wq.atEnd())
        return;
    setText(u"txtIDKey", text(u"txtKey"));
    setText(u"lblX", QStringLiteral("X"));
    QString error;
    bool ok = writeRow(wq, {{QStringLiteral("XX"), text(u"lblX").trimmed()}}, &error);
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
}
