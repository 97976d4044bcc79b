/*
 * Gives the service doubles their out-of-line parts: RecordingSpeech's list of spoken texts, and
 * installDoubles, which hands a fresh instance of every service to the platform.
 */
#include "support/doubles.h"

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
    // Ownership passes to platform::install; the returned Doubles only borrow these pointers.
    Doubles d{new ScriptedDialogs, new RecordingSpeech, new FixedClock, new NullCursor, new RecordingMedia};
    platform::install(std::unique_ptr<platform::Dialogs>(d.dialogs));
    platform::install(std::unique_ptr<platform::Speech>(d.speech));
    platform::install(std::unique_ptr<platform::Clock>(d.clock));
    platform::install(std::unique_ptr<platform::Cursor>(d.cursor));
    platform::install(std::unique_ptr<platform::Media>(d.media));
    return d;
}

} // namespace testing
