/*
 * Hands the terminology print request to the printing module's print window.
 */
#include "terminology/print_seam.h"

#include "printing/frm_build.h"

namespace terminology {

bool showPrintWindow()
{
    return printing::showPrintWindow();
}

} // namespace terminology
