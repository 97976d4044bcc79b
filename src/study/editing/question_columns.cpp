/*
 * Builds column and trimmed-field-text pairs for a question row, with the shared columns first and
 * the caller's own columns after them.
 */
#include "study/editing/question_columns.h"

#include "platform/form.h"

namespace questions {

QList<QPair<QString, QString>> fieldRow(const platform::Form &form, std::span<const FieldColumn> more)
{
    QList<QPair<QString, QString>> row;
    for (const std::span<const FieldColumn> columns : {std::span<const FieldColumn>(kQuestionColumns), more})
        for (const auto &[column, field] : columns)
            row.append({QString::fromLatin1(column), field ? form.text(field).trimmed() : QString()});
    return row;
}

} // namespace questions
