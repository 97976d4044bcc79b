#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Input delivered as the window system delivers it: spontaneous events through
// the application, so focus follows clicks and shortcuts are looked up. Unlike
// QTest's helpers these stay silent about events a widget does not accept
// (most clicks of a random walk land on such widgets).
namespace monkey {

// The deepest shown widget at pos of top (top itself when nothing covers it),
// and pos in its coordinates.
QWidget *widgetAt(QWidget *top, QPoint pos, QPoint *local);

void mouseClick(QWidget *w, Qt::MouseButton button, QPoint pos);
void mouseDoubleClick(QWidget *w, Qt::MouseButton button, QPoint pos);
// A right button press and release, then the context menu event they bring.
void contextClick(QWidget *w, QPoint pos);

// A key press and release; text is what the key types.
void keyClick(QWidget *w, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = QString());
// Types text one key at a time (characters outside ASCII as keys of their own text).
// Each key is an input of its own: returns the processor time, in ms, of all of them
// and of the longest one (a key that presses a button runs its road, dialogs and all).
struct TypedKeys
{
    qint64 allMs = 0;
    qint64 longestMs = 0;
};
TypedKeys typeKeys(QWidget *w, const QString &text);
// Text committed by an input method in one event, as a long or composed text arrives.
void commitText(QWidget *w, const QString &text);

} // namespace monkey
