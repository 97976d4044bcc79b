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
    const double quotient = 100.0 / double(total);
    return data::toInt32(quotient * double(right));
}

AnswerMode answerMode(const QString &text)
{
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
    return QStringLiteral("%1:%2")
        .arg(elapsedSeconds / 60, 2, 10, QLatin1Char('0'))
        .arg(elapsedSeconds % 60, 2, 10, QLatin1Char('0'));
}

bool CountedPositions::contains(int position) const
{
    return std::binary_search(m_positions.begin(), m_positions.end(), position);
}

void CountedPositions::add(int position)
{
    const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    if (position > 0 && (at == m_positions.end() || *at != position))
        m_positions.insert(at, position);
}

void CountedPositions::leaveOut(std::vector<int> rows)
{
    if (rows.empty() || m_positions.empty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> kept;
    kept.reserve(m_positions.size());
    for (int position : m_positions) {
        const int row = position - 1;
        const auto before = std::lower_bound(rows.begin(), rows.end(), row);
        if (before != rows.end() && *before == row)
            continue; // its question left the set
        kept.push_back(position - int(before - rows.begin()));
    }
    m_positions = std::move(kept);
}

} // namespace study
