/*
 * Holds the run's single DiruzEreziruCheck as a function-local static, built on first call with
 * DiruzEreziruInterfaceWnd::open.
 */
#include "speller/ui/spell_check_owner.h"

#include "speller/ui/diruz_ereziru_check.h"
#include "speller/ui/diruz_ereziru_interface_wnd.h"

namespace speller {

DiruzEreziruCheck &check()
{
    static DiruzEreziruCheck theCheck(&DiruzEreziruInterfaceWnd::open);
    return theCheck;
}

} // namespace speller
