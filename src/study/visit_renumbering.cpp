#include "data/database.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "study/visit.h"

// The numbering repairs: question numbers or bank numbers 1..N, all rows as one
// change with every row that names a question by its numbers (saved sessions, the
// last test): after a crash the bank is wholly renumbered or not at all, and
// nothing names another question than before.

namespace study {

namespace {

const char *const kNothingRenumbered = "Nothing was renumbered";

} // namespace

// A question is found by its number within its chapter, so numbers are given per
// chapter, and to every question of a chapter the set touches: the set's own
// questions first, in set order, then the chapter's others in table order. For a set
// that is one chapter this is the set order; for a review set, a search or the whole
// bank no chapter is left with two questions of one number. A saved session's rows
// are copies: the questions they name are numbered, and the rows follow them.
Renumbering Visit::renumberQuestions(data::Database &db)
{
    Renumbering out;
    out.refusal = m_shown.refusal(Road::Move, QString::fromLatin1(kNothingRenumbered));
    if (!out.refusal.isEmpty())
        return out;
    out.result = Renumbering::Result::NotStored;
    QList<qint64> ids;
    for (const qint64 id : m_set.ids())
        ids << id;
    if (m_set.rows().table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) != 0) {
        QString refused;
        ids = data::references::savedQuestions(db, ids, &refused);
        if (!refused.isEmpty()) {
            out.error = refused;
            return out;
        }
    }
    // Decided on the set's questions where the set has them: moved to another chapter
    // or deleted before the change begins, the set read again afterwards would not be
    // the one renumbered, so nothing is numbered and the next look shows what changed.
    QStringList list;
    for (const qint64 id : std::as_const(ids))
        list << QString::number(id);
    data::Premise premise;
    if (!premise.read(
            db,
            data::Query(QStringLiteral("select ID, Chapter from Questions where ID in (select value "
                                       "from json_each(?)) order by ID"),
                        {QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']')}),
            [](const data::Premise::Rows &, const data::Premise::Rows &) {
                return QStringLiteral("Another program moved or deleted questions of this set "
                                      "meanwhile; nothing was renumbered.");
            },
            &out.error))
        return out;
    // The numbers are given inside the change, to the questions the bank holds then.
    const bool stored = data::inOneTransaction(
        db, premise,
        [&](data::Transaction &change, QString *why) {
            return data::references::renumberQuestionNumbers(change, ids, why);
        },
        &out.error);
    if (!stored) {
        if (premise.broken())
            out.result = Renumbering::Result::Changed;
        return out;
    }
    out.result = Renumbering::Result::Renumbered;
    // The visit's chapter (the whole bank on "All") with its numbers as they are now.
    readRenumberedSet(db, data::statements::chapterOrAll(m_scope.chapter()), &out);
    return out;
}

Renumbering Visit::renumberBank(data::Database &db)
{
    Renumbering out;
    out.refusal = m_shown.refusal(Road::Move, QString::fromLatin1(kNothingRenumbered));
    if (!out.refusal.isEmpty())
        return out;
    // The whole bank in table order, numbered inside the change as it is stored then.
    if (!data::inOneTransaction(
            db, data::Premise::notNeeded(),
            [&](data::Transaction &change, QString *why) {
                return data::references::renumberCalls(change, why);
            },
            &out.error)) {
        out.result = Renumbering::Result::NotStored;
        return out;
    }
    out.result = Renumbering::Result::Renumbered;
    // The bank's numbers as they are now.
    readRenumberedSet(db, data::Query(data::statements::wholeBank()), &out);
    return out;
}

void Visit::readRenumberedSet(data::Database &db, const data::Query &statement, Renumbering *out)
{
    // The same questions of the same visit, in table order now: what was counted stays
    // counted wherever it stands (the window shows the set from its first question).
    out->reason = m_set.replace(db, statement);
    out->readAgain = out->reason.isEmpty();
    if (!out->readAgain)
        out->unread = QStringLiteral("The questions");
}

} // namespace study
