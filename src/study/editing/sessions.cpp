#include "study/frm_main.h"

#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"
#include "study/editing/question_columns.h"

#include <QPair>
#include <QSet>

// "CL": keeps the current set as a numbered saved session in table Clone, one
// row per question in set order, each carrying the visit's counters and the
// bank number of the question shown (where a reload resumes).

namespace {

// Columns of a saved row after the question columns, each from its field.
constexpr questions::FieldColumn kSessionColumns[] = {
    {"Right", u"txtCorrect"}, {"Wrong", u"txtIncorrect"},   {"Date", u"lblDate"},
    {"Time", u"lblTime"},     {"Picture", u"txtImage"},     {"Video", u"txtVideo"},
    {"Score", u"txtScore"},   {"Bookmark", u"txtCloneNum"}, {"MarkLast", u"txtLastClone"},
};

} // namespace

QString frmMain::sessionColumnsWithMarkLast()
{
    return QStringLiteral(
        "select Date, Time, ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, "
        "E, picbox, X, Memo, Page, FF, Elephant, Snoop, Clone, Right, Wrong, Bookmark, Total, "
        " Score, D_Strip1, Video, Teach, Remember, XX, MarkLast from Clone");
}

QString frmMain::sessionColumns()
{
    return QStringLiteral(
        "select Date, Time, ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, "
        "E, picbox, X, Memo, Page, FF, Elephant, Snoop, Clone, Right, Wrong, Bookmark, Total, "
        " Score, D_Strip1, Video, Teach, Remember, XX from Clone");
}

void frmMain::cmdClone_Action()
{
    // Saving walks the set through the fields, which would wipe typing on screen.
    if (refusedWhileEditing(QStringLiteral("The session was not saved")))
        return;
    if (rs.recordCount() == 0) {
        platform::dialogs().notice(
            QStringLiteral("The session was not saved: there are no questions to save."));
        return;
    }
    platform::cursor().setWait(true);
    setText(u"txtLastClone", QString());
    setText(u"txtLastClone", text(u"txtCall"));
    setText(u"lblB", data::format0(data::toInt32(data::val(text(u"txtSet")))));
    // The walk returns to this row itself: the position can hold a question
    // number (after a session was loaded) rather than a place in the set.
    const QString shownId = standsOnShownQuestion() ? m_shownId : QString();
    const int shownPlace = rs.position();
    rs.moveFirst();

    // The number after the last session in table order. Sessions are told apart
    // by their number alone, so a number that an older session still bears is
    // passed over: sharing it would merge the two on reload and on delete.
    cl = QVR1D.select(sessionColumnsWithMarkLast());
    QSet<QString> taken;
    for (cl.moveFirst(); !cl.atEnd(); cl.moveNext())
        taken.insert(data::upperAscii(cl.field(QStringLiteral("BookMark"))));
    cl.moveLast();
    setText(u"txtCloneNum", cl.field(QStringLiteral("BookMark")));
    qint64 number = qint64(data::toInt32(data::val(text(u"txtCloneNum")))) + 1;
    while (taken.contains(data::format0(number)))
        ++number;
    setText(u"txtCloneNum", data::format0(number));

    // One change: a session is wholly saved or not at all. The walk's set holds every
    // text, read first in one read (the set as it was comes back after): a bank that
    // refuses them stores nothing, and no question passes with empty texts.
    QString failure;
    data::RecordSet shownSet = rs;
    rs.moveFirst();
    if (!rs.holdOnDemandColumns()) {
        failure = rs.lastError();
    } else {
        data::Transaction change(QVR1D);
        bool ok = change.begun();
        if (!ok)
            failure = change.lastError();
        while (ok && !rs.atEnd()) {
            UpdateDisplay();
            const QList<QPair<QString, QString>> row = questions::fieldRow(*this, kSessionColumns);
            if (!QVR1D.insert(QStringLiteral("Clone"), row)) {
                ok = false;
                failure = QVR1D.lastError();
                break;
            }
            rs.moveNext();
        }
        if (ok && !change.commit()) {
            ok = false;
            failure = change.lastError();
        }
        if (ok)
            failure.clear();
        else if (failure.isEmpty())
            failure = QStringLiteral("the question bank refused it.");
    }
    rs = std::move(shownSet);

    // Back to the question shown when the save began.
    rs.moveFirst();
    if (!shownId.isEmpty()) {
        while (!rs.atEnd() && rs.field(QStringLiteral("ID")) != shownId)
            rs.moveNext();
    } else {
        for (int n = 0; n < shownPlace && !rs.atEnd(); ++n)
            rs.moveNext();
    }
    if (rs.atEnd())
        rs.moveFirst();
    UpdateDisplay();

    platform::cursor().setWait(false);
    // A save that stopped part way must not be reported as done.
    if (stored(failure.isEmpty(), QStringLiteral("The session"), failure))
        platform::dialogs().notice(QStringLiteral("Cloning Operation Completed"));
}
