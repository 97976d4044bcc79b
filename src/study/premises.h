#pragma once

#include "data/premise.h"

#include <QString>

namespace data {
class RecordSet;
}

namespace study {

// What the student saw of a question: the columns of seenColumns() that the current
// row of shown holds, as it holds them (the version on screen). A write carrying it
// is refused when another program deleted the row or changed any of them meanwhile;
// notDone ends the words the student is then told ("nothing was deleted").
data::Premise shownQuestion(const data::RecordSet &shown, const QString &notDone);

// Only that the row is still there: a write the student has already confirmed over
// another program's change (Replace) still refuses a row deleted meanwhile.
data::Premise rowStillThere(const QString &table, qint64 id, const QString &notDone);

} // namespace study
