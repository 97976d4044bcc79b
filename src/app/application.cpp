/*
 * Ends the program: quit() marks it as quitting, then runs the action tests set or realQuit;
 * quitByStudent() first lets an unsettled terminology library, then a study window that will not
 * leave, stop the quit and come forward.
 */
#include "app/application.h"

#include "platform/registry.h"
#include "study/frm_main.h"
#include "terminology/frm_terms.h"

#include <QCoreApplication>

namespace app {

namespace {
bool g_quitting = false;
std::function<void(int)> g_action;

void realQuit(int exitCode)
{
    platform::Registry::closeAll();
    QCoreApplication::exit(exitCode);
}
} // namespace

void quit(int exitCode)
{
    // Set before the action runs, so handlers it sets off already see quitting() true.
    g_quitting = true;
    if (g_action)
        g_action(exitCode);
    else
        realQuit(exitCode);
}

bool quitByStudent(int exitCode)
{
    // A definition typed in the terminology library is asked about first.
    if (frmTerms *terms = platform::existing<frmTerms>(); terms && !terms->typedChangeSettled()) {
        terms->bringForward();
        return false;
    }
    if (frmMain *study = platform::existing<frmMain>(); study && !study->leaveForQuit()) {
        study->bringForward();
        return false;
    }
    quit(exitCode);
    return true;
}

void quitWhenLastWindowCloses()
{
    platform::Registry::setOnLastWindowClosed([] { quitByStudent(0); });
}

bool quitting()
{
    return g_quitting;
}

void setQuitAction(std::function<void(int)> action)
{
    g_action = std::move(action);
    // Cleared here, so each newly set action starts with quitting() false.
    g_quitting = false;
}

} // namespace app
