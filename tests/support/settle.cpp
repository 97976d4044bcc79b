#include "support/settle.h"

#include "platform/form.h"
#include "platform/registry.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPair>
#include <QPointer>

#include <algorithm>

namespace testing {

namespace {

// One-shot timers up to this period stand for "once the handler has returned",
// not for a time the student waits: settling lets them fire at once.
constexpr int kShortTimerMs = 2000;
constexpr int kSettleRounds = 100;

// Counts every event delivered to an object of the main thread.
class DeliveryCounter : public QObject
{
public:
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }
};

} // namespace

QList<platform::Form *> allWindows()
{
    QList<platform::Form *> all = platform::Registry::all();
    std::sort(all.begin(), all.end(), [](const platform::Form *a, const platform::Form *b) {
        return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
    });
    return all;
}

bool deliverPending(int rounds)
{
    DeliveryCounter delivered;
    for (int round = 0; round < rounds; ++round) {
        delivered.count = 0;
        // Deletes posted from this loop level wait for the loop to return, which a test never does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (delivered.count == 0)
            return true;
    }
    return false;
}

bool settle()
{
    QList<QPair<QPointer<platform::Timer>, int>> hurried;
    const auto restore = [&hurried] {
        for (auto &[t, period] : hurried)
            if (t)
                t->setPeriod(period);
        hurried.clear();
    };
    for (int round = 0; round < kSettleRounds; ++round) {
        const bool quiet = deliverPending();
        restore();
        for (platform::Form *f : allWindows())
            for (platform::Timer *t : f->findChildren<platform::Timer *>())
                if (t->isArmed() && t->mode() == platform::TimerMode::Single &&
                    t->period() <= kShortTimerMs) {
                    hurried.append({t, t->period()});
                    t->setPeriod(0);
                }
        if (hurried.isEmpty())
            return quiet;
    }
    restore();
    return false;
}

} // namespace testing
