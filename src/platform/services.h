#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The services the program takes from its surroundings. Each is an interface
// with a real implementation (installed by main) and a test double (tests/support).
namespace platform {

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A plain message box with an OK button.
    virtual void notice(const QString &text) = 0;
    // Which button Return presses in a Yes/No box. A question whose Yes deletes or
    // clears something defaults to No, so one stray Return loses nothing.
    enum class Default { Yes, No };
    // A Yes/No message box with a question icon; true for Yes.
    virtual bool confirm(const QString &text, Default byDefault = Default::Yes) = 0;
    // A Yes/No/Cancel message box with a question icon, for work that waits to be
    // stored: Yes stores it, No drops it, Cancel stays with it. Return, Escape
    // and closing the box give Cancel, so one stray key loses nothing; so does a
    // service that cannot ask.
    enum class Answer { Yes, No, Cancel };
    virtual Answer ask(const QString &) { return Answer::Cancel; }
    // A file-open dialog with its title, starting in folder; the chosen path, or empty when cancelled.
    virtual QString openFile(const QString &folder, const QString &filter = QString(),
                             const QString &title = QString()) = 0;
    // The colour picker with its prompt; nothing when cancelled.
    virtual std::optional<QColor> pickColor(const QColor &initial, const QString &prompt) = 0;
    // The installed typefaces.
    virtual QStringList typefaces() = 0;
};

class Speech
{
public:
    virtual ~Speech() = default;
    // Speaks text after what is being spoken, or at once, cutting it off, when interrupt is set.
    // Speaking a single blank with interrupt stops speech.
    virtual void speak(const QString &text, bool interrupt) = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QString longDate() = 0; // e.g. "Saturday, December 12, 2026"
    virtual QString longTime() = 0; // e.g. "8:31:38 AM"
    virtual qint64 microseconds() = 0;
};

class Cursor
{
public:
    virtual ~Cursor() = default;
    virtual void setWait(bool on) = 0;
};

class Media
{
public:
    virtual ~Media() = default;
    // Plays a sound file once; stopSound() ends it.
    virtual void playSound(const QString &path) = 0;
    virtual void stopSound() = 0;
};

// A name (a chapter's, typed or stored) as a message box shows it: on one line,
// and cut with "…" past kShownNameLength characters, so that a box fits the
// screen whatever was pasted into a field or another program stored.
inline constexpr int kShownNameLength = 100;
QString shownName(const QString &name);

Dialogs &dialogs();
Speech &speech();
Clock &clock();
Cursor &cursor();
Media &media();

// Installs a service; the previous one is deleted. Before anything is installed,
// each accessor gives a silent stand-in (no dialog answers Yes, no sound).
void install(std::unique_ptr<Dialogs> s);
void install(std::unique_ptr<Speech> s);
void install(std::unique_ptr<Clock> s);
void install(std::unique_ptr<Cursor> s);
void install(std::unique_ptr<Media> s);

} // namespace platform
