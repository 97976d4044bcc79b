#include "contents/other_windows.h"

#include "app/frm_about.h"
#include "app/frm_browser.h"
#include "platform/registry.h"
#include "terminology/frm_terms.h"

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

void showTermsWindow()
{
    if (frmTerms *w = platform::opened<frmTerms>())
        bringForward(*w);
}

} // namespace contents
