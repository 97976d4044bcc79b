#include "study/frm_main.h"

#include "platform/controls.h"
#include "platform/services.h"
#include "platform/write_notice.h"

#include <QSignalBlocker>

// The saved-session panel over the question area: lists the sessions of table
// Clone, resumes one as the current set at its question and with its counters,
// and deletes one or all of them.

namespace {

// The columns of table Clone the panel's list is read from.
QString sessionColumns()
{
    return QStringLiteral(
        "select Date, Time, ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, "
        "E, picbox, X, Memo, Page, FF, Elephant, Snoop, Clone, Right, Wrong, Bookmark, Total, "
        " Score, D_Strip1, Video, Teach, Remember, XX from Clone");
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
    // Yes loads the session the question asks about: its rows as they are now (by their
    // IDs, given once; another copy's answers written into them change none). Another
    // program's delete of it, or of a row of it, or another session saved under its
    // number meanwhile, loads nothing: it is told, and a session still there is asked
    // about again.
    study::SessionAsk ask = m_visit.askLoad(QVR1D, m_visit.scope().chosenSession());
    study::SessionLoad load;
    for (;;) {
        if (refused(ask.refusal) || !platform::wasRead(ask.unread.isEmpty(), ask.unread, ask.reason))
            return;
        if (!ask.goneNotice.isEmpty()) {
            platform::dialogs().notice(afterHeldNotice(ask.goneNotice));
            forgetChosenSession();
            return;
        }
        if (!platform::dialogs().confirm(
                QStringLiteral("Are you sure you would like to resume Saved Session ") + ask.bookmark +
                QStringLiteral("? ")))
            return;
        load = m_visit.loadSession(QVR1D, ask);
        if (load.result != study::SessionLoad::Result::AskAgain)
            break;
        platform::dialogs().notice(afterHeldNotice(load.notice));
        ask = m_visit.askLoad(QVR1D, ask.bookmark);
    }
    switch (load.result) {
    case study::SessionLoad::Result::Loaded:
        break;
    case study::SessionLoad::Result::Gone:
        platform::dialogs().notice(afterHeldNotice(load.notice));
        forgetChosenSession();
        return;
    case study::SessionLoad::Result::ChapterGone:
        if (!load.notice.isEmpty())
            platform::dialogs().notice(load.notice);
        return;
    case study::SessionLoad::Result::Unread:
    case study::SessionLoad::Result::AskAgain:
        platform::wasRead(false, load.unread, load.reason);
        return;
    }
    // The first question shown brings the session's counters and where it resumes.
    showScope();
    UpdateDisplay();
    beginSet(load.row);

    setControlVisible(u"CanRecall", false);
    setControlVisible(u"GroupBox14", true);
    setControlVisible(u"Canvas1", true);
    setControlEnabled(u"cmdRecall", true);
    setControlEnabled(u"cmdClone", true);
    if (!load.leftOutNotice.isEmpty())
        platform::dialogs().notice(load.leftOutNotice);
}

void frmMain::cmdDelete2_Action()
{
    const QString bookmark = m_visit.scope().chosenSession();
    if (!deleteSessions(bookmark,
                        QStringLiteral("Do you really want to delete Session ID ") + bookmark +
                            QStringLiteral("? "),
                        QStringLiteral("The deletion of session ") + bookmark))
        return;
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
    if (!deleteSessions(QString(), QStringLiteral("Do you really want to delete all save Sessions? "),
                        QStringLiteral("The deletion of the sessions")))
        return;
    if (auto *list = ctl<platform::ListBox>(u"List2"))
        list->deleteAllRows();
    List2_Change();
}

bool frmMain::deleteSessions(const QString &bookmark, const QString &question, const QString &deletion)
{
    study::SessionAsk ask = m_visit.askDelete(QVR1D, bookmark);
    if (refused(ask.refusal) || !platform::wasRead(ask.unread.isEmpty(), ask.unread, ask.reason))
        return false;
    if (!platform::dialogs().confirm(question, platform::Dialogs::Default::No))
        return false;
    const study::SessionDelete deleted = m_visit.deleteSession(QVR1D, ask);
    if (deleted.result == study::SessionDelete::Result::Changed) {
        platform::dialogs().notice(afterHeldNotice(deleted.notice));
        return false;
    }
    if (!stored(deleted.result == study::SessionDelete::Result::Deleted, deletion, deleted.reason))
        return false;
    // The set studied was deleted: the visit's chapter from its first question, or the
    // bank's refusal to give it told.
    if (deleted.chapterUnread)
        platform::wasRead(false, QStringLiteral("The questions"), deleted.reason);
    else if (deleted.studyChapter)
        press(u"cmdFirst");
    return true;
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
