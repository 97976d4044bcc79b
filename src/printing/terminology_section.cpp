#include "printing/frm_build.h"

// The terminology printouts of the "Terminology Section".
void frmBuild::cmCustomTest_Action() {}
void frmBuild::cmdCustomJeopardy_Action() {}
void frmBuild::cmdGlossary_Action() {}
void frmBuild::cmdTermTest_Action() {}
void frmBuild::cmdRanJep_Action() {}
