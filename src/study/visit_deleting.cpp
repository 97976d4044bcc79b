#include "data/database.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "study/premises.h"
#include "study/visit.h"

#include <algorithm>

// Delete of the question shown: it goes with every row that names it (its saved
// sessions' rows, the last test) and the renumbering of its chapter, as one change
// carrying the version the student was asked about.

namespace study {

ShownDeleteAsk Visit::askDeleteShown() const
{
    ShownDeleteAsk ask;
    ask.refusal = m_shown.refusal(Road::Write, QStringLiteral("Nothing was deleted"));
    // With no question on screen there is nothing to delete or renumber.
    ask.asks = ask.refusal.isEmpty() && standsOnShown();
    return ask;
}

ShownDeleted Visit::deleteShown(data::Database &db)
{
    using Result = ShownDeleted::Result;
    ShownDeleted out;
    if (!askDeleteShown().asks)
        return out;
    data::RecordSet &rows = m_set.rows();
    const bool question = rows.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0;
    const qint64 id = rows.field(QStringLiteral("ID")).toLongLong();
    const int row = rows.position();

    // A saved session's row leaves the bank's questions and numbers alone. Refused,
    // the set and the visit stay as they were.
    QString error;
    data::Premise premise = shownQuestion(rows, QStringLiteral("nothing was deleted"));
    const bool deleted = data::inOneTransaction(
        db, premise,
        [&](data::Transaction &change, QString *why) {
            return question ? data::references::deleteQuestion(change, id, why)
                            : data::references::deleteSavedRow(change, id, why);
        },
        &error);
    if (!deleted && premise.broken()) {
        // Changed meanwhile, the student sees it as stored now and is asked again;
        // deleted meanwhile, nothing is left to ask about (the look tells of it).
        out.result = premise.gone() ? Result::Gone : Result::Changed;
        if (!premise.gone())
            out.notice = error;
        return out;
    }
    if (!deleted) {
        out.result = Result::NotDeleted;
        out.reason = error;
        return out;
    }
    out.result = Result::Deleted;
    m_shown.deleted();
    rows.leaveOut({row});
    // The later questions move up one place, and their counted marks with them.
    out.marksStored = m_set.markCounted(db, m_answers.counted(), true, &out.marksReason);

    // The set read again shows the chapter's new numbers; refused, the set keeps its
    // rows without the deleted one.
    out.unreadReason = m_set.replace(db, data::statements::chapterOrAll(m_scope.chapter()));
    // Back to the position shown before the delete: its follower, or the last question.
    out.row = std::clamp(row, 0, std::max(0, m_set.rows().recordCount() - 1));
    m_set.rows().moveTo(out.row);
    return out;
}

} // namespace study
