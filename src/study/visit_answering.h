#pragma once

#include "study/visit_answers.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// What the visit's answering operations (study::Visit::judge, answer, panelAnswer and
// chooseMode, visit_answering.cpp) return for the window to show and tell.

namespace study {

// Marker columns of a question's row with their texts, in the order they are written.
// The window shows each in the field named after it ("X" in txtX).
using AnswerMarkers = QList<std::pair<QString, QString>>;

// The markers an answer leaves: a right one clears X, a wrong one sets X, Elephant and
// E; both keep the letter chosen in Snoop and set Remember.
AnswerMarkers answerMarkers(QChar letter, bool right);

// Where an answer comes from: each asks for a question on screen in its own way.
enum class AnswerRoad {
    Option,       // an option chosen (judged; a new question typed is judged too)
    AnswerButton, // the Answer button under the question
    Panel,        // the copy panel's Answer, which stores the question first
};

// An option chosen, as the visit judged it.
struct Judging
{
    enum class Result {
        Judged,     // the answer stored and counted as its question allows: verdict and counters
        Unsaved,    // a new question not saved yet: its verdict, nothing counted or stored
        NoQuestion, // no question on screen: nothing judged or counted
        Refused,    // the bank refused the write (error): nothing counted, the same answer can be given again
        Changed,    // another program changed the question since it was shown: nothing counted
        Gone,       // another program deleted it: nothing counted
    };
    Result result = Result::NoQuestion;
    Answers::Judged judged; // Judged, Unsaved
    AnswerMarkers markers;  // Judged: the markers as the row holds them now
    QString error;          // Refused: why
    // Changed, Gone: told first (none: the move that leaves a deleted question out tells it).
    QString notice;
    // Changed, Gone: the question is shown as stored now; false while typing waits for
    // Update, which stays on screen (Update asks before it replaces the stored question).
    bool showAsStored = false;

    // The choice counted nothing and is taken back on screen (no option stays chosen).
    bool notCounted() const
    {
        return result == Result::Refused || result == Result::Changed || result == Result::Gone;
    }
};

// The copy panel's Answer.
struct PanelAnswered
{
    bool stored = false;           // the question was stored first (as counted); else nothing else happened
    Answers::PanelPressed pressed; // what the press judged and counted
    AnswerMarkers markers;         // what the press leaves in the question's row
};

// An answer mode chosen: the visit answers by it once the settings row stored it.
struct ModeChosen
{
    bool stored = false;
    QString error; // not stored: why
};

} // namespace study
