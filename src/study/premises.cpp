/*
 * Builds the premises that a write to a question carries: the row's table and ID, plus, for a
 * shown question, the seen columns' values, and a callback that words the refusal. Both builders
 * share changedOrGone, which chooses between the deleted and the changed wording from whether the
 * row now read is empty.
 */
#include "study/premises.h"

#include "data/record_set.h"
#include "study/follow_verdict.h"

namespace study {

namespace {

QString changedOrGone(const data::Premise::Rows &now, const QString &notDone)
{
    // An empty now means the row was not found, so the deletion wording is chosen. notDone
    // follows, then a full stop.
    return (now.isEmpty() ? QStringLiteral("Another program deleted this question meanwhile; ")
                          : QStringLiteral("Another program changed this question since it was shown; ")) +
           notDone + QLatin1Char('.');
}

} // namespace

data::Premise shownQuestion(const data::RecordSet &shown, const QString &notDone)
{
    QList<QPair<QString, QString>> seen;
    for (const QString &column : seenColumns()) {
        if (shown.hasColumn(column))
            seen.append({column, shown.field(column)});
    }
    data::Premise premise;
    premise.expectRow(shown.table(), shown.field(QStringLiteral("ID")).toLongLong(), seen,
                      [notDone](const data::Premise::Rows &, const data::Premise::Rows &now) {
                          return changedOrGone(now, notDone);
                      });
    return premise;
}

data::Premise rowStillThere(const QString &table, qint64 id, const QString &notDone)
{
    data::Premise premise;
    premise.expectRow(table, id, {}, [notDone](const data::Premise::Rows &, const data::Premise::Rows &now) {
        return changedOrGone(now, notDone);
    });
    return premise;
}

} // namespace study
