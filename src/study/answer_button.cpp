#include "study/frm_main.h"

#include "platform/services.h"

#include <QRadioButton>

void frmMain::cmdAnswer2_Action()
{
    platform::speech().speak(QStringLiteral(" "), true);
    // An empty set has no question whose answer could be counted or marked, and a
    // question the look showed anew was not the one answered.
    if (!m_visit.hasQuestionFor(study::AnswerRoad::AnswerButton) || answerMeetsReplacedQuestion())
        return;
    bool chosen = false;
    for (auto option : {u"optA", u"optB", u"optC", u"optD"}) {
        if (const auto *r = ctl<QRadioButton>(option); r && r->isChecked())
            chosen = true;
    }
    const study::Answers::Pressed pressed = m_visit.answer(chosen);
    // The option chosen was not counted (told when it was chosen): nothing to mark.
    if (pressed.refused)
        return;
    // Nothing chosen for the shown question: the verdict field still holds an
    // earlier question's verdict, which must be neither shown nor spoken.
    if (pressed.clearVerdict) {
        m_visit.scope().judgeVerdict(QString());
        showScope();
    }
    if (pressed.reveal) {
        setControlVisible(u"txtAnswer", true);
        setControlVisible(u"txtSA", true);
    }
    // A new question, not stored yet, has no mark and counts nothing; the set
    // stays on it.
    if (!pressed.marks)
        return;
    UpDateMark();
    showCounters();
    moveOnAndSpeak(pressed);
}

void frmMain::moveOnAndSpeak(const study::Answers::Pressed &pressed)
{
    // Moving on refills the fields: the verdict spoken is the one judged here.
    const QString verdict = m_visit.scope().verdict();
    const QString answer = text(u"txtAnswer");
    const QStringList options{text(u"txtA"), text(u"txtB"), text(u"txtC"), text(u"txtD")};
    if (pressed.showVerdict)
        setControlVisible(u"txtSA", true);
    // An option chosen just before typing began is judged, but the set stays
    // on the question whose typing waits.
    if (pressed.moveOn && !setMayNotMove())
        press(u"cmdNext");
    if (const auto *speak = ctl<QAbstractButton>(u"chkSpeak"); pressed.speak && speak && speak->isChecked())
        CallSpeak(verdict, answer, options);
}

void frmMain::cmdCheat_Action()
{
    if (m_visit.answers().scoreShownByCheat()) {
        m_visit.answers().setScoreShownByCheat(false);
        setControlVisible(u"grp1", false);
        setText(u"cmdCheat", QStringLiteral("Cheat"));
        return;
    }
    if (platform::dialogs().confirm(QStringLiteral("Its builds character to face the unknown. Do you really "
                                                   "want to see how you are doing on this test? "))) {
        platform::dialogs().notice(QStringLiteral("I am disappointed"));
        m_visit.answers().setScoreShownByCheat(true);
        setControlVisible(u"grp1", true);
        setText(u"cmdCheat", QStringLiteral("Hide score?"));
    } else {
        platform::dialogs().notice(QStringLiteral("You are truly bold?"));
    }
}
