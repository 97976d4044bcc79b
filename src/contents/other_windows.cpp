#include "contents/other_windows.h"

// frmAbout, frmBrowser and frmTerms are not built yet; until they are, these
// are the places where the table of contents hands over to them.
namespace contents {

void showAboutWindow() {}
void showWebWindow() {}
void showTermsWindow() {}

} // namespace contents
