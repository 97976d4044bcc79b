#pragma once

#include "study/scoring.h"

#include <QString>

#include <optional>

namespace study {

// The four counters of a visit as texts: the score box shows them, and the last
// test and the saved sessions store them as they are, trimmed.
struct Counters
{
    QString right = QStringLiteral("0");
    QString wrong = QStringLiteral("0");
    QString answered = QStringLiteral("0");
    QString score; // none before an answer

    bool operator==(const Counters &) const = default;
    // The text a stored column takes from them, trimmed and never NULL (an empty
    // counter is stored as an empty text): Correct or Right, Incorrect or Wrong,
    // Score, Count; nothing for any other column.
    std::optional<QString> stored(QLatin1String column) const;
};

// The question an answer is given to: a stored row, known by its table and ID,
// or none that the visit can count (a new question not saved yet, or no question).
struct AnsweredQuestion
{
    QString table;
    qint64 id = 0;
    bool stored = false;

    static AnsweredQuestion row(const QString &table, qint64 id) { return {table, id, true}; }
    static AnsweredQuestion unsaved() { return {}; }
};

// The answers of one visit: what it counted right, wrong and answered, its score,
// the answer mode it is studied in and the questions whose answer it counted. The
// operations decide what an answer changes and return what the window shows.
class Answers
{
public:
    // ---- Counters and score ----
    const Counters &counters() const { return m_counters; }
    // Some answer was counted in this visit (or came with a resumed test or a session).
    bool hasResult() const;
    // A new visit, or another chapter chosen: "0" counted, no score.
    void startCounting() { m_counters = Counters(); }
    // The last test resumed: its counters as stored, but a score of no answer is none.
    void takeLastTest(const QString &right, const QString &wrong, const QString &score,
                      const QString &answered);
    // A saved session loaded: its right, wrong and score; the answered count goes on.
    void takeSession(const QString &right, const QString &wrong, const QString &score);

    // ---- Answer mode ----
    AnswerMode mode() const { return answerMode(m_modeText); }
    // As the status bar shows it: the settings row's text, which may name no mode.
    const QString &modeText() const { return m_modeText; }
    void takeStoredMode(const QString &text) { m_modeText = text; }
    // What the settings row stores for mode; the visit takes it once it is stored.
    static QString storedText(AnswerMode mode);
    void setMode(AnswerMode mode) { m_modeText = storedText(mode); }
    // "Cheat" showed the score box the mode hides ("Hide score?" hides it again);
    // a change of mode leaves it as it is.
    bool scoreShownByCheat() const { return m_scoreShownByCheat; }
    void setScoreShownByCheat(bool shown) { m_scoreShownByCheat = shown; }

    // ---- The questions counted in this visit ----
    CountedQuestions &counted() { return m_counted; }
    const CountedQuestions &counted() const { return m_counted; }
    bool isCounted(const AnsweredQuestion &question) const;

    // ---- Answering ----
    // The last option chosen counted nothing (its answer was not stored, no question
    // was on screen, or it answered a question the screen no longer shows): the
    // Answer button then counts and marks nothing. Another question shown forgets it.
    void refuseChoice() { m_choiceRefused = true; }
    bool choiceRefused() const { return m_choiceRefused; }
    void questionShown() { m_choiceRefused = false; }
    // The key names the letter chosen, ignoring case; any other key (none too) is wrong.
    static bool isRight(QChar letter, const QString &key);

    // An option chosen and its answer stored.
    struct Judged
    {
        bool right = false;
        QString verdict; // "Correct" or "Incorrect"
        bool rightCounted = false;
        bool wrongCounted = false;
        bool pressAnswer = false; // the mode answers at once: the Answer button follows
    };
    // Counts right or wrong once per question of the visit; the answer to a question
    // not saved shows its verdict and counts nothing. Called once the answer is
    // stored (a question not saved stores none).
    Judged judge(QChar letter, const QString &key, const AnsweredQuestion &question);

    // A press of an Answer button.
    struct Pressed
    {
        bool refused = false;         // the option chosen counted nothing: the press does nothing
        bool clearVerdict = false;    // no option chosen: an earlier question's verdict goes
        bool reveal = false;          // the correct letter and the verdict are shown
        bool marks = false;           // a question of the set: its position is marked counted
        bool answeredCounted = false; // the answered count and the score changed
        bool showVerdict = false;     // the verdict stays in view while the set moves on
        bool moveOn = false;          // the mode moves on by itself
        bool speak = false;           // the verdict is read aloud when reading aloud is on
    };
    // The Answer button: counts the question answered once and the score with it.
    Pressed answer(const AnsweredQuestion &question, bool optionChosen);

    // A press of the copy panel's Answer, which stored the question first.
    struct PanelPressed
    {
        std::optional<Judged> judged; // the option chosen, judged on every press
        Pressed pressed;
    };
    // Judges the option chosen (if any) and counts an answer on every press, never
    // as a counted question of the visit.
    PanelPressed panelAnswer(std::optional<QChar> chosen, const QString &key);

private:
    static Judged verdictOn(QChar letter, const QString &key);
    void countVerdict(Judged &judged);
    Pressed pressedIn(AnswerMode mode, bool optionChosen) const;
    void countAnswered();

    Counters m_counters;
    QString m_modeText;
    bool m_scoreShownByCheat = false;
    bool m_choiceRefused = false;
    // The table Mark is shared with every other copy of the program: the visit's
    // own questions decide what counts.
    CountedQuestions m_counted;
};

} // namespace study
