/*
 * Brings the terms window forward when platform::opened yields one; otherwise does nothing.
 */
#include "platform/registry.h"
#include "study/frm_main.h"
#include "terminology/frm_terms.h"

void frmMain::cmdTerms_Action()
{
    frmTerms *w = platform::opened<frmTerms>();
    if (!w)
        return;
    w->bringForward();
}
