#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <utility>

namespace platform {

class Form;

// The window classes of the program, each joined once by STUDIARY_WINDOW: what
// walks every window (the bindings test) walks these, and Form::create builds
// no window of a class that did not join, so none is left out.
struct WindowClass
{
    const QMetaObject *meta;
    // Makes a window of the class, nothing built yet.
    std::function<Form *()> make;
};

void joinWindowClass(const QMetaObject &meta, std::function<Form *()> make);
bool joinedWindowClass(const QMetaObject &meta);
// Every joined class, by class name.
QList<WindowClass> windowClasses();
// The window of a joined class as its declarations build it, before any Open
// event (formUnopened<W>() for a class known by its meta object only).
Form &formUnopened(const WindowClass &windowClass);

template <class W> struct WindowJoin
{
    WindowJoin() : WindowJoin([] { return new W(); }) {}
    template <class Make> explicit WindowJoin(Make make)
    {
        joinWindowClass(W::staticMetaObject, std::move(make));
    }
};

} // namespace platform

// Joins window class W, in the file that defines its frame(): that file is
// linked wherever W is, so W has joined before any window of it is made. A
// class made from arguments says how to make one for the tests of its
// declared state:
//   STUDIARY_WINDOW(frmAbout);
//   STUDIARY_WINDOW(frmThing, [] { return new frmThing(whatItWorksOn()); });
#define STUDIARY_WINDOW(W, ...)                                                                              \
    static const ::platform::WindowJoin<W> studiaryWindow_##W                                                \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }
