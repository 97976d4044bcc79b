#pragma once

namespace terminology {

// Shows the print window, which prints the custom test among the terminology printouts.
void showPrintWindow();

} // namespace terminology
