#include "data/database.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "study/editing/question_columns.h"
#include "study/visit.h"

#include <QPair>
#include <QSet>

// The saved sessions of table Clone. A save is one change that reads the set's
// questions as stored inside it (a question another program deleted is left out)
// and numbers the session there; a load and a delete go ahead only while the rows
// the student confirmed read the same.

namespace study {

namespace {

// What a saved row takes from its question besides the question columns.
constexpr const char *kQuestionMedia[] = {"Picture", "Video"};
// The visit's columns, the same in every row of the session, in this order.
constexpr const char *kVisitColumns[] = {"Right", "Wrong", "Date", "Time", "Score"};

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
    for (const char *column : kVisitColumns)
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

// Inserts the rows under number, within change; false, with the reason.
bool insertSessionRows(data::Transaction &change, const SessionRows &session, const QString &number,
                       QString *error)
{
    const qsizetype bookmark = session.columns.indexOf(QStringLiteral("Bookmark"));
    QList<QPair<QString, QString>> row;
    for (const QStringList &values : session.values) {
        row.clear();
        for (int c = 0; c < session.columns.size(); ++c)
            row.append({session.columns[c], c == bookmark ? number : values[c]});
        if (!change.insert(QStringLiteral("Clone"), row)) {
            *error = change.db().lastError();
            return false;
        }
    }
    return true;
}

// The rows of session id (every session when null), the id a value bound to head's "?".
data::Query sessionOf(const QString &id, const char *head)
{
    return {QString::fromLatin1(head), {data::upperAscii(id)}};
}

// The IDs a confirm about bookmark (every session when null) asks about, in order.
data::Query askedRows(const QString &bookmark)
{
    if (bookmark.isNull())
        return data::Query(QStringLiteral("SELECT ID FROM Clone ORDER BY ID"));
    return sessionOf(bookmark, "SELECT ID FROM Clone WHERE UPPER(Bookmark) = ?") +
           QStringLiteral(" ORDER BY ID");
}

// The rows a confirm asks about, read before it: another program's change of them
// meanwhile does nothing of what was asked (notDone says what). The bank's refusal
// is told as what was not read (subject) and why.
void readRowsAsked(data::Database &db, SessionAsk &ask, const QString &what, const QString &notDone,
                   const QString &subject)
{
    QString error;
    const bool read = ask.premise.read(
        db, askedRows(ask.bookmark),
        [what, notDone](const data::Premise::Rows &, const data::Premise::Rows &now) {
            return (now.isEmpty() ? QStringLiteral("Another program deleted ") + what
                                  : QStringLiteral("Another program changed ") + what) +
                   QStringLiteral(" meanwhile; ") + notDone + QLatin1Char('.');
        },
        &error);
    if (!read) {
        ask.unread = subject;
        ask.reason = error;
    }
}

// Deletes every row rows selects as one change carrying premise; false with the
// reason (what changed, when the premise broke) on failure.
bool deleteAll(data::Database &db, const data::Query &rowsAsked, data::Premise &premise, QString *error)
{
    data::Transaction change(db, premise);
    if (!change.begun()) {
        *error = change.lastError();
        return false;
    }
    data::RecordSet rows = db.select(rowsAsked);
    if (!db.lastError().isEmpty()) {
        *error = db.lastError();
        return false;
    }
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
        if (!rows.deleteRecord(change)) {
            *error = rows.lastError();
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

bool Visit::studiesSession(const QString &bookmark) const
{
    const data::RecordSet &rows = m_set.rows();
    return rows.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0 &&
           (bookmark.isNull() ||
            data::upperAscii(rows.field(QStringLiteral("Bookmark"))) == data::upperAscii(bookmark));
}

SessionSave Visit::saveSession(data::Database &db, const QString &date, const QString &time)
{
    SessionSave out;
    // The fields show what a saved row takes from the visit; typing there is not stored.
    out.refusal = m_shown.refusal(Road::Move, QStringLiteral("The session was not saved"));
    if (!out.refusal.isEmpty())
        return out;
    if (m_set.rows().recordCount() == 0) {
        out.result = SessionSave::Result::Empty;
        return out;
    }
    // Load resumes at the stored question shown (not at a number New proposes).
    m_scope.saveSessionAt(m_shown.call());

    QStringList visit;
    const Counters &counters = m_answers.counters();
    for (const char *column : kVisitColumns) {
        const QLatin1String name(column);
        if (name == QLatin1String("Date"))
            visit << date.trimmed();
        else if (name == QLatin1String("Time"))
            visit << time.trimmed();
        else
            visit << counters.stored(name).value_or(QString());
    }
    // Bookmark is given inside the change that stores the session (below).
    visit << m_scope.savedSession().value_or(QString()).trimmed()
          << m_scope.resumeCall().value_or(QString()).trimmed();

    // The questions are read in the change that stores them, from a copy of the set:
    // the set itself, and so the screen and the marks, are not touched while it is
    // open, and what another program deleted before it began is left out.
    out.result = SessionSave::Result::NotStored;
    data::Transaction change(db, data::Premise::notNeeded());
    if (!change.begun()) {
        out.reason = change.lastError();
        return out;
    }
    SessionRows session;
    if (!readSessionRows(m_set.rows(), visit, &session, &out.reason))
        return out;
    out.gone = session.gone;
    if (session.values.empty()) {
        out.result = SessionSave::Result::Empty;
        return out;
    }
    QString number;
    if (!nextSessionNumber(db, &number, &out.reason) ||
        !insertSessionRows(change, session, number, &out.reason))
        return out;
    if (!change.commit()) {
        out.reason = change.lastError();
        return out;
    }
    m_scope.sessionSaved(number);
    out.number = number;
    out.result = SessionSave::Result::Saved;
    return out;
}

SessionAsk Visit::askLoad(data::Database &db, const QString &bookmark) const
{
    SessionAsk ask;
    ask.bookmark = bookmark;
    ask.refusal = m_shown.refusal(Road::Move, QStringLiteral("The saved session was not loaded"));
    if (!ask.refusal.isEmpty())
        return ask;
    readRowsAsked(db, ask, QStringLiteral("Saved Session ") + bookmark, QStringLiteral("it was not loaded"),
                  QStringLiteral("The saved session ") + bookmark);
    if (ask.unread.isEmpty() && ask.premise.rowsOf(0).isEmpty())
        ask.goneNotice =
            QStringLiteral("Saved Session ") + bookmark + QStringLiteral(" is not stored any more.");
    return ask;
}

SessionLoad Visit::loadSession(data::Database &db, SessionAsk &ask)
{
    SessionLoad out;
    const QString &bookmark = ask.bookmark;
    // Another program's delete of the session, or of a row of it, or another session
    // saved under its number since the student was asked, loads nothing.
    if (!ask.premise.holds(db)) {
        if (!ask.premise.broken()) {
            out.unread = QStringLiteral("The saved session ") + bookmark;
            out.reason = ask.premise.whatChanged();
            return out;
        }
        out.notice = ask.premise.whatChanged();
        out.result = ask.premise.gone() ? SessionLoad::Result::Gone : SessionLoad::Result::AskAgain;
        return out;
    }
    // Rows of a chapter deleted since the save stay stored as the session was saved,
    // but are not studied: the visit would store a chapter that no longer exists as
    // the last test. A chapter another program renamed is not deleted: the question a
    // row copies, found by its bank number as Exit finds it, still stands in a
    // chapter of the bank.
    const data::Query rows = sessionOf(bookmark, "SELECT * FROM Clone WHERE UPPER(Bookmark) = ?");
    data::RecordSet session =
        db.select(rows + QStringLiteral(" AND (UPPER(Chapter) IN (SELECT UPPER(Chapter) FROM Chapters) OR "
                                        "EXISTS (SELECT 1 FROM Questions q WHERE TRIM(Clone.Call) <> '' AND "
                                        "TRIM(q.Call) = TRIM(Clone.Call) AND UPPER(q.Chapter) IN "
                                        "(SELECT UPPER(Chapter) FROM Chapters)))"));
    if (!db.lastError().isEmpty()) {
        out.unread = QStringLiteral("The questions");
        out.reason = db.lastError();
        return out;
    }
    const data::RowCount saved = db.count(rows);
    if (!db.lastError().isEmpty()) {
        out.unread = QStringLiteral("The saved session");
        out.reason = db.lastError();
        return out;
    }
    const int leftOut = saved.recordCount() - session.recordCount();
    if (session.atEnd()) {
        out.result = SessionLoad::Result::ChapterGone;
        if (leftOut > 0)
            out.notice = QStringLiteral("Saved Session ") + bookmark +
                         QStringLiteral(" was not loaded: its chapter was deleted.");
        return out;
    }
    // It resumes where its first row says; no row bears that number: at its first
    // question rather than on empty fields that no write would reach.
    const QString resumeCall = session.field(QStringLiteral("MarkLast"));
    data::RecordSet walk = session;
    while (!walk.atEnd() && walk.field(QStringLiteral("Call")) != resumeCall)
        walk.moveNext();
    out.row = walk.atEnd() ? 0 : walk.position();
    m_set.take(std::move(session));
    m_scope.openSession();
    out.result = SessionLoad::Result::Loaded;
    if (leftOut > 0)
        out.leftOutNotice = leftOut == 1
                                ? QStringLiteral("1 question of Saved Session ") + bookmark +
                                      QStringLiteral(" belonged to a deleted chapter; it is left out.")
                                : data::format0(leftOut) + QStringLiteral(" questions of Saved Session ") +
                                      bookmark +
                                      QStringLiteral(" belonged to a deleted chapter; they are left out.");
    return out;
}

SessionAsk Visit::askDelete(data::Database &db, const QString &bookmark) const
{
    SessionAsk ask;
    ask.bookmark = bookmark;
    const bool all = bookmark.isNull();
    // Typing that waits on a row of the session would be left without its row.
    if (studiesSession(bookmark))
        ask.refusal = m_shown.refusal(Road::Move, all ? QStringLiteral("The sessions were not deleted")
                                                      : QStringLiteral("The session was not deleted"));
    if (!ask.refusal.isEmpty())
        return ask;
    readRowsAsked(
        db, ask, all ? QStringLiteral("the saved sessions") : QStringLiteral("Session ID ") + bookmark,
        QStringLiteral("nothing was deleted"),
        all ? QStringLiteral("The saved sessions") : QStringLiteral("The saved session ") + bookmark);
    return ask;
}

SessionDelete Visit::deleteSession(data::Database &db, SessionAsk &ask)
{
    SessionDelete out;
    const bool studied = studiesSession(ask.bookmark);
    if (!deleteAll(db, askedRows(ask.bookmark), ask.premise, &out.reason)) {
        if (ask.premise.broken()) {
            out.result = SessionDelete::Result::Changed;
            out.notice = out.reason;
            out.reason.clear();
        }
        return out;
    }
    out.result = SessionDelete::Result::Deleted;
    if (!studied)
        return out;
    // Its rows are gone: a later edit or answer would be lost. Study the chapter
    // again, once the bank gives it.
    out.reason = m_set.replace(db, data::statements::chapterOrAll(m_scope.chapter()));
    out.chapterUnread = !out.reason.isEmpty();
    out.studyChapter = !out.chapterUnread;
    return out;
}

} // namespace study
