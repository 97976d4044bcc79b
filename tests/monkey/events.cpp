/*
 * Builds mouse, context-menu, key and input-method input for Qt widgets and delivers it through
 * the application object, marked as spontaneous. Mouse and key events take their timestamps from
 * one shared counter that only ever increases. Compound gestures are built from the single-event
 * helpers, and each step after the first checks a QPointer, so delivery stops once a handler has
 * destroyed the target widget. typeKeys maps each character to a key code and measures every key
 * with the thread's processor clock.
 */
#include "monkey/events.h"
#include "support/cpu_clock.h"

#include <QApplication>

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>

namespace monkey {

namespace {

// Shared by mouse and key events so each stamped event is later than the one before; it is never
// reset.
ulong g_timestamp = 0;

void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    e.setTimestamp(++g_timestamp);
    // Marked spontaneous so Qt handles it as window-system input rather than as a synthetic event.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // Goes through the application's notify, so application and widget event filters see it before
    // the widget does.
    QApplication::instance()->notify(w, &e);
}

} // namespace

QWidget *widgetAt(QWidget *top, QPoint pos, QPoint *local)
{
    QWidget *w = top->childAt(pos);
    // childAt gives null when pos falls on no child, and then top itself is the target.
    if (!w)
        w = top;
    *local = w->mapFrom(top, pos);
    return w;
}

void mouseClick(QWidget *w, Qt::MouseButton button, QPoint pos)
{
    // A press handler may destroy the widget, for example by closing its dialog, so the release is
    // sent only while the widget still exists.
    QPointer<QWidget> guard(w);
    sendMouse(w, QEvent::MouseButtonPress, button, button, pos);
    if (guard)
        sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
}

void mouseDoubleClick(QWidget *w, Qt::MouseButton button, QPoint pos)
{
    QPointer<QWidget> guard(w);
    // Together with the two events below, this gives press, release, double-click, release.
    mouseClick(w, button, pos);
    if (guard)
        sendMouse(w, QEvent::MouseButtonDblClick, button, button, pos);
    if (guard)
        sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
}

void contextClick(QWidget *w, QPoint pos)
{
    QPointer<QWidget> guard(w);
    mouseClick(w, Qt::RightButton, pos);
    if (!guard)
        return;
    // Unlike the mouse events, this event gets no timestamp from the shared counter.
    QContextMenuEvent e(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos), Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w, &e);
}

void keyClick(QWidget *w, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QPointer<QWidget> guard(w);
    // The shortcut override and the press share this stamp; the release takes the next one.
    ++g_timestamp;
    if (qt_sendShortcutOverrideEvent(w, g_timestamp, key, modifiers, text))
        return; // a shortcut took the key
    if (!guard)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    press.setTimestamp(g_timestamp);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QApplication::instance()->notify(w, &press);
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    release.setTimestamp(++g_timestamp);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::instance()->notify(w, &release);
}

TypedKeys typeKeys(QWidget *w, const QString &text)
{
    TypedKeys typed;
    QPointer<QWidget> guard(w);
    // If the widget goes away partway through, the remaining characters are dropped.
    for (qsizetype i = 0; i < text.size() && guard; ++i) {
        const qint64 started = testing::threadCpuMs();
        QString one(text.at(i));
        // A surrogate pair becomes one text, so a character outside the basic plane is sent as a
        // single key.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            one += text.at(++i);
        const char16_t c = one.at(0).unicode();
        int key = Qt::Key_unknown;
        if (c == u' ')
            key = Qt::Key_Space;
        else if (c >= u'0' && c <= u'9')
            key = Qt::Key_0 + (c - u'0');
        else if (c >= u'a' && c <= u'z')
            key = Qt::Key_A + (c - u'a');
        else if (c >= u'A' && c <= u'Z')
            key = Qt::Key_A + (c - u'A');
        else if (c < 0x7f && c > 0x20)
            key = c; // punctuation keys carry their ASCII code
        keyClick(w, key, c >= u'A' && c <= u'Z' ? Qt::ShiftModifier : Qt::NoModifier, one);
        // The timing covers everything the key's handlers ran, including any dialogs they opened.
        const qint64 ms = testing::threadCpuMs() - started;
        typed.allMs += ms;
        typed.longestMs = std::max(typed.longestMs, ms);
    }
    return typed;
}

void commitText(QWidget *w, const QString &text)
{
    // Sent with sendEvent, without a timestamp and not marked spontaneous.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

} // namespace monkey
