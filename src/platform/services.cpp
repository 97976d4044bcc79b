/*
 * Holds the current implementation of each platform service in a slot of its own. Each slot is
 * filled at static initialization with a silent default, or the system clock. The accessors hand
 * out that object until install replaces it. shownName fits a name onto one line of a message box.
 */
#include "platform/services.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>

namespace platform {

namespace {

class SilentDialogs final : public Dialogs
{
public:
    void notice(const QString &) override {}
    // A silent confirm answers No, so nothing that waits on a Yes goes ahead.
    bool confirm(const QString &, Default) override { return false; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QColor> pickColor(const QColor &, const QString &) override { return std::nullopt; }
    QStringList typefaces() override { return {}; }
};

class SilentSpeech final : public Speech
{
public:
    void speak(const QString &, bool) override {}
};

// The system clock, in the long forms of the English locale.
class SystemClock final : public Clock
{
public:
    QString longDate() override
    {
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(QDate::currentDate(), QLocale::LongFormat);
    }
    QString longTime() override
    {
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(QTime::currentTime(), QStringLiteral("h:mm:ss AP"));
    }
    // Counts from when this clock was made, not from any fixed point in time.
    qint64 microseconds() override { return m_timer.nsecsElapsed() / 1000; }

private:
    // The lambda runs at once, so the timer is already started when the clock is built.
    QElapsedTimer m_timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

class SilentCursor final : public Cursor
{
public:
    void setWait(bool) override {}
};

class SilentMedia final : public Media
{
public:
    void playSound(const QString &) override {}
    void stopSound() override {}
};

// The default member initializer fills every slot before main, so an accessor never dereferences
// null.
template <class I, class Default> struct Slot
{
    std::unique_ptr<I> service = std::make_unique<Default>();
};

Slot<Dialogs, SilentDialogs> g_dialogs;
Slot<Speech, SilentSpeech> g_speech;
Slot<Clock, SystemClock> g_clock;
Slot<Cursor, SilentCursor> g_cursor;
Slot<Media, SilentMedia> g_media;

} // namespace

QString shownName(const QString &name)
{
    // With a 150-character name the first 99 characters are kept, and the ellipsis added below
    // makes 100; a name of exactly 100 characters is kept whole.
    QString shown = name.size() > kShownNameLength ? name.left(kShownNameLength - 1) : name;
    for (QChar &c : shown) {
        // Line and paragraph breaks would each add a line to the box.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // A pair cut in two would show as a broken character.
    if (shown.size() < name.size() && shown.back().isHighSurrogate())
        shown.chop(1);
    return shown.size() < name.size() ? shown + QChar(0x2026) : shown;
}

Dialogs &dialogs()
{
    // The reference stays valid only until the next install of the same kind, which destroys the
    // old object.
    return *g_dialogs.service;
}
Speech &speech()
{
    return *g_speech.service;
}
Clock &clock()
{
    return *g_clock.service;
}
Cursor &cursor()
{
    return *g_cursor.service;
}
Media &media()
{
    return *g_media.service;
}

void install(std::unique_ptr<Dialogs> s)
{
    g_dialogs.service = std::move(s);
}
void install(std::unique_ptr<Speech> s)
{
    g_speech.service = std::move(s);
}
void install(std::unique_ptr<Clock> s)
{
    g_clock.service = std::move(s);
}
void install(std::unique_ptr<Cursor> s)
{
    g_cursor.service = std::move(s);
}
void install(std::unique_ptr<Media> s)
{
    g_media.service = std::move(s);
}

} // namespace platform
