#pragma once

#include <functional>

#include "platform/services.h"

#include <QQueue>
#include <QStringList>
#include <functional>
#include <utility>

// Test doubles of the platform services. Install them with installDoubles();
// each test then scripts answers and reads what the program said.
namespace testing {

class ScriptedDialogs final : public platform::Dialogs
{
public:
    void notice(const QString &text) override
    {
        notices.append(text);
        // What the student sees while the notice is up, looked at once.
        if (whileNoticed)
            std::exchange(whileNoticed, nullptr)(text);
    }
    bool confirm(const QString &text, Default byDefault) override
    {
        confirms.append(text);
        confirmDefaults.append(byDefault);
        // Another program's turn while the question waits, taken once.
        if (whileAsked)
            std::exchange(whileAsked, nullptr)(text);
        return answers.isEmpty() ? false : answers.dequeue();
    }
    Answer ask(const QString &text) override
    {
        questions.append(text);
        return choices.isEmpty() ? Answer::Cancel : choices.dequeue();
    }
    QString openFile(const QString &folder, const QString &filter, const QString &title) override
    {
        openedIn.append(folder);
        openFilters.append(filter);
        openTitles.append(title);
        return files.isEmpty() ? QString() : files.dequeue();
    }
    std::optional<QColor> pickColor(const QColor &, const QString &prompt) override
    {
        colorPrompts.append(prompt);
        if (colors.isEmpty())
            return std::nullopt;
        return colors.dequeue();
    }
    QStringList typefaces() override { return fonts; }

    std::function<void(const QString &)> whileAsked;   // runs while the next Yes/No question waits
    std::function<void(const QString &)> whileNoticed; // runs while the next notice is up
    QStringList notices;                               // every notice shown
    QStringList confirms;                              // every Yes/No question asked
    QList<Default> confirmDefaults;                    // the default button of each of them
    QQueue<bool> answers;                              // answers to the next questions (No when empty)
    QStringList questions;                             // every Yes/No/Cancel question asked
    QQueue<Answer> choices;                            // answers to the next of them (Cancel when empty)
    QStringList openedIn;                              // folders the file dialogs started in
    QStringList openFilters;                           // file-type filters of the file dialogs
    QStringList openTitles;                            // titles of the file dialogs
    QQueue<QString> files;                             // files the next file dialogs choose
    QQueue<QColor> colors;                             // colours the next colour pickers choose
    QStringList colorPrompts;                          // the prompt of every colour picker opened
    QStringList fonts{QStringLiteral("System"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("DejaVu Serif")};
};

class RecordingSpeech final : public platform::Speech
{
public:
    struct Utterance
    {
        QString text;
        bool interrupt;
    };
    void speak(const QString &text, bool interrupt) override { utterances.append({text, interrupt}); }
    QStringList texts() const;
    QList<Utterance> utterances;
};

class FixedClock final : public platform::Clock
{
public:
    QString longDate() override { return date; }
    QString longTime() override { return time; }
    qint64 microseconds() override { return micros; }
    QString date = QStringLiteral("Saturday, December 12, 2026");
    QString time = QStringLiteral("8:30:00 AM");
    qint64 micros = 0;
};

class NullCursor final : public platform::Cursor
{
public:
    void setWait(bool on) override
    {
        waiting = on;
        if (onSetWait)
            onSetWait(on);
    }
    bool waiting = false;
    std::function<void(bool)> onSetWait; // what the test notes as the cursor changes
};

class RecordingMedia final : public platform::Media
{
public:
    void playSound(const QString &path) override { played.append(path); }
    void stopSound() override { ++stops; }
    QStringList played;
    int stops = 0;
};

struct Doubles
{
    ScriptedDialogs *dialogs;
    RecordingSpeech *speech;
    FixedClock *clock;
    NullCursor *cursor;
    RecordingMedia *media;
};

// Installs fresh doubles of every service and returns them.
Doubles installDoubles();

} // namespace testing
