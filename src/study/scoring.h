#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <vector>

// The study window's arithmetic and mode rules, free of widgets so they can be
// tested on their own.
namespace study {

// A counter as the score box holds it: the leading number of its text as a
// 32-bit whole number ("" and "abc" read 0, huge values clamp).
qint32 counterValue(const QString &text);
// The counter plus one, held at the 32-bit maximum instead of wrapping.
qint32 plusOne(qint32 value);
// The counter's text after one more answer.
QString incremented(const QString &text);

// The score in whole percent: (100 / (right + wrong)) * right with the division
// first, the fraction dropped. Nothing judged yet gives 0.
qint32 score(qint32 right, qint32 wrong);
// The score as the score box shows it: none while nothing is judged.
QString scoreText(qint32 right, qint32 wrong);
// A stored score as it is shown again: none where its counters hold no answer
// (a bank as shipped, a test left before any answer).
QString storedScore(const QString &score, const QString &right, const QString &wrong);

enum class AnswerMode { UseAnswerButton, BypassAnswerButton, TurboAnswer, DontTell, Unknown };

// The stored and shown texts of the modes.
inline constexpr std::array<const char *, 4> kModeTexts = {"Use Answer Button", "Bypass Answer Button",
                                                           "Turbo-Answer", "Don't Tell Me How I'm Doing"};

// The mode a text names, ignoring letter case; Unknown for any other text.
AnswerMode answerMode(const QString &text);
QString modeText(AnswerMode mode);

// The menu items of the four modes, in mode order.
inline constexpr std::array<const char *, 4> kModeItems = {"mnuUserAnswerButton", "mnuBipassAnswerButton",
                                                           "OptionsTurboAnswer", "OptionsDontTell"};

// What a mode shows beside its menu items: a mode's own item is hidden, the
// other three are shown.
struct ModeLook
{
    bool answerButton; // cmdAnswer2
    bool scoreBox;     // grp1
    bool cheat;        // cmdCheat
};
// The look of a mode; nullptr for Unknown, which changes nothing.
const ModeLook *modeLook(AnswerMode mode);

// What the Answer button reveals and whether it moves on by itself.
bool revealsAnswer(AnswerMode mode);
bool movesOn(AnswerMode mode);

// The stopwatch reading: minutes and seconds, two digits each ("00:00").
QString stopwatchText(qint64 elapsedSeconds);

// The questions whose answer this visit has counted, by the table and ID of their
// row: a question counts once however the visit reads its set again (renumbered,
// followed after a chapter change, in another order, with questions left out).
// The window keeps them itself: the table Mark is shared with every other copy of
// the program, whose opening clears it, so what it holds says nothing of this visit.
class CountedQuestions
{
public:
    bool contains(const QString &table, qint64 id) const;
    // A row of another table than the counted ones starts the count again: the
    // rows counted before belong to a set that is gone.
    void add(const QString &table, qint64 id);
    void clear() { m_ids.clear(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    int size() const { return int(m_ids.size()); }
    // The 1-based positions at which the counted questions stand in a set of table
    // whose rows hold ids, in set order.
    std::vector<int> positionsIn(const QString &table, const std::vector<qint64> &ids) const;
    // Only the counted questions among ids stay counted: the others were deleted,
    // and a question given a deleted one's ID later is another question.
    void keepOnly(const QString &table, const std::vector<qint64> &ids);

private:
    QString m_table;
    QSet<qint64> m_ids;
};

} // namespace study
