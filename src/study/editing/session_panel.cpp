#include "study/frm_main.h"

#include "data/premise.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QSignalBlocker>

// The saved-session panel over the question area: lists the sessions of table
// Clone, resumes one as the current set at its question and with its counters,
// and deletes one or all of them.

namespace {

// The rows of session id, the id a value bound to head's "?".
data::Query sessionOf(const QString &id, const char *head)
{
    return {QString::fromLatin1(head), {data::upperAscii(id)}};
}

// Whether deleting the session bookmark (every session when null) takes the rows the
// window studies: leaveDeletedSession then replaces the set.
bool takesStudiedRows(const frmMain &w, const QString &bookmark)
{
    return w.rs.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0 &&
           (bookmark.isNull() ||
            data::upperAscii(w.rs.field(QStringLiteral("Bookmark"))) == data::upperAscii(bookmark));
}

// The rows a confirm asked about (their IDs, read before it): another program's
// change of them meanwhile does nothing of what was asked (notDone says what).
bool readRowsAsked(data::Database &db, const data::Query &rows, const QString &what, const QString &notDone,
                   data::Premise *premise, QString *error)
{
    return premise->read(
        db, rows,
        [what, notDone](const data::Premise::Rows &, const data::Premise::Rows &now) {
            return (now.isEmpty() ? QStringLiteral("Another program deleted ") + what
                                  : QStringLiteral("Another program changed ") + what) +
                   QStringLiteral(" meanwhile; ") + notDone + QLatin1Char('.');
        },
        error);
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

void frmMain::cmdRecall_Action()
{
    // Read first: sessions the bank would not hand over are told, never listed as
    // none, and the panel stays closed.
    data::RecordSet sessions = QVR1D.select(sessionColumns());
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The saved sessions"),
                           QVR1D.lastError()))
        return;
    press(u"cmdCancel1");
    setControlVisible(u"Canvas1", false);
    setControlVisible(u"GroupBox14", false);
    setControlEnabled(u"cmdRecall", false);
    setControlEnabled(u"cmdClone", false);
    setControlVisible(u"CanRecall", true);

    auto *list = ctl<platform::ListBox>(u"List2");
    if (!list)
        return;
    {
        // Building the list anew is no choice: the chosen session stays as it was.
        const QSignalBlocker quiet(list);
        list->deleteAllRows();
    }
    list->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Time"), QStringLiteral("Date"),
                           QStringLiteral("Chapter"), QStringLiteral("Score")});

    // One row per run of rows with the same number, from the run's first row.
    auto addSession = [list](const data::RecordSet &r) {
        list->addRow(QStringList{r.field(QStringLiteral("Bookmark")), r.field(QStringLiteral("Time")),
                                 r.field(QStringLiteral("Date")), r.field(QStringLiteral("Chapter")),
                                 r.field(QStringLiteral("Score"))});
    };
    // An empty table lists nothing, rather than one row of empty cells.
    if (sessions.atEnd())
        return;
    addSession(sessions);
    QString last = sessions.field(QStringLiteral("Bookmark"));
    for (sessions.moveFirst(); !sessions.atEnd(); sessions.moveNext()) {
        if (sessions.field(QStringLiteral("Bookmark")) != last)
            addSession(sessions);
        last = sessions.field(QStringLiteral("Bookmark"));
    }
    // The field shows the number the walk ended on; nothing reads it back.
    setText(u"txtLook", last);
}

namespace {

// The session chosen in the list, as the visit holds it, and Load and Delete offered for it.
void showChosenSession(frmMain &w)
{
    const study::VisitScope &scope = w.m_visit.scope();
    w.setText(u"txtID", scope.chosenSession());
    w.setText(u"txtChapter2", scope.chosenChapter());
    w.setControlEnabled(u"cmdLoad", scope.sessionChosen());
    w.setControlEnabled(u"cmdDelete2", scope.sessionChosen());
}

} // namespace

void frmMain::List2_Change()
{
    const auto *list = ctl<platform::ListBox>(u"List2");
    const int row = list ? list->listIndex() : -1;
    m_visit.scope().chooseSession(list ? list->cell(row, 0) : QString(),
                                  list ? list->cell(row, 3) : QString());
    showChosenSession(*this);
}

void frmMain::List2_DoubleClick()
{
    setControlVisible(u"Canvas1", true);
    press(u"cmdLoad");
}

