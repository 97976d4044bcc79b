#pragma once

#include <functional>

// Ending the program. Every way out (Exit buttons, the Quit items, a bank that
// cannot be opened) comes here, so tests can put a recorder in place of the
// real quit and handlers can tell that the program is on its way out.
namespace app {

// Asks the application to quit with the given exit status: closes every
// window and leaves the event loop.
void quit(int exitCode = 0);

// The student's Quit (the Quit items, the table of contents' Exit, the last
// window closed): an open study window is left first as its Exit leaves it.
// When the student chooses to stay instead, nothing ends and the study window
// is brought to the front; false then.
bool quitByStudent(int exitCode = 0);

// Closing the last window on screen is the student's Quit: the program cannot
// linger without a window.
void quitWhenLastWindowCloses();

// True once quit() was called; a handler that started other windows stops
// short instead of going on with a program that is ending.
bool quitting();

// Replaces what quit() does (tests); an empty function restores the real one.
// Also clears the quitting state.
void setQuitAction(std::function<void(int exitCode)> action);

} // namespace app
