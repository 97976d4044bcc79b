#pragma once

namespace terminology {

// Hands the custom test over to the print window. The print window does not
// exist yet; until it does, this shows nothing.
void showPrintWindow();

} // namespace terminology
