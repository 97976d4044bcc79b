#pragma once

#include <QList>
#include <QPoint>
#include <QString>

// One step of a walk as data, so that a failing walk can be played again
// without the dice and cut down to the steps that matter.
namespace monkey {

struct Action
{
    enum class Kind {
        Mouse,
        Key,
        Type,
        Commit,
        CloseBox,
        Time,
        ClearClipboard,
        SetClipboard,
        ClosePopup,
        OtherProgram
    };
    Kind kind = Kind::Time;
    // The window's class, or "popup" for the open pop-up. Keys go to its focus.
    QString window{};
    QPoint at{}; // in the window or pop-up
    Qt::MouseButton button = Qt::LeftButton;
    bool twice = false;
    int key = 0;
    Qt::KeyboardModifiers modifiers{};
    QString text{};
    QString description{}; // for the trail
    QString target{};      // the widget the input reached when the walk played it (from a trail file)
    // What the dice gave while the step ran: message-box answers, the choice in a context menu.
    QList<int> drawn{};
    bool skipped = false; // its window was not there when it came to run
};

} // namespace monkey
