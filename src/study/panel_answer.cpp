#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/values.h"
#include "platform/services.h"

#include <QRadioButton>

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
    const QString correct = rs.field(QStringLiteral("Answer"));
    bool chosen = false;
    for (const char letter : {'A', 'B', 'C', 'D'}) {
        const QString option = QStringLiteral("opt") + QLatin1Char(letter);
        const auto *radio = ctl<QRadioButton>(option);
        if (!radio || !radio->isChecked())
            continue;
        chosen = true;
        const QString l(QLatin1Char{letter});
        if (QString::compare(correct, l, Qt::CaseInsensitive) == 0) {
            setText(u"txtSA", QStringLiteral("Correct"));
            setText(u"txtCorrect", study::incremented(text(u"txtCorrect")));
            storing = storing && store({{u"txtX", "X", ""}});
        } else {
            setText(u"txtSA", QStringLiteral("Incorrect"));
            setText(u"txtIncorrect", study::incremented(text(u"txtIncorrect")));
            storing = storing &&
                      store({{u"txtX", "X", "X"}, {u"txtElephant", "Elephant", "X"}, {u"txtE", "E", "X"}});
        }
        const QByteArray value = l.toLatin1();
        storing = storing && store({{u"txtSnoop", "Snoop", value.constData()}});
    }
    // The table of contents counts these markers.
    frmContents::markersChanged();
    // Nothing chosen: an earlier question's verdict is neither shown nor spoken.
    if (!chosen)
        setText(u"txtSA", QString());

    const study::AnswerMode mode = currentMode();
    if (study::revealsAnswer(mode)) {
        setControlVisible(u"txtAnswer", true);
        setControlVisible(u"txtSA", true);
    }
    // The panel counts on every press and never marks the position.
    countAnswered();
    moveOnAndSpeak(mode);
}
