#include "study/frm_main.h"

#include "data/premise.h"
#include "data/references.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"

// The numbering repairs: question numbers or bank numbers 1..N, all rows as one
// change with every row that names a question by its numbers (saved sessions, the
// last test): after a crash the bank is wholly renumbered or not at all, and
// nothing names another question than before.

void frmMain::_RenumberQuestions_Action()
{
    if (refusedWhileEditing(QStringLiteral("Nothing was renumbered")))
        return;
    QString error;
    // Not renumbered (told), the bank and the set are as the look before the road left them.
    if (!stored(renumberChaptersOfSet(&error), QStringLiteral("The renumbering of the question numbers"),
                error))
        return;
    if (data::isAll(m_visit.scope().chapter()))
        ReloadDatabase();
    else
        ReloadChapter();
    showSetReadAgain();
}

void frmMain::showSetReadAgain()
{
    // The same questions of the same visit, in table order now: what was counted
    // stays counted wherever it stands.
    showPlace(0);
    clearAnswerWidgets(false);
    showQuestionAids(false);
}

// A question is found by its number within its chapter, so numbers are given per
// chapter, and to every question of a chapter the set touches: the set's own
// questions first, in set order, then the chapter's others in table order. For a set
// that is one chapter this is the set order; for a review set, a search or the whole
// bank no chapter is left with two questions of one number. A saved session's rows
// are copies: the questions they name are numbered, and the rows follow them.
bool frmMain::renumberChaptersOfSet(QString *error)
{
    // Walked in a copy: the set stays on the question shown, whatever the bank says.
    QList<qint64> ids;
    data::RecordSet walk = rs;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        ids << walk.field(QStringLiteral("ID")).toLongLong();
    if (rs.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) != 0) {
        QString refused;
        ids = data::references::savedQuestions(QVR1D, ids, &refused);
        if (!refused.isEmpty()) {
            *error = refused;
            return false;
        }
    }
    // Decided on the set's questions where the set has them: moved to another chapter
    // or deleted before the change begins, the set read again afterwards would not be
    // the one renumbered, so nothing is numbered and the next look shows what changed.
    QStringList list;
    for (const qint64 id : ids)
        list << QString::number(id);
    data::Premise premise;
    if (!premise.read(
            QVR1D,
            data::Query(QStringLiteral("select ID, Chapter from Questions where ID in (select value "
                                       "from json_each(?)) order by ID"),
                        {QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']')}),
            [](const data::Premise::Rows &, const data::Premise::Rows &) {
                return QStringLiteral("Another program moved or deleted questions of this set "
                                      "meanwhile; nothing was renumbered.");
            },
            error))
        return false;
    // The numbers are given inside the change, to the questions the bank holds then.
    return data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            return data::references::renumberQuestionNumbers(change, ids, why);
        },
        error);
}

void frmMain::_RenumberDatabase_Action()
{
    if (refusedWhileEditing(QStringLiteral("Nothing was renumbered")))
        return;
    platform::cursor().setWait(true);
    // The whole bank in table order, as it is stored now.
    QString error;
    // Numbered inside the change, the whole bank as it is then.
    const bool ok = data::inOneTransaction(
        QVR1D, data::Premise::notNeeded(),
        [&](data::Transaction &change, QString *why) { return data::references::renumberCalls(change, why); },
        &error);
    platform::cursor().setWait(false);
    // Not renumbered (told), the bank and the set are as the look before the road left them.
    if (!stored(ok, QStringLiteral("The renumbering of the bank numbers"), error))
        return;
    // The bank's numbers as they are now.
    ReloadDatabase();
    showSetReadAgain();
}
