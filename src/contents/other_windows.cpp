/*
 * Brings the About, browser or terms window to the front.
 */
#include "contents/other_windows.h"

#include "app/frm_about.h"
#include "app/frm_browser.h"
#include "platform/registry.h"
#include "terminology/frm_terms.h"

namespace contents {

void showAboutWindow()
{
    platform::form<frmAbout>().bringForward();
}

void showWebWindow()
{
    platform::form<frmBrowser>().bringForward();
}

void showTermsWindow()
{
    // The terms window comes forward only when platform::opened returns one.
    if (frmTerms *w = platform::opened<frmTerms>())
        w->bringForward();
}

} // namespace contents
