/*
 * Keeps a visit's counters and decides what each answer changes. judge gives the verdict and
 * counts right or wrong; answer counts the question as answered, recomputes the score and adds the
 * question to m_counted, so later presses on it count nothing more. panelAnswer counts both on
 * every press without that record. refuseChoice sets m_choiceRefused, which makes the next Answer
 * press do nothing until judge or questionShown clears it.
 */
#include "study/visit_answers.h"

namespace study {

namespace {

// Compared ignoring case, so "correct" and "CORRECT" both name the right counter.
bool isColumn(QLatin1String column, QLatin1String name)
{
    return column.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> Counters::stored(QLatin1String column) const
{
    const QString *counter = nullptr;
    if (isColumn(column, QLatin1String("Correct")) || isColumn(column, QLatin1String("Right")))
        counter = &right;
    else if (isColumn(column, QLatin1String("Incorrect")) || isColumn(column, QLatin1String("Wrong")))
        counter = &wrong;
    else if (isColumn(column, QLatin1String("Score")))
        counter = &score;
    else if (isColumn(column, QLatin1String("Count")))
        counter = &answered;
    if (!counter)
        return std::nullopt;
    const QString text = counter->trimmed();
    // A null counter becomes an empty text, so a stored column is never NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

bool Answers::hasResult() const
{
    // Only the three counts decide; the score is not looked at.
    for (const QString *counter : {&m_counters.answered, &m_counters.right, &m_counters.wrong})
        if (counterValue(*counter) != 0)
            return true;
    return false;
}

void Answers::takeLastTest(const QString &right, const QString &wrong, const QString &score,
                           const QString &answered)
{
    // The braces follow the field order of Counters (right, wrong, answered, score), not the
    // parameter order.
    m_counters = {right, wrong, answered, storedScore(score, right, wrong)};
}

void Answers::takeSession(const QString &right, const QString &wrong, const QString &score)
{
    // The answered count is left as it was.
    m_counters.right = right;
    m_counters.wrong = wrong;
    m_counters.score = storedScore(score, right, wrong);
}

QString Answers::storedText(AnswerMode mode)
{
    return study::modeText(mode).trimmed();
}

bool Answers::isCounted(const AnsweredQuestion &question) const
{
    return question.stored && m_counted.contains(question.table, question.id);
}

bool Answers::isRight(QChar letter, const QString &key)
{
    // The whole key is compared and not trimmed: for letter 'B', the key "b" is right, but " b" or
    // "bc" is wrong.
    return key.compare(QString(letter), Qt::CaseInsensitive) == 0;
}

Answers::Judged Answers::verdictOn(QChar letter, const QString &key)
{
    Judged judged;
    judged.right = isRight(letter, key);
    judged.verdict = judged.right ? QStringLiteral("Correct") : QStringLiteral("Incorrect");
    return judged;
}

void Answers::countVerdict(Judged &judged)
{
    QString &counter = judged.right ? m_counters.right : m_counters.wrong;
    counter = incremented(counter);
    judged.rightCounted = judged.right;
    judged.wrongCounted = !judged.right;
}

Answers::Judged Answers::judge(QChar letter, const QString &key, const AnsweredQuestion &question)
{
    // A new judgment clears an earlier refusal, so the Answer press that follows can count.
    m_choiceRefused = false;
    Judged judged = verdictOn(letter, key);
    judged.pressAnswer = mode() != AnswerMode::UseAnswerButton;
    // Only the first answer to a question counts, and only to a question of the set.
    if (question.stored && !isCounted(question))
        countVerdict(judged);
    return judged;
}

Answers::Pressed Answers::pressedIn(AnswerMode mode, bool optionChosen) const
{
    Pressed pressed;
    pressed.clearVerdict = !optionChosen;
    pressed.reveal = revealsAnswer(mode);
    return pressed;
}

void Answers::countAnswered()
{
    m_counters.answered = incremented(m_counters.answered);
    // The score is recomputed from right and wrong only when an answer is counted, so it trails
    // the counts that judge changes until then.
    m_counters.score = scoreText(counterValue(m_counters.right), counterValue(m_counters.wrong));
}

Answers::Pressed Answers::answer(const AnsweredQuestion &question, bool optionChosen)
{
    if (m_choiceRefused) {
        // A refused press leaves every other flag false, so the window does nothing.
        Pressed refused;
        refused.refused = true;
        return refused;
    }
    const AnswerMode now = mode();
    Pressed pressed = pressedIn(now, optionChosen);
    // A question not saved has no place in the set: it is neither counted nor left.
    if (!question.stored)
        return pressed;
    // These flags are only for a stored question; an unsaved one gets just clearVerdict and
    // reveal.
    pressed.marks = true;
    pressed.showVerdict = now == AnswerMode::TurboAnswer;
    pressed.moveOn = movesOn(now);
    pressed.speak = true;
    if (!isCounted(question)) {
        countAnswered();
        // The question is recorded here, not in judge, so a second Answer press on it counts
        // nothing.
        m_counted.add(question.table, question.id);
        pressed.answeredCounted = true;
    }
    return pressed;
}

Answers::PanelPressed Answers::panelAnswer(std::optional<QChar> chosen, const QString &key)
{
    const AnswerMode now = mode();
    PanelPressed result;
    // Neither m_choiceRefused nor m_counted is checked, so each panel press counts again.
    if (chosen) {
        result.judged = verdictOn(*chosen, key);
        countVerdict(*result.judged);
    }
    result.pressed = pressedIn(now, chosen.has_value());
    result.pressed.showVerdict = now == AnswerMode::TurboAnswer;
    result.pressed.moveOn = movesOn(now);
    result.pressed.speak = true;
    countAnswered();
    result.pressed.answeredCounted = true;
    return result;
}

} // namespace study
