#pragma once

#include "platform/services.h"

#include <QStringList>

#include <functional>

// Message boxes and choosers answered at random, for the random-action test:
// the answers come from the caller's seeded dice, so a seed repeats a walk.
namespace testing {

class RandomDialogs final : public platform::Dialogs
{
public:
    // A number in [0, bound) from the walk's generator.
    using Dice = std::function<int(int bound)>;
    // Told what was asked and how it was answered, for the walk's trail.
    using Note = std::function<void(const QString &)>;

    RandomDialogs(Dice dice, Note note) : m_dice(std::move(dice)), m_note(std::move(note)) {}

    // How a Yes/No box is answered, as relative weights: the Yes button, the No
    // button, Return (the default button) and Escape (No).
    struct Weights
    {
        int yes = 3, no = 3, enter = 2, escape = 2;
    };
    Weights weights;
    // Files a file chooser may give besides cancelling.
    QStringList files;

    void notice(const QString &text) override;
    bool confirm(const QString &text, Default byDefault) override;
    // A Yes/No/Cancel box, by the same weights: Return and Escape give Cancel.
    Answer ask(const QString &text) override;
    QString openFile(const QString &folder, const QString &filter, const QString &title) override;
    std::optional<QColor> pickColor(const QColor &initial, const QString &prompt) override;
    QStringList typefaces() override;

    int notices = 0, confirms = 0, questions = 0;
    // The whole text of the last notice (the note shortens it).
    QString lastNotice;

private:
    Dice m_dice;
    Note m_note;
};

} // namespace testing
