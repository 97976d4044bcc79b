#include "terminology/print_seam.h"

#include "printing/frm_build.h"

namespace terminology {

void showPrintWindow()
{
    printing::showPrintWindow();
}

} // namespace terminology
