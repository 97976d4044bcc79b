#include "terminology/print_seam.h"

namespace terminology {

void showPrintWindow() {}

} // namespace terminology
