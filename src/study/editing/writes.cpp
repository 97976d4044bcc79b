#include "study/frm_main.h"

#include "data/premise.h"
#include "data/row_writes.h"
#include "data/values.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "study/follow_verdict.h"
#include "study/premises.h"

// What every writer of the study window shares: which row the shown question
// is, whether a new question is pending, the checks of a question's fields and
// the one notice of a failed write.

namespace {

const QString kNoAnswer = QStringLiteral("Please enter a letter answer in the answer box.");
const QString kLevel = QStringLiteral("You must enter a level of either 1 or 2.");
// What a write that found its row deleted says (as the data layer says it).
const char *const kRowGone = "The row no longer exists.";

// What a write the student chose not to put over another program's change says.
const char *const kKeptTheirs =
    "you kept the version another program stored; what you typed is still on screen.";

const QString kReplaceChanged = QStringLiteral("Another program changed this question since it was shown.  "
                                               "Replace the stored question with what is on screen?");

} // namespace

bool frmMain::standsOnShownQuestion() const
{
    return rs.hasCurrentRow() && m_visit.shown().isRow(rs.table(), rs.field(QStringLiteral("ID")));
}

bool frmMain::questionFieldsValid(bool emptyLevelPasses)
{
    // Only A to D can ever be answered right.
    const QString letter = text(u"txtAnswer").trimmed().toUpper();
    if (letter.size() != 1 || letter[0] < u'A' || letter[0] > u'D') {
        platform::dialogs().notice(afterHeldNotice(kNoAnswer));
        if (QWidget *field = control(u"txtAnswer"))
            field->setFocus();
        return false;
    }
    // The level sets select "1" and "2" exactly; any other text drops out of both.
    const QString level = text(u"txtLevel").trimmed();
    if (level != QLatin1String("1") && level != QLatin1String("2") &&
        !(emptyLevelPasses && level.isEmpty())) {
        platform::dialogs().notice(afterHeldNotice(kLevel));
        if (QWidget *field = control(u"txtLevel"))
            field->setFocus();
        return false;
    }
    return true;
}

bool frmMain::writeRow(data::RecordSet &set, const QList<QPair<QString, QString>> &values, QString *error,
                       const data::Premise *also)
{
    // The question on screen is written only over the version that was shown: a
    // change another program made since is replaced only when the student says so.
    // Only what the student changed relative to the version shown is written, so the
    // chapter, the numbers and the texts left as they were keep what is stored, also
    // once a Replace has read the other program's row into rs while the screen still
    // shows the version before it.
    // Its place (chapter and numbers) is never the student's to write: the fields show
    // it read-only, and only renumbering and the chapter operations move it. Written
    // back from the screen, it would undo another program's move made meanwhile.
    const bool shownQuestion = &set == &rs;
    const data::RecordSet &version = m_visit.shown().version();
    const bool shownHere = shownQuestion && version.hasCurrentRow() && version.table() == set.table() &&
                           version.field(QStringLiteral("ID")) == set.field(QStringLiteral("ID"));
    const data::RecordSet &shown = shownHere ? version : set;
    QList<QPair<QString, QVariant>> columns;
    for (const auto &[column, value] : values) {
        if (!shownQuestion || (value != shown.field(column) && !study::placeColumns().contains(column)))
            columns.append({column, value});
    }
    // Of the shown question, what the student sees is its premise: another copy's
    // answer to it (its markers) is no change of the question. A mark row (wq) is
    // the window's own bookkeeping: it is written wherever it stands.
    const QString table = set.table();
    const qint64 id = set.field(QStringLiteral("ID")).toLongLong();
    data::Premise premise = shownQuestion
                                ? study::shownQuestion(set, QStringLiteral("nothing was stored"))
                                : study::rowStillThere(table, id, QStringLiteral("nothing was stored"));
    if (also)
        premise.add(*also);
    // One change per write, carrying what it was decided on; a failed one leaves the
    // set's row as stored.
    bool ok = data::updateRow(QVR1D, set, columns, premise, error);
    if (!ok && shownQuestion && premise.broken() && !premise.gone()) {
        if (!platform::dialogs().confirm(kReplaceChanged, platform::Dialogs::Default::No)) {
            *error = QString::fromLatin1(kKeptTheirs);
            return false;
        }
        // Replaced as the student said; a row deleted meanwhile still is not written.
        data::Premise there = study::rowStillThere(table, id, QStringLiteral("nothing was stored"));
        ok = data::updateRow(QVR1D, set, columns, there, error);
        if (!ok && there.gone())
            *error = QString::fromLatin1(kRowGone);
        return ok;
    }
    if (!ok && premise.gone())
        *error = QString::fromLatin1(kRowGone);
    return ok;
}

bool frmMain::storeIntoShownQuestion(const QList<QPair<QString, QString>> &values, const QString &what)
{
    QString error;
    return stored(writeRow(rs, values, &error), what, error);
}
