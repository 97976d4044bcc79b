#include "contents/other_windows.h"

#include "app/frm_about.h"
#include "app/frm_browser.h"
#include "platform/registry.h"

namespace contents {

namespace {

void bringForward(QWidget &w)
{
    w.show();
    w.raise();
    w.activateWindow();
}

} // namespace

void showAboutWindow()
{
    bringForward(platform::form<frmAbout>());
}

void showWebWindow()
{
    bringForward(platform::form<frmBrowser>());
}

// frmTerms is not built yet; until it is, this is the place where the table
// of contents hands over to it.
void showTermsWindow() {}

} // namespace contents
