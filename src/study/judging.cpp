#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "study/follow_read.h"
#include "study/follow_verdict.h"

#include <QRadioButton>

void frmMain::judge(QChar letter)
{
    if (m_judging)
        return;
    // The option was chosen on what the student saw, not on what the look shows now
    // (also when the choice was a click on a drawn radio, judged by its timer).
    if (answerMeetsReplacedQuestion())
        return;
    m_judging = true;
    if (auto *option = ctl<QRadioButton>(QStringLiteral("opt") + letter))
        option->setChecked(true);
    showJudging(m_visit.judge(QVR1D, letter, text(u"txtAnswer")));
}

void frmMain::showJudging(const study::Judging &judging)
{
    using Result = study::Judging::Result;
    if (judging.result == Result::Refused)
        stored(false, QStringLiteral("The answer"), judging.error);
    if (judging.result == Result::NoQuestion || judging.notCounted())
        m_judging = false;
    if (judging.notCounted()) {
        // Nothing chosen stays on screen, so the same option can be chosen again.
        if (QWidget *option = control(u"optA"))
            platform::clearRadioGroup(option->parentWidget());
        setRadios(QChar());
        if (!judging.notice.isEmpty())
            platform::dialogs().notice(afterHeldNotice(judging.notice));
        if (judging.showAsStored)
            showQuestionAsStored();
        return;
    }
    if (judging.result == Result::NoQuestion)
        return;
    if (judging.result == Result::Judged) {
        // The fields show what is stored now.
        for (const auto &[column, value] : judging.markers)
            setText(QStringLiteral("txt") + column, value);
        frmContents::markersChanged();
    }
    showJudged(judging.judged);
}

void frmMain::showJudged(const study::Answers::Judged &judged)
{
    m_visit.scope().judgeVerdict(judged.verdict);
    showScope();
    showCounters();
    m_judging = false;
    if (judged.pressAnswer)
        press(u"cmdAnswer2");
}

void frmMain::showQuestionAsStored()
{
    // A set of questions read by ID is read again as the look reads it: the chapters
    // tell a question whose chapter was renamed while its text was corrected from
    // another record that took its ID, which a move alone cannot.
    if (study::followsById(rs)) {
        followVisit({});
        return;
    }
    if (landNear(rs.position(), true) == Landed::Yes) {
        UpdateDisplay();
        clearAnswerWidgets(false);
        showQuestionAids(false);
    }
}

void frmMain::optA_Action()
{
    judge(u'A');
}
void frmMain::optB_Action()
{
    judge(u'B');
}
void frmMain::optC_Action()
{
    judge(u'C');
}
void frmMain::optD_Action()
{
    judge(u'D');
}