void frmMain::cmdLoad_Action()
{
    if (refusedWhileEditing(QStringLiteral("The saved session was not loaded")))
        return;
    // Yes loads the session the question asks about: its rows as they are now (by their
    // IDs, given once; another copy's answers written into them change none). Another
    // program's delete of it, or of a row of it, or another session saved under its
    // number meanwhile, loads nothing: it is told, and a session still there is asked
    // about again.
    const QString asked = m_visit.scope().chosenSession();
    for (;;) {
        data::Premise premise;
        QString error;
        if (!platform::wasRead(
                readRowsAsked(QVR1D,
                              sessionOf(asked, "SELECT ID FROM Clone WHERE UPPER(Bookmark) = ?") +
                                  QStringLiteral(" ORDER BY ID"),
                              QStringLiteral("Saved Session ") + asked, QStringLiteral("it was not loaded"),
                              &premise, &error),
                QStringLiteral("The saved session ") + asked, error))
            return;
        if (premise.rowsOf(0).isEmpty()) {
            platform::dialogs().notice(afterHeldNotice(QStringLiteral("Saved Session ") + asked +
                                                       QStringLiteral(" is not stored any more.")));
            forgetChosenSession();
            return;
        }
        if (!platform::dialogs().confirm(
                QStringLiteral("Are you sure you would like to resume Saved Session ") + asked +
                QStringLiteral("? ")))
            return;
        if (premise.holds(QVR1D))
            break;
        if (!premise.broken()) {
            platform::wasRead(false, QStringLiteral("The saved session ") + asked, premise.whatChanged());
            return;
        }
        platform::dialogs().notice(afterHeldNotice(premise.whatChanged()));
        if (premise.gone()) {
            forgetChosenSession();
            return;
        }
    }
    // A number that names no session, or a read the bank refused (told), leaves the
    // current set alone. Rows of a chapter deleted since the save stay stored as the
    // session was saved, but are not studied: the visit would store a chapter that no
    // longer exists as the last test. A chapter another program renamed is not deleted:
    // the question a row copies, found by its bank number as Exit finds it, still
    // stands in a chapter of the bank.
    const QString bookmark = m_visit.scope().chosenSession();
    const data::Query rows = sessionOf(bookmark, "SELECT * FROM Clone WHERE UPPER(Bookmark) = ?");
    data::RecordSet session;
    if (!readSet(rows + QStringLiteral(" AND (UPPER(Chapter) IN (SELECT UPPER(Chapter) FROM Chapters) OR "
                                       "EXISTS (SELECT 1 FROM Questions q WHERE TRIM(Clone.Call) <> '' AND "
                                       "TRIM(q.Call) = TRIM(Clone.Call) AND UPPER(q.Chapter) IN "
                                       "(SELECT UPPER(Chapter) FROM Chapters)))"),
                 &session))
        return;
    const data::RowCount saved = QVR1D.count(rows);
    if (!platform::wasRead(QVR1D.lastError().isEmpty(), QStringLiteral("The saved session"),
                           QVR1D.lastError()))
        return;
    const int leftOut = saved.recordCount() - session.recordCount();
    if (session.atEnd()) {
        if (leftOut > 0)
            platform::dialogs().notice(QStringLiteral("Saved Session ") + bookmark +
                                       QStringLiteral(" was not loaded: its chapter was deleted."));
        return;
    }
    rs = std::move(session);

    m_visit.scope().openSession();
    showScope();
    UpdateDisplay();
    const QString resumeCall = m_visit.scope().resumeCall().value_or(QString());
    while (!rs.atEnd() && rs.field(QStringLiteral("Call")) != resumeCall)
        rs.moveNext();
    // No row bears the resume number: the session starts at its first question
    // rather than on empty fields that no write would reach. The position is the
    // question's place in the session, so the moves and the marks agree with it.
    beginSet(rs.atEnd() ? 0 : rs.position());

    setControlVisible(u"CanRecall", false);
    setControlVisible(u"GroupBox14", true);
    setControlVisible(u"Canvas1", true);
    setControlEnabled(u"cmdRecall", true);
    setControlEnabled(u"cmdClone", true);
    if (leftOut > 0)
        platform::dialogs().notice(
            leftOut == 1
                ? QStringLiteral("1 question of Saved Session ") + bookmark +
                      QStringLiteral(" belonged to a deleted chapter; it is left out.")
                : data::format0(leftOut) + QStringLiteral(" questions of Saved Session ") + bookmark +
                      QStringLiteral(" belonged to a deleted chapter; they are left out."));
}

