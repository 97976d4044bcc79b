#include "study/frm_main.h"

#include "data/values.h"
#include "platform/services.h"

#include <QRadioButton>

void frmMain::cmdAnswer2_Action()
{
    platform::speech().speak(QStringLiteral(" "), true);
    // An empty set has no question whose answer could be counted or marked, and a
    // question the look showed anew was not the one answered.
    if (rs.atEnd() || answerMeetsReplacedQuestion())
        return;
    // The option chosen was not counted (told when it was chosen): nothing to mark.
    if (m_answerRefused)
        return;
    const study::AnswerMode mode = currentMode();

    // Nothing chosen for the shown question: the verdict field still holds an
    // earlier question's verdict, which must be neither shown nor spoken.
    bool chosen = false;
    for (auto option : {u"optA", u"optB", u"optC", u"optD"}) {
        if (const auto *r = ctl<QRadioButton>(option); r && r->isChecked())
            chosen = true;
    }
    if (!chosen)
        setText(u"txtSA", QString());

    if (study::revealsAnswer(mode)) {
        setControlVisible(u"txtAnswer", true);
        setControlVisible(u"txtSA", true);
    }
    // A new question, not stored yet, has no mark and counts nothing; the set
    // stays on it.
    if (newQuestionPending())
        return;
    // Counted once its answer is stored (judge); the table Mark only shows it.
    const bool counted = countedHere();
    if (!UpDateMark())
        return;
    if (!counted)
        countAnswered();
    moveOnAndSpeak(mode);
}

void frmMain::countAnswered()
{
    setText(u"txtCount1", study::incremented(text(u"txtCount1")));
    const qint32 wrong = study::counterValue(text(u"txtIncorrect"));
    const qint32 right = study::counterValue(text(u"txtCorrect"));
    setText(u"txtScore", study::scoreText(right, wrong));
}

void frmMain::moveOnAndSpeak(study::AnswerMode mode)
{
    // Moving on refills the fields: the verdict spoken is the one judged here.
    const QString verdict = text(u"txtSA");
    const QString answer = text(u"txtAnswer");
    const QStringList options{text(u"txtA"), text(u"txtB"), text(u"txtC"), text(u"txtD")};
    if (mode == study::AnswerMode::TurboAnswer)
        setControlVisible(u"txtSA", true);
    // An option chosen just before typing began is judged, but the set stays
    // on the question whose typing waits.
    if (study::movesOn(mode) && !setMayNotMove())
        press(u"cmdNext");
    if (const auto *speak = ctl<QAbstractButton>(u"chkSpeak"); speak && speak->isChecked())
        CallSpeak(verdict, answer, options);
}

bool frmMain::answerRefusedWhileEditing()
{
    // These modes move on after the answer, away from typing that waits for
    // Save or Update: the choice is refused before anything is judged.
    return study::movesOn(currentMode()) && refusedWhileEditing(QStringLiteral("The answer was not counted"));
}

void frmMain::cmdCheat_Action()
{
    if (text(u"cmdCheat") == QLatin1String("Hide score?")) {
        setControlVisible(u"grp1", false);
        setText(u"cmdCheat", QStringLiteral("Cheat"));
        return;
    }
    if (platform::dialogs().confirm(QStringLiteral("Its builds character to face the unknown. Do you really "
                                                   "want to see how you are doing on this test? "))) {
        platform::dialogs().notice(QStringLiteral("I am disappointed"));
        setControlVisible(u"grp1", true);
        setText(u"cmdCheat", QStringLiteral("Hide score?"));
    } else {
        platform::dialogs().notice(QStringLiteral("You are truly bold?"));
    }
}
