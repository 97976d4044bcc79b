#include "study/frm_main.h"

// Dressing the study window in the skin named in txtSkin comes with the skins;
// until then the window keeps the backdrops its layout gives it.
void frmMain::GetColors() {}