void frmMain::cmdDelete2_Action()
{
    // Typing that waits on a row of the session would be left without its row.
    if (takesStudiedRows(*this, m_visit.scope().chosenSession()) &&
        refusedWhileEditing(QStringLiteral("The session was not deleted")))
        return;
    const QString bookmark = m_visit.scope().chosenSession();
    const data::Query rows = sessionOf(bookmark, "SELECT ID FROM Clone WHERE UPPER(Bookmark) =  ?") +
                             QStringLiteral(" ORDER BY ID");
    data::Premise premise;
    QString error;
    if (!platform::wasRead(readRowsAsked(QVR1D, rows, QStringLiteral("Session ID ") + bookmark,
                                         QStringLiteral("nothing was deleted"), &premise, &error),
                           QStringLiteral("The saved session ") + bookmark, error))
        return;
    if (!platform::dialogs().confirm(QStringLiteral("Do you really want to delete Session ID ") + bookmark +
                                         QStringLiteral("? "),
                                     platform::Dialogs::Default::No))
        return;
    const bool deleted = deleteAll(QVR1D, rows, premise, &error);
    if (!deleted && premise.broken()) {
        platform::dialogs().notice(afterHeldNotice(error));
        return;
    }
    if (!stored(deleted, QStringLiteral("The deletion of session ") + bookmark, error))
        return;
    leaveDeletedSession(bookmark);

    forgetChosenSession();
}

void frmMain::forgetChosenSession()
{
    if (auto *list = ctl<platform::ListBox>(u"List2")) {
        const int row = list->listIndex();
        if (row >= 0)
            list->removeRow(row);
    }
    // The fields and buttons follow whatever the list now has chosen.
    List2_Change();
}

void frmMain::cmdDeleteAll_Action()
{
    if (takesStudiedRows(*this, QString()) &&
        refusedWhileEditing(QStringLiteral("The sessions were not deleted")))
        return;
    const data::Query rows(QStringLiteral("SELECT ID FROM Clone ORDER BY ID"));
    data::Premise premise;
    QString error;
    if (!platform::wasRead(readRowsAsked(QVR1D, rows, QStringLiteral("the saved sessions"),
                                         QStringLiteral("nothing was deleted"), &premise, &error),
                           QStringLiteral("The saved sessions"), error))
        return;
    if (!platform::dialogs().confirm(QStringLiteral("Do you really want to delete all save Sessions? "),
                                     platform::Dialogs::Default::No))
        return;
    const bool deleted = deleteAll(QVR1D, rows, premise, &error);
    if (!deleted && premise.broken()) {
        platform::dialogs().notice(afterHeldNotice(error));
        return;
    }
    if (!stored(deleted, QStringLiteral("The deletion of the sessions"), error))
        return;
    leaveDeletedSession(QString());

    if (auto *list = ctl<platform::ListBox>(u"List2"))
        list->deleteAllRows();
    List2_Change();
}

void frmMain::leaveDeletedSession(const QString &bookmark)
{
    // Only a loaded session is a set of table Clone.
    if (rs.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) != 0)
        return;
    if (!bookmark.isNull() &&
        data::upperAscii(rs.field(QStringLiteral("Bookmark"))) != data::upperAscii(bookmark))
        return;
    // Its rows are gone: a later edit or answer would be lost. Study the chapter again,
    // once the bank gives it (a refused read is told).
    if (replaceSet(data::statements::chapterOrAll(m_visit.scope().chapter())))
        press(u"cmdFirst");
}

void frmMain::cmdCancel2_Action()
{
    setControlVisible(u"CanRecall", false);
    setControlVisible(u"GroupBox14", true);
    setControlVisible(u"Canvas1", true);
    setControlEnabled(u"cmdClone", true);
    setControlEnabled(u"cmdRecall", true);
}

void frmMain::CanRecall_MouseEnter()
{
    if (QWidget *panel = control(u"CanRecall"))
        panel->setCursor(Qt::ArrowCursor);
}

void frmMain::List2_MouseEnter()
{
    if (QWidget *list = control(u"List2"))
        list->setCursor(Qt::PointingHandCursor);
}

// Hidden and disabled, and nothing presses it: the older table Recall that it
// resumed from has no writer any more.
void frmMain::cmdOldLoad_Action() {}
