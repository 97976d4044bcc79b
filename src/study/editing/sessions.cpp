#include "study/frm_main.h"

#include "data/premise.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/services.h"
#include "study/editing/question_columns.h"

#include <QPair>
#include <QSet>

#include <vector>

// "CL": keeps the current set as a numbered saved session in table Clone, one
// row per question in set order, each carrying the visit's counters and the
// bank number of the question shown (where a reload resumes).

namespace {

// What a saved row takes from its question besides the question columns.
constexpr const char *kQuestionMedia[] = {"Picture", "Video"};
// The visit's columns, the same in every row of the session: the counters are the
// visit's own (their fields show them), the others are taken from their fields.
constexpr questions::FieldColumn kVisitColumns[] = {
    {"Right", u"txtCorrect"}, {"Wrong", u"txtIncorrect"}, {"Date", u"lblDate"},
    {"Time", u"lblTime"},     {"Score", u"txtScore"},
};

// The rows of a session, read whole before any of them is written.
struct SessionRows
{
    QStringList columns;
    std::vector<QStringList> values; // per question, in the order of columns
    std::vector<int> gone;           // positions of the set whose question is no longer stored
};

// Reads every question of a copy of the set as it is stored now, with the rule the
// study window moves by (a reused ID is another record), and adds the visit's
// columns. False, with the bank's reason, when it refuses a read: then nothing may
// be written, since a session is stored whole or not at all.
bool readSessionRows(data::RecordSet walk, const QStringList &visit, SessionRows *session, QString *error)
{
    QStringList own;
    for (const auto &[column, field] : questions::kQuestionColumns)
        own << QString::fromLatin1(column);
    for (const char *column : kQuestionMedia)
        own << QString::fromLatin1(column);
    session->columns = own;
    for (const auto &[column, field] : kVisitColumns)
        session->columns << QString::fromLatin1(column);
    session->columns << QStringLiteral("Bookmark") << QStringLiteral("MarkLast");

    for (int row = 0; row < walk.recordCount(); ++row) {
        switch (walk.moveToStored(row)) {
        case data::RecordSet::Stored::Read:
            break;
        case data::RecordSet::Stored::Gone:
            session->gone.push_back(row);
            continue;
        case data::RecordSet::Stored::Refused:
            *error = walk.lastError();
            return false;
        }
        if (!walk.currentRowRead()) {
            *error = walk.lastError();
            return false;
        }
        QStringList values;
        values.reserve(session->columns.size());
        for (const QString &column : std::as_const(own))
            values << walk.field(column).trimmed();
        values << visit;
        session->values.push_back(std::move(values));
    }
    return true;
}

// The number after the last session in table order, read inside the change that
// stores it, so two copies saving at once never share one. Sessions are told apart
// by their number alone, so a number an older session still bears is passed over:
// sharing it would merge the two on reload and on delete.
bool nextSessionNumber(data::Database &db, QString *number, QString *error)
{
    const data::RecordSet sessions = db.select(QStringLiteral("SELECT Bookmark FROM Clone ORDER BY ID"));
    if (!db.lastError().isEmpty()) {
        *error = db.lastError();
        return false;
    }
    QSet<QString> taken;
    QString last;
    for (data::RecordSet walk = sessions; !walk.atEnd(); walk.moveNext()) {
        last = walk.field(0);
        taken.insert(data::upperAscii(last));
    }
    qint64 next = qint64(data::toInt32(data::val(last))) + 1;
    while (taken.contains(data::format0(next)))
        ++next;
    *number = data::format0(next);
    return true;
}

// Inserts the rows as one change, numbered inside it; false, with the reason, when
// any of them is refused. The questions were read just before, in this same road:
// the rows carry their place as read.
bool storeSessionRows(data::Database &db, const SessionRows &session, QString *number, QString *error)
{
    data::Transaction change(db, data::Premise::notNeeded());
    if (!change.begun() || !nextSessionNumber(db, number, error)) {
        if (!change.begun())
            *error = change.lastError();
        return false;
    }
    const qsizetype bookmark = session.columns.indexOf(QStringLiteral("Bookmark"));
    QList<QPair<QString, QString>> row;
    for (const QStringList &values : session.values) {
        row.clear();
        for (int c = 0; c < session.columns.size(); ++c)
            row.append({session.columns[c], c == bookmark ? *number : values[c]});
        if (!change.insert(QStringLiteral("Clone"), row)) {
            *error = db.lastError();
            return false;
        }
    }
    if (!change.commit()) {
        *error = change.lastError();
        return false;
    }
    return true;
}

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
    // The fields show what a saved row takes from the visit; typing there is not stored.
    if (refusedWhileEditing(QStringLiteral("The session was not saved")))
        return;
    if (rs.recordCount() == 0) {
        platform::dialogs().notice(
            afterHeldNotice(QStringLiteral("The session was not saved: there are no questions to save.")));
        return;
    }
    platform::cursor().setWait(true);
    // Load resumes at the stored question shown (not at a number New proposes).
    m_visit.scope().saveSessionAt(m_visit.shown().call());
    showScope();
    setText(u"lblB", m_visit.set().placeShown().position);

    // The session's number is given inside the change that stores it (below).

    // A copy of the set is read whole first, then written in one change: the window's
    // own set, its screen and its marks are not touched while the change is open, and
    // a question found gone is left out of the session instead of failing it.
    QStringList visit;
    const study::Counters &counters = m_visit.answers().counters();
    for (const auto &[column, field] : kVisitColumns) {
        const std::optional<QString> counter = counters.stored(QLatin1String(column));
        visit << (counter ? *counter : text(field).trimmed());
    }
    // Bookmark is given inside the change that stores the session (below).
    visit << m_visit.scope().savedSession().value_or(QString()).trimmed()
          << m_visit.scope().resumeCall().value_or(QString()).trimmed();
    SessionRows session;
    QString failure;
    const bool read = readSessionRows(rs, visit, &session, &failure);
    QString number;
    const bool saved = read && !session.values.empty() && storeSessionRows(QVR1D, session, &number, &failure);
    if (saved) {
        m_visit.scope().sessionSaved(number);
        showScope();
    }
    platform::cursor().setWait(false);

    // What another program deleted leaves this set too, told once, as a move tells it.
    if (read && !session.gone.empty()) {
        leaveOutOfSet(session.gone);
        if (!rs.hasCurrentRow() && rs.recordCount() > 0 && landNear(rs.position(), true) != Landed::Refused)
            UpdateDisplay();
    }
    if (read && session.values.empty()) {
        platform::dialogs().notice(
            afterHeldNotice(QStringLiteral("The session was not saved: there are no questions to save.")));
        return;
    }
    // A save that stopped part way must not be reported as done.
    if (stored(saved, QStringLiteral("The session"), failure))
        platform::dialogs().notice(afterHeldNotice(QStringLiteral("Cloning Operation Completed")));
}
