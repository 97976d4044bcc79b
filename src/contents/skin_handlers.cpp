// The skin combo and the painting of the two lists follow the chosen skin;
// until that work lands they leave the platform's own look in place.

#include "contents/frm_contents.h"

void frmContents::cmbSkin_Change() {}

bool frmContents::List1_CellBackgroundPaint(QPainter &, int, int)
{
    return false;
}
bool frmContents::List2_CellBackgroundPaint(QPainter &, int, int)
{
    return false;
}
bool frmContents::List1_CellTextPaint(QPainter &, int, int)
{
    return false;
}
bool frmContents::List2_CellTextPaint(QPainter &, int, int)
{
    return false;
}
