#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"
#include "study/premises.h"

// Delete: removes the shown question, with every row that names it, and numbers
// its chapter 1..N again.

void frmMain::cmdDelete_Action()
{
    if (refusedWhileNew(QStringLiteral("Nothing was deleted")))
        return;
    // With no question on screen there is nothing to delete or renumber. Yes deletes
    // the version the question was asked over: changed meanwhile, the student is told,
    // sees it as stored now and is asked again; deleted meanwhile, nothing is left to ask.
    while (standsOnShownQuestion() &&
           platform::dialogs().confirm(QStringLiteral("Do you really want to delete this question? "),
                                       platform::Dialogs::Default::No)) {
        if (deleteShownQuestion() != DeleteOutcome::Changed)
            break;
    }

    // Only a set with no question left asks for new ones: a question that could not
    // be read leaves the fields empty too.
    if (rs.recordCount() > 0)
        return;
    if (platform::dialogs().confirm(QStringLiteral("There are no questions in Chapter ") +
                                    m_visit.scope().chapter() +
                                    QStringLiteral(", would you like to add some?"))) {
        setText(u"txtChapter", m_visit.scope().chapter());
        press(u"cmdNew");
        if (QWidget *field = control(u"txtQuestion"))
            field->setFocus();
    } else {
        // The visit ends as every visit ends: its counters are kept as the last test.
        cmdExit_Action();
    }
}

frmMain::DeleteOutcome frmMain::deleteShownQuestion()
{
    const bool question = rs.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0;
    const qint64 id = rs.field(QStringLiteral("ID")).toLongLong();
    const int row = rs.position();

    // The delete, the renumbering of the question's own chapter and every row that
    // names the question (its saved sessions' rows, the last test) are one change:
    // after a crash all of it is there or none. A saved session's row leaves the
    // bank's numbers alone. Refused, the set and the screen stay as they were.
    QString error;
    data::Premise premise = study::shownQuestion(rs, QStringLiteral("nothing was deleted"));
    const bool deleted = data::inOneTransaction(
        QVR1D, premise,
        [&](data::Transaction &change, QString *why) {
            return question ? data::references::deleteQuestion(change, id, why)
                            : data::references::deleteSavedRow(change, id, why);
        },
        &error);
    if (!deleted && premise.broken()) {
        // The screen follows the bank: the question as stored now, or its set without
        // it (the look tells of a question deleted, in its own notice).
        if (!premise.gone())
            platform::dialogs().notice(afterHeldNotice(error));
        followBank();
        return premise.gone() ? DeleteOutcome::NotDeleted : DeleteOutcome::Changed;
    }
    if (!stored(deleted, QStringLiteral("The deletion of the question"), error))
        return DeleteOutcome::NotDeleted;
    m_visit.shown().deleted();
    rs.leaveOut({row});
    // The later questions move up one place, and their counted marks with them.
    markCountedQuestions(true);

    // The set read again shows the chapter's new numbers; refused (told), the set
    // keeps its rows without the deleted one.
    if (data::isAll(m_visit.scope().chapter()))
        replaceSet(data::statements::wholeBank());
    else
        replaceSet(data::statements::chapterSet(m_visit.scope().chapter()));
    // Back to the position shown before the delete: its follower, or the last question.
    showPlace(row);
    countWholeBank();
    forgetShownAnswer();
    frmContents::markersChanged();
    return DeleteOutcome::Deleted;
}
