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

// A text as a quoted literal of a test's own statement (the program binds its values).
inline QString quotedText(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace testing
