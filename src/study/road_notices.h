#pragma once

#include <QScopedValueRollback>
#include <QString>

// The roads the student's inputs run and the one notice an input tells. A road is
// the handlers of one input: the gate before the outermost, and the roads it presses
// inside it. A notice the visit meets on the way without the road asking for it
// (questions found gone, the bank file replaced, counted marks the look could not
// move) is held until the outermost road has returned: a road that tells a notice of
// its own (a refusal, a failed write, a set left empty, Save Session's outcome) puts
// the held one first in it, and a road that tells nothing has it told alone after
// it, once.

namespace study {

class RoadNotices
{
public:
    // ---- The roads running ----
    void enter() { ++m_depth; }
    // A road returned: once the outermost has, what is still held is told (returned;
    // empty: nothing to tell).
    [[nodiscard]] QString leave();
    bool running() const { return m_depth > 0; }

    // ---- The look at the bank ----
    // While one lives, the visit follows the bank: no look begins inside it.
    class Following
    {
    public:
        explicit Following(RoadNotices &roads) : m_busy(roads.m_following, true) {}

    private:
        QScopedValueRollback<bool> m_busy;
    };
    bool following() const { return m_following; }
    // While one lives, the look before a road runs: what it could not store is held
    // with its other notices for the road's own notice, as long as a road runs.
    class LookBeforeRoad
    {
    public:
        explicit LookBeforeRoad(RoadNotices &roads) : m_holds(roads.m_lookHolds, roads.running()) {}

    private:
        QScopedValueRollback<bool> m_holds;
    };

    // ---- The notices (each returns what is told now; empty: nothing) ----
    // The look's notice: held while a road runs, else told now.
    [[nodiscard]] QString fromLook(const QString &text);
    // What a write could not store: held with the look's while the look before a road
    // runs, else told now, the held notice first.
    [[nodiscard]] QString notStored(const QString &text);
    // A road's own notice: the held notice first in it, once.
    [[nodiscard]] QString own(const QString &text);
    // The held notice alone, for a road that tells nothing else.
    [[nodiscard]] QString takeHeld() { return own(QString()); }
    // An input the look before it refused stops at one notice: the look's own when it
    // holds one, else notice.
    void refuseInput(const QString &notice);
    const QString &held() const { return m_held; }

private:
    void hold(const QString &text) { m_held = own(text); }

    int m_depth = 0; // roads running, the outermost first
    bool m_following = false;
    bool m_lookHolds = false;
    QString m_held;
};

} // namespace study
