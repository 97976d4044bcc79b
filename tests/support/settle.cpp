#include "support/settle.h"

#include "platform/form.h"
#include "platform/registry.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace testing {

namespace {

// One-shot timers up to this period stand for "once the handler has returned",
// not for a time the student waits: settling lets them fire at once.
constexpr int kShortTimerMs = 2000;
constexpr int kSettleRounds = 100;

// Counts every event delivered to an object of the main thread, and names the
// first few of a round.
class DeliveryCounter : public QObject
{
public:
    DeliveryCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveryCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    void newRound()
    {
        count = 0;
        names.clear();
    }
    int count = 0;
    QStringList names;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (++count <= 5)
            names << QStringLiteral("%1 to %2 %3")
                         .arg(QString::fromLatin1(
                                  QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())),
                              QString::fromLatin1(receiver->metaObject()->className()),
                              receiver->objectName());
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
        delivered.newRound();
        // Deletes posted from this loop level wait for the loop to return, which a test never does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (delivered.count == 0)
            return true;
    }
    qWarning("never still after %d rounds; the last delivered %d events: %s", rounds, delivered.count,
             qPrintable(delivered.names.join(QStringLiteral(", "))));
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
        if (!quiet)
            return false;
        for (platform::Form *f : allWindows())
            for (platform::Timer *t : f->findChildren<platform::Timer *>())
                if (t->isArmed() && t->mode() == platform::TimerMode::Single &&
                    t->period() <= kShortTimerMs) {
                    hurried.append({t, t->period()});
                    t->setPeriod(0);
                }
        if (hurried.isEmpty())
            return true;
    }
    restore();
    qWarning("one-shot timers are armed again and again");
    return false;
}

} // namespace testing
