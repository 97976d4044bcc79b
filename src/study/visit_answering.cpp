#include "data/database.h"
#include "data/premise.h"
#include "data/record_set.h"
#include "data/row_writes.h"
#include "data/settings_row.h"
#include "study/premises.h"
#include "study/visit.h"

// An answer as the visit takes it: judged, written into the question's row, counted,
// and what the window shows and tells of it.

namespace study {

namespace {

// What the window tells when typing that waits for Update stays on screen although
// the question it edits changed or went.
QString typingStaysNotice(Judging::Result result)
{
    return (result == Judging::Result::Changed ? QStringLiteral("Another program changed this question")
                                               : QStringLiteral("Another program deleted this question")) +
           QStringLiteral(" since it was shown, so the answer was not counted.  Your changes stay "
                          "on screen.");
}

} // namespace

AnswerMarkers answerMarkers(QChar letter, bool right)
{
    const QString x = QStringLiteral("X");
    if (right)
        return {{QStringLiteral("X"), QString()},
                {QStringLiteral("Snoop"), QString(letter)},
                {QStringLiteral("Remember"), x}};
    return {{QStringLiteral("X"), x},
            {QStringLiteral("Elephant"), x},
            {QStringLiteral("E"), x},
            {QStringLiteral("Snoop"), QString(letter)},
            {QStringLiteral("Remember"), x}};
}

bool Visit::standsOnShown() const
{
    const data::RecordSet &rows = m_set.rows();
    return rows.hasCurrentRow() && m_shown.isRow(rows.table(), rows.field(QStringLiteral("ID")));
}

bool Visit::hasQuestionFor(AnswerRoad road) const
{
    switch (road) {
    case AnswerRoad::Option:
        return m_shown.newQuestionPending() || (!m_set.rows().atEnd() && standsOnShown());
    case AnswerRoad::AnswerButton:
        return !m_set.rows().atEnd();
    case AnswerRoad::Panel:
        return standsOnShown() || m_shown.newQuestionPending();
    }
    return false;
}

AnsweredQuestion Visit::answeredQuestion() const
{
    const data::RecordSet &rows = m_set.rows();
    if (m_shown.newQuestionPending() || !rows.hasCurrentRow())
        return AnsweredQuestion::unsaved();
    return AnsweredQuestion::row(rows.table(), rows.field(QStringLiteral("ID")).toLongLong());
}

Judging Visit::judge(data::Database &db, QChar letter, const QString &typedKey)
{
    Judging out;
    // The key is what the student typed while the question is being edited (a new
    // question's, or a stored one's while its edit waits); otherwise the key of the
    // version shown, which the locked field only shows.
    const QString key = m_shown.newQuestionPending() || m_shown.storedEditPending()
                            ? typedKey
                            : m_shown.version().field(QStringLiteral("Answer"));
    // A new question is no question of the set yet: its key is checked, nothing is
    // counted, and the set, still on the question shown before it, takes no marker.
    if (m_shown.newQuestionPending()) {
        out.result = Judging::Result::Unsaved;
        out.judged = m_answers.judge(letter, key, AnsweredQuestion::unsaved());
        return out;
    }
    // With no question on screen there is nothing to judge or to count.
    if (!hasQuestionFor(AnswerRoad::Option)) {
        m_answers.refuseChoice();
        return out;
    }
    // One write, only onto the version of the question that was shown and judged:
    // another copy's answer to it changes only markers, which the student does not see.
    data::RecordSet &rows = m_set.rows();
    const AnswerMarkers markers = answerMarkers(letter, Answers::isRight(letter, key));
    data::Premise premise = shownQuestion(rows, QStringLiteral("the answer was not counted"));
    QList<QPair<QString, QVariant>> values;
    for (const auto &[column, value] : markers)
        values.append({column, value});
    const bool ok = data::updateRow(db, rows, values, premise, &out.error);
    if (!ok) {
        // The answer counts only once the bank has it: a refused write counts nothing
        // and the same answer can be given again.
        m_answers.refuseChoice();
        out.result = premise.gone()     ? Judging::Result::Gone
                     : premise.broken() ? Judging::Result::Changed
                                        : Judging::Result::Refused;
        if (out.result == Judging::Result::Refused)
            return out;
        out.error.clear();
        // Typing that waits for Update stays on screen: showing the stored version
        // would drop it unasked.
        if (m_shown.storedEditPending()) {
            out.notice = typingStaysNotice(out.result);
            return out;
        }
        // A deleted question leaves the set as on a move, which tells it.
        if (out.result == Judging::Result::Changed)
            out.notice = LookMemory::answerNotice(LookMemory::Shown::Changed);
        out.showAsStored = true;
        return out;
    }
    for (const auto &[column, value] : markers)
        out.markers.append({column, rows.field(column)});
    out.result = Judging::Result::Judged;
    out.judged = m_answers.judge(letter, key, answeredQuestion());
    return out;
}

Answers::Pressed Visit::answer(bool optionChosen)
{
    // Counted once its answer is stored (judge); the table Mark only shows it.
    return m_answers.answer(answeredQuestion(), optionChosen);
}

PanelAnswered Visit::panelAnswer(std::optional<QChar> chosen, const std::function<bool()> &storeQuestion)
{
    PanelAnswered out;
    // Update stores the question as counted and returns to the written row itself,
    // so the key judged and the markers belong to the question that was answered.
    m_storeAsCounted = true;
    out.stored = storeQuestion();
    m_storeAsCounted = false;
    if (!out.stored)
        return out;
    out.pressed = m_answers.panelAnswer(chosen, m_set.rows().field(QStringLiteral("Answer")));
    out.markers = {{QStringLiteral("Remember"), QStringLiteral("X")}};
    if (const auto &judged = out.pressed.judged) {
        for (const auto &[column, value] : answerMarkers(*chosen, judged->right)) {
            // Stored as the fields show them: a cleared marker is an empty text.
            if (column != QLatin1String("Remember"))
                out.markers.append({column, value.isNull() ? QStringLiteral("") : value});
        }
    }
    return out;
}

QString Visit::markToStore() const
{
    const data::RecordSet &rows = m_set.rows();
    const bool counted =
        rows.hasCurrentRow() &&
        m_answers.counted().contains(rows.table(), rows.field(QStringLiteral("ID")).toLongLong());
    return m_storeAsCounted || counted ? QStringLiteral("X") : QString();
}

ModeChosen Visit::chooseMode(data::Database &db, AnswerMode mode)
{
    // The settings row's one writer: a missing row and a held bank refuse as every
    // other setting does.
    ModeChosen out;
    out.stored = data::storeSettings(db, {{QStringLiteral("state"), Answers::storedText(mode)}},
                                     data::Premise::notNeeded(), &out.error);
    // A mode that was not stored is not taken either: answers are counted by the
    // mode the bank holds.
    if (out.stored)
        m_answers.setMode(mode);
    return out;
}

} // namespace study
