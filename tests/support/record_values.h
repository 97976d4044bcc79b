#pragma once

#include "data/record_set.h"

#include <QStringList>

namespace testing {

// The values of one column of every row of a set, in its order.
inline QStringList columnValues(data::RecordSet rs, const QString &name)
{
    QStringList values;
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext())
        values.append(rs.field(name));
    return values;
}

} // namespace testing
