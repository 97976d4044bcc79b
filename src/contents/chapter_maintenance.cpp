// Adding, deleting, renaming, merging and copying chapters: the buttons are
// declared and bound; what they do is still to be built.

#include "contents/frm_contents.h"

void frmContents::cmdNew_Action() {}
void frmContents::cmdSave_Action() {}
void frmContents::cmdDelete_Action() {}
void frmContents::cmdRename_Action() {}
void frmContents::cmdInput_Action() {}
void frmContents::cmdMerge_Action() {}
void frmContents::cmdCopy_Action() {}
void frmContents::cmdCancel_Action() {}
