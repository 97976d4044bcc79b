// Playing a failing walk again from a fresh bank, and cutting it down to the
// steps that still break the same rule.

#include "monkey/walk.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>

namespace monkey {

QList<Breach> Walk::replay(const QList<Action> &actions, Trail *trail)
{
    testing::ProgramFixture::closeWindows();
    QApplication::clipboard()->clear();
    Trail quiet(0);
    m_notes = trail ? trail : &quiet;
    const bool wasReplaying = m_replaying;
    m_replaying = true;
    start(true);
    QList<Breach> broken;
    m_skipped.clear();
    for (int i = 0; i < actions.size() && broken.isEmpty(); ++i) {
        Action a = actions.at(i);
        a.skipped = false;
        if (trail)
            trail->begin(i + 1, a.description);
        broken = perform(a);
        if (a.skipped)
            m_skipped.append(i);
        stepDone(); // the hang watch counts the steps of plays too
    }
    m_replaying = wasReplaying;
    m_notes = &m_trail;
    return broken;
}

QString Walk::shrink(const QString &rule)
{
    const QList<Action> all = m_history;
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = qint64(m_config.shrinkSeconds) * 1000;
    Trail quiet(0);
    int plays = 0;
    auto breaks = [&](const QList<Action> &actions) {
        ++plays;
        for (const Breach &b : replay(actions, &quiet))
            if (b.rule == rule)
                return true;
        return false;
    };
    // The shortest tail that still breaks the rule, then single steps and runs
    // of steps left out while it still does.
    QList<Action> best;
    for (qsizetype tail = 1;; tail *= 2) {
        const QList<Action> candidate = all.mid(qMax<qsizetype>(0, all.size() - tail));
        if (breaks(candidate)) {
            best = candidate;
            break;
        }
        if (tail >= all.size() || clock.elapsed() > budget)
            return QStringLiteral("played again from a fresh bank, the %1 steps did not break [%2] again\n")
                .arg(all.size())
                .arg(rule);
    }
    // Steps that found nothing to act on (their window was not there) go first, all at once.
    if (!m_skipped.isEmpty()) {
        QList<Action> candidate = best;
        for (auto i = m_skipped.crbegin(); i != m_skipped.crend(); ++i)
            candidate.removeAt(*i);
        if (!candidate.isEmpty() && breaks(candidate))
            best = candidate;
    }
    for (qsizetype chunk = qMax<qsizetype>(1, best.size() / 2); chunk >= 1 && clock.elapsed() < budget;
         chunk /= 2) {
        for (qsizetype from = best.size() - chunk; from >= 0 && clock.elapsed() < budget; from -= chunk) {
            QList<Action> candidate = best;
            candidate.remove(from, chunk);
            if (!candidate.isEmpty() && breaks(candidate))
                best = candidate;
        }
    }
    Trail shown(int(best.size()) + 1);
    replay(best, &shown);
    shown.setHeader(
        QStringLiteral("%1 steps from a fresh bank break [%2] (cut down from %3 in %4 plays, %5 s):")
            .arg(best.size())
            .arg(rule)
            .arg(all.size())
            .arg(plays)
            .arg(clock.elapsed() / 1000));
    // The walk goes on from a state the plays left behind; it ends here anyway.
    return shown.text();
}

} // namespace monkey
