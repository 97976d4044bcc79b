#include "support/doubles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

namespace testing {

QStringList RecordingSpeech::texts() const
{
    QStringList out;
    for (const auto &u : utterances)
        out.append(u.text);
    return out;
}

Doubles installDoubles()
{
    Doubles d{new ScriptedDialogs, new RecordingSpeech, new FixedClock, new NullCursor, new RecordingMedia};
    platform::install(std::unique_ptr<platform::Dialogs>(d.dialogs));
    platform::install(std::unique_ptr<platform::Speech>(d.speech));
    platform::install(std::unique_ptr<platform::Clock>(d.clock));
    platform::install(std::unique_ptr<platform::Cursor>(d.cursor));
    platform::install(std::unique_ptr<platform::Media>(d.media));
    return d;
}

void settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QTest::qWait(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace testing
