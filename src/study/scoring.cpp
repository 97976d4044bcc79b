/*
 * Holds the counter and score arithmetic on texts, the mapping between answer-mode texts, modes
 * and looks, the stopwatch text, and CountedQuestions, a set of IDs tied to one table name
 * compared without case. Counters go from text to qint32 and back, clamped at the top so that
 * adding never wraps.
 */
#include "study/scoring.h"

#include "data/values.h"

#include <algorithm>
#include <limits>

namespace study {

qint32 counterValue(const QString &text)
{
    return data::toInt32(data::val(text));
}

qint32 plusOne(qint32 value)
{
    // Saturates: at the qint32 maximum the counter stays there instead of wrapping negative.
    return value == std::numeric_limits<qint32>::max() ? value : value + 1;
}

QString incremented(const QString &text)
{
    return data::format0(plusOne(counterValue(text)));
}

qint32 score(qint32 right, qint32 wrong)
{
    // A 64-bit sum: two clamped counters must not wrap into a negative total.
    const qint64 total = qint64(right) + qint64(wrong);
    if (total == 0)
        return 0;
    // The score is the percentage of right answers: right 3 and wrong 1 give a total of 4, a
    // quotient of 25, and 25 × 3 = 75.
    const double quotient = 100.0 / double(total);
    return data::toInt32(quotient * double(right));
}

QString scoreText(qint32 right, qint32 wrong)
{
    // Gives an empty text, not "0", when nothing has been answered.
    return qint64(right) + qint64(wrong) == 0 ? QString() : data::format0(score(right, wrong));
}

QString storedScore(const QString &score, const QString &right, const QString &wrong)
{
    return qint64(counterValue(right)) + qint64(counterValue(wrong)) == 0 ? QString() : score;
}

AnswerMode answerMode(const QString &text)
{
    // The index in kModeTexts is taken as the enum value, so the texts must be listed in
    // AnswerMode's order; the match ignores case.
    for (std::size_t i = 0; i < kModeTexts.size(); ++i) {
        if (text.compare(QLatin1String(kModeTexts[i]), Qt::CaseInsensitive) == 0)
            return AnswerMode(i);
    }
    return AnswerMode::Unknown;
}

QString modeText(AnswerMode mode)
{
    return mode == AnswerMode::Unknown ? QString() : QString::fromLatin1(kModeTexts[std::size_t(mode)]);
}

const ModeLook *modeLook(AnswerMode mode)
{
    // The rows follow AnswerMode's order, as the trailing comments name them; Unknown has no look
    // and yields null.
    static constexpr std::array<ModeLook, 4> looks = {{
        {true, true, false},  // UseAnswerButton
        {false, true, false}, // BypassAnswerButton
        {false, true, false}, // TurboAnswer
        {false, false, true}, // DontTell
    }};
    return mode == AnswerMode::Unknown ? nullptr : &looks[std::size_t(mode)];
}

bool revealsAnswer(AnswerMode mode)
{
    return mode == AnswerMode::UseAnswerButton || mode == AnswerMode::BypassAnswerButton;
}

bool movesOn(AnswerMode mode)
{
    return mode == AnswerMode::TurboAnswer || mode == AnswerMode::DontTell;
}

QString stopwatchText(qint64 elapsedSeconds)
{
    if (elapsedSeconds < 0)
        elapsedSeconds = 0;
    // Minutes and seconds are each padded to two digits: 125 gives "02:05". Minutes are not
    // capped, so 6000 gives "100:00".
    return QStringLiteral("%1:%2")
        .arg(elapsedSeconds / 60, 2, 10, QLatin1Char('0'))
        .arg(elapsedSeconds % 60, 2, 10, QLatin1Char('0'));
}

bool CountedQuestions::contains(const QString &table, qint64 id) const
{
    return table.compare(m_table, Qt::CaseInsensitive) == 0 && m_ids.contains(id);
}

void CountedQuestions::add(const QString &table, qint64 id)
{
    // Adding an ID of another table drops the earlier table's IDs, so only one table is tracked at
    // a time.
    if (table.compare(m_table, Qt::CaseInsensitive) != 0) {
        m_ids.clear();
        m_table = table;
    }
    m_ids.insert(id);
}

std::vector<int> CountedQuestions::positionsIn(const QString &table, const std::vector<qint64> &ids) const
{
    std::vector<int> positions;
    if (m_ids.isEmpty() || table.compare(m_table, Qt::CaseInsensitive) != 0)
        return positions;
    // Positions are 1-based rows of ids: ids {7, 9, 4} with 9 and 4 counted give {2, 3}.
    for (std::size_t row = 0; row < ids.size(); ++row) {
        if (m_ids.contains(ids[row]))
            positions.push_back(int(row) + 1);
    }
    return positions;
}

void CountedQuestions::keepOnly(const QString &table, const std::vector<qint64> &ids)
{
    // Another table forgets every ID but keeps the old table name; otherwise only the IDs still
    // listed in ids survive.
    if (table.compare(m_table, Qt::CaseInsensitive) != 0) {
        m_ids.clear();
        return;
    }
    QSet<qint64> kept;
    for (qint64 id : ids) {
        if (m_ids.contains(id))
            kept.insert(id);
    }
    m_ids = std::move(kept);
}

} // namespace study
