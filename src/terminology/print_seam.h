#pragma once

namespace terminology {

// Shows the print window, which prints the custom test among the terminology
// printouts; false when it could not open.
bool showPrintWindow();

} // namespace terminology
