#pragma once

#include "monkey/action.h"
#include "monkey/bank_invariants.h"
#include "monkey/events.h"
#include "monkey/other_writer.h"
#include "monkey/study_invariants.h"
#include "monkey/trail.h"
#include "monkey/typing_invariants.h"
#include "support/program_fixture.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>

#include <random>

class QWidget;

namespace testing {
class RandomDialogs;
}

namespace platform {
class Form;
}

// A random walk through the real windows: clicks, keys, typing and menu
// choices delivered as Qt events, message boxes answered at random, the
// program started again whenever it quits. The bank's rules are checked after
// every step. The same seed gives the same walk.
namespace monkey {

struct WalkConfig
{
    quint32 seed = 1;
    int steps = 1000;
    // Relative weights by name: an action kind (see Walk::kinds()), a control
    // or menu item by caption ("Load Elephant", "Quit") or a control by name
    // (each 4 unless named), or a message-box answer (yes, no, enter, escape).
    // Unnamed ones keep their defaults; 0 turns one off. "between" is the percentage
    // of steps on which the other program commits right before the program's next
    // change (30).
    QHash<QString, int> weights;
    // Rules broken by a fault known and owned elsewhere: reported, then the walk
    // goes on with a fresh bank instead of failing.
    QHash<QString, QString> knownFaults; // rule -> who mends it
    bool trace = false;                  // print every step
    // On a failure, play the walk again and cut it down to the steps that still
    // break the same rule (up to this many seconds).
    int shrinkSeconds = 0;
    // Where the walk writes its trail (TrailFile); none when empty.
    QString trailPath;
    // A trail to play exactly, step by step, instead of choosing steps by the seed.
    QString replayPath;
};

// Parses "name=weight;name=weight".
QHash<QString, int> parseWeights(const QString &text);

struct WalkResult
{
    bool ok = true;
    QString failure; // what broke, with seed and trail
    QString trail;   // the last steps when the walk ended
    QString shrunk;  // the fewest steps found that still break the rule (with shrinking on)
    int steps = 0, restarts = 0, quits = 0, confirms = 0, knownFaultsSeen = 0;
    int betweenActs = 0; // the other program's acts right before a change of the program
    QStringList knownFaultReports;
};

// Counts the paint events of every widget (install it on the application).
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Runs the event loop a few rounds; true when rounds that no timer woke kept painting.
    bool keepsPainting();
    int count = 0;
    int timers = 0;
    QString lastPainted;
};

class Walk
{
public:
    explicit Walk(WalkConfig config);
    ~Walk();

    WalkResult run();

    // Action kinds with their default weights.
    static const QList<QPair<QString, int>> &kinds();

private:
    int dice(int bound);
    bool chance(int percent) { return dice(100) < percent; }
    int weight(const QString &name, int fallback) const { return m_config.weights.value(name, fallback); }
    int pickWeighted(const QList<int> &weights); // an index, by relative weights
    QString pickKind();

    void start(bool freshBank);
    void afterQuit();
    bool step(int n);
    Action choose();
    // Performs the action of step n and judges what it broke; false when the walk ends.
    bool play(int n, Action &action);
    void replayTrail();
    // Performs an action, lets it settle, restarts after a quit; the rules it broke.
    QList<Breach> perform(Action &action);
    // Lets the other program commit once right before the program's next change of
    // this step begins (data::setBeforeChangeHook); disarm() ends it with the step.
    void arm();
    void disarm();
    // After a write refused for what another program changed meanwhile, the step
    // changes the bank no further unless the student was asked again ("refusal").
    QList<Breach> refusalBreaches();
    QList<platform::Form *> shownWindows() const;
    // Questions put to the student so far (Yes/No and Yes/No/Cancel boxes).
    int asked() const;
    platform::Form *activate(platform::Form *w);
    platform::Form *shownWindow(const QString &className) const;

    // Choosing the next action (these use the dice; performing uses them only
    // for what the program asks while the action runs).
    Action chooseClick(platform::Form *w, Qt::MouseButton button, bool twice, bool onControl);
    Action chooseTyping(bool longText);
    Action chooseKey();
    Action chooseShortcut(platform::Form *w);
    Action chooseMenu(platform::Form *w);
    Action chooseTimePassing();
    Action chooseClipboard();
    Action chooseInPopup(QWidget *popup);
    // The speller's Replace: in the Spell Check dialog a suggestion, then Replace; else
    // a right click on a misspelled word of a question field, a suggestion chosen in
    // its context menu; else the study window's Spell Check.
    Action chooseSpelling(platform::Form *w);
    // One step further on the road that copies the shown question into a chapter
    // typed in the copy panel: Transport, a chapter clicked, its name replaced by
    // typed text, Add.
    Action chooseCopyRoad(platform::Form *w);
    QString keyWindow(); // where the keyboard is, activating a window if none is active

    void run(Action &action);
    void answerContextMenu();
    // A suggestion of a spelling context menu, when the running step asked for one.
    bool chooseSuggestion(QWidget *popup, Action *out);
    void skipped(Action &a);
    void reached(const Action &a, const QWidget *target);
    QWidget *keyTarget(const QString &window);
    QString randomText();
    void announce(const QString &action);
    void fail(const QString &what);

    // Plays the actions on a fresh bank; the rules broken, at the first step that broke any.
    QList<Breach> replay(const QList<Action> &actions, Trail *trail);
    QString shrink(const QString &rule);

    WalkConfig m_config;
    std::mt19937 m_rng;
    Trail m_trail;
    TrailFile m_file;
    QString m_header;          // what the trail's header says of the walk
    Trail *m_notes = &m_trail; // where what the program asked is noted
    testing::ProgramFixture m_program;
    testing::RandomDialogs *m_dialogs = nullptr;
    BankInvariants m_invariants;
    OtherWriter m_other; // another program on the same bank
    TypingWatch m_typing;
    CountWatch m_counts;
    VisitWatch m_visit;
    QStringList m_stepNotices;   // the notices the running step brought up
    qsizetype m_stepLeftOut = 0; // of them, the notices of questions found gone
    bool m_stepDeleted = false;  // the student confirmed the delete of a question in the step
    PaintCounter m_paints;
    QString m_bank;
    WalkResult m_result;
    int m_step = 0;
    Action *m_running = nullptr; // the action being performed: the dice it draws are kept
    bool m_replaying = false;    // the dice give what the running action drew before
    int m_drawnAt = 0;
    TypedKeys m_typed;       // the keys of the step's typed text, each an input
    QList<Action> m_history; // since the bank was made (with shrinking on)
    QList<int> m_skipped;    // steps of the last play that found nothing to act on
    // Between a decision and its write: the hook may act once more in this step; what
    // its act could not do; for each change begun since the act, the notices and the
    // questions put so far, and the bank as it stood.
    bool m_armed = false;
    QString m_betweenFailure;
    struct ChangeBegun
    {
        qsizetype notices = 0;
        int asked = 0;
        QString bank;
    };
    QList<ChangeBegun> m_begun;
    QString m_lastTestAtAct; // the last test as the other program left it there
    bool m_armDie = true;    // the trail played again draws the die that arms (older trails do not)
};

} // namespace monkey
