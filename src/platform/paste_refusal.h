#pragma once

#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace platform {

// A read-only field takes nothing pasted or dropped; with a reason given here
// it also says why, once per input, whenever what the student offered holds
// text: the paste keys, the middle button's selection and a drop, watched on
// the field, and a paste the program makes for it (refusePaste). An empty
// reason says nothing, as a read-only field always did.
void explainRefusedPastes(QWidget *field, std::function<QString()> reason);

// A paste of offered into field: when the field is read-only it takes nothing,
// says why (as above) and true is returned; false when the field may take it.
bool refusePaste(QWidget *field, const QMimeData *offered);

} // namespace platform
