#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "platform/services.h"

#include <QRadioButton>

#include <optional>

// The Answer button of the copy-to-chapter panel: stores the shown question
// through Update, then judges and counts it on every press.

void frmMain::cmdAnswer_Action()
{
    // No question on screen: nothing to judge, count or move from.
    if (!m_visit.hasQuestionFor(study::AnswerRoad::Panel))
        return;
    if (answerMeetsReplacedQuestion())
        return;
    if (refusedWhileNew(QStringLiteral("The answer was not counted")))
        return;
    platform::speech().speak(QStringLiteral(" "), true);

    // Update stores the question as counted; lblX shows it until Update shows the
    // question again as this visit counted it.
    setText(u"lblX", QStringLiteral("X"));
    setControlEnabled(u"cmdSave2", true);
    std::optional<QChar> chosen;
    for (const QChar letter : {u'A', u'B', u'C', u'D'}) {
        if (const auto *radio = ctl<QRadioButton>(QStringLiteral("opt") + letter);
            radio && radio->isChecked())
            chosen = letter;
    }
    const study::PanelAnswered answered =
        m_visit.panelAnswer(chosen, [this] { return updateShownQuestion(); });
    if (!answered.stored)
        return;
    setControlEnabled(u"cmdSave", false);

    if (const auto &judged = answered.pressed.judged) {
        m_visit.scope().judgeVerdict(judged->verdict);
        showScope();
        showCounters();
    }
    // The markers are written into the question Update stored, by the writer of the
    // shown question (which asks before it replaces another program's change); the
    // fields show them.
    QList<QPair<QString, QString>> values;
    for (const auto &[column, value] : answered.markers) {
        setText(QStringLiteral("txt") + column, value);
        values.append({column, value});
    }
    storeIntoShownQuestion(values, QStringLiteral("The answer"));
    // The table of contents counts these markers.
    frmContents::markersChanged();
    const study::Answers::Pressed &pressed = answered.pressed.pressed;
    // Nothing chosen: an earlier question's verdict is neither shown nor spoken.
    if (pressed.clearVerdict) {
        m_visit.scope().judgeVerdict(QString());
        showScope();
    }
    if (pressed.reveal) {
        setControlVisible(u"txtAnswer", true);
        setControlVisible(u"txtSA", true);
    }
    // The panel counts on every press and never marks the position.
    showCounters();
    moveOnAndSpeak(pressed);
}
