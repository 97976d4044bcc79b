#pragma once

// The windows that the table of contents only shows: the about window, the
// web-page window and the terminology library. Each brings its window to the
// front, creating it when none exists.
namespace contents {

void showAboutWindow();
void showWebWindow();
void showTermsWindow();

} // namespace contents
