/*
 * Tells a window whether the bank's data version has moved since its last read.
 */
#include "terminology/bank_look.h"

#include "data/database.h"

namespace terminology {

bool readAgain(data::Database &db, qint64 readAt, bool following)
{
    if (following || !db.isOpen())
        return false;
    const qint64 now = db.dataVersion();
    // A negative version counts as unknown.
    return now >= 0 && now != readAt;
}

} // namespace terminology
