#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/services.h"

#include <QRadioButton>

#include <optional>

// The Answer button of the copy-to-chapter panel: stores the shown question
// through Update, then judges and counts it on every press.

namespace {

struct Marker
{
    const char16_t *field;
    const char *column;
    const char *value;
};

} // namespace

void frmMain::cmdAnswer_Action()
{
    // No question on screen: nothing to judge, count or move from.
    if (!standsOnShownQuestion() && !newQuestionPending())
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
    // Update returns to the written row itself, so the markers and the verdict
    // below belong to the question that was answered.
    m_storeAsCounted = true;
    const bool updated = updateShownQuestion();
    m_storeAsCounted = false;
    if (!updated)
        return;
    setControlEnabled(u"cmdSave", false);

    auto store = [&](std::initializer_list<Marker> markers) {
        QList<QPair<QString, QString>> values;
        for (const Marker &m : markers) {
            setText(m.field, QString::fromLatin1(m.value));
            values.append({QString::fromLatin1(m.column), text(m.field).trimmed()});
        }
        return storeIntoShownQuestion(values, QStringLiteral("The answer"));
    };

    bool storing = store({{u"txtRemember", "Remember", "X"}});

    // Judged against the answered row's own letter (Update stored the shown one there).
    std::optional<QChar> chosen;
    for (const QChar letter : {u'A', u'B', u'C', u'D'}) {
        if (const auto *radio = ctl<QRadioButton>(QStringLiteral("opt") + letter);
            radio && radio->isChecked())
            chosen = letter;
    }
    const study::Answers::PanelPressed answered =
        m_visit.answers().panelAnswer(chosen, rs.field(QStringLiteral("Answer")));
    if (const auto &judged = answered.judged) {
        m_visit.scope().judgeVerdict(judged->verdict);
        showScope();
        showCounters();
        storing =
            storing &&
            (judged->right
                 ? store({{u"txtX", "X", ""}})
                 : store({{u"txtX", "X", "X"}, {u"txtElephant", "Elephant", "X"}, {u"txtE", "E", "X"}}));
        const QByteArray value = QString(*chosen).toLatin1();
        storing = storing && store({{u"txtSnoop", "Snoop", value.constData()}});
    }
    // The table of contents counts these markers.
    frmContents::markersChanged();
    const study::Answers::Pressed &pressed = answered.pressed;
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
