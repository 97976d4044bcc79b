#include "terminology/print_seam.h"

#include "platform/registry.h"
#include "printing/frm_build.h"

namespace terminology {

void showPrintWindow()
{
    platform::form<frmBuild>().show();
}

} // namespace terminology
