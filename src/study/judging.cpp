#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/transaction.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "study/follow_read.h"
#include "study/follow_verdict.h"
#include "study/premises.h"

#include <QRadioButton>

namespace {

// The marker columns an answer writes, each from the field named after it without
// "txt" ("txtSnoop" -> "Snoop").
using Markers = QList<std::pair<const char16_t *, QString>>;

QString columnOf(const char16_t *field)
{
    return QStringView(field).mid(3).toString();
}

const QString kChangedSinceShown = QStringLiteral(
    "Another program changed this question since it was shown, so the answer was not counted.  "
    "It is shown now as it is stored; please answer it again.");

} // namespace

frmMain::AnswerWrite frmMain::writeAnswerMarkers(QChar letter, bool right)
{
    const Markers markers = right ? Markers{{u"txtX", QString()},
                                            {u"txtSnoop", QString(letter)},
                                            {u"txtRemember", QStringLiteral("X")}}
                                  : Markers{{u"txtX", QStringLiteral("X")},
                                            {u"txtElephant", QStringLiteral("X")},
                                            {u"txtE", QStringLiteral("X")},
                                            {u"txtSnoop", QString(letter)},
                                            {u"txtRemember", QStringLiteral("X")}};
    // One write, only onto the version of the question that was shown and judged:
    // another copy's answer to it changes only markers, which the student does not see.
    data::Premise premise = study::shownQuestion(rs, QStringLiteral("the answer was not counted"));
    QString error;
    const bool ok = data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            bool written = rs.edit();
            for (const auto &[field, value] : markers)
                written = written && rs.setField(columnOf(field), value);
            if (written && rs.update(change))
                return true;
            *why = rs.lastError();
            return false;
        },
        &error);
    // Another program deleted it: nothing to answer, it leaves the set as on a move.
    if (!ok && premise.gone())
        return AnswerWrite::Gone;
    if (!ok && premise.broken())
        return AnswerWrite::Changed;
    if (!ok) {
        stored(false, QStringLiteral("The answer"), error);
        return AnswerWrite::Refused;
    }
    // The fields show what is stored now.
    for (const auto &[field, value] : markers)
        setText(field, rs.field(columnOf(field)));
    frmContents::markersChanged();
    return AnswerWrite::Stored;
}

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

    const QString key = text(u"txtAnswer");
    // A new question is no question of the set yet: its key is checked, nothing is
    // counted, and rs, still on the question shown before it, takes no marker.
    if (newQuestionPending()) {
        showJudged(m_visit.answers().judge(letter, key, study::AnsweredQuestion::unsaved()));
        return;
    }
    // With no question on screen there is nothing to judge or to count.
    if (rs.atEnd() || !standsOnShownQuestion()) {
        m_judging = false;
        m_visit.answers().refuseChoice();
        return;
    }
    // The answer counts only once the bank has it: a refused write counts nothing
    // and the same answer can be given again.
    const AnswerWrite written = writeAnswerMarkers(letter, study::Answers::isRight(letter, key));
    if (written != AnswerWrite::Stored) {
        m_judging = false;
        m_visit.answers().refuseChoice();
        // Nothing chosen stays on screen, so the same option can be chosen again.
        if (QWidget *option = control(u"optA"))
            platform::clearRadioGroup(option->parentWidget());
        setRadios(QChar());
        // Typing that waits for Update stays on screen: showing the stored version
        // would drop it unasked. Update then asks before it replaces the stored question.
        if (written != AnswerWrite::Refused && storedEditPending())
            platform::dialogs().notice(
                (written == AnswerWrite::Changed ? QStringLiteral("Another program changed this question")
                                                 : QStringLiteral("Another program deleted this question")) +
                QStringLiteral(" since it was shown, so the answer was not counted.  Your changes stay "
                               "on screen."));
        else if (written == AnswerWrite::Changed)
            showChangedQuestion();
        else if (written == AnswerWrite::Gone)
            showQuestionAsStored();
        return;
    }
    showJudged(m_visit.answers().judge(letter, key, answeredQuestion()));
}

study::AnsweredQuestion frmMain::answeredQuestion() const
{
    if (newQuestionPending() || !rs.hasCurrentRow())
        return study::AnsweredQuestion::unsaved();
    return study::AnsweredQuestion::row(rs.table(), rs.field(QStringLiteral("ID")).toLongLong());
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

void frmMain::showChangedQuestion()
{
    platform::dialogs().notice(afterHeldNotice(kChangedSinceShown));
    showQuestionAsStored();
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
