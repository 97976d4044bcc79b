#include "study/frm_main.h"

#include "contents/frm_contents.h"
#include "contents/last_session.h"
#include "data/premise.h"
#include "data/references.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/write_notice.h"
#include "printing/report_figures.h"

namespace {

// Clears the counted marks and stores the last test, inside change.
bool storeLastTest(frmMain &w, const study::VisitScope::LastTest &last, data::Transaction &change,
                   QString *error)
{
    // The last test names the question Resume Test lands on: a registered writer of it.
    const data::references::ReferenceWrite writes("storeLastTest");
    if (!change.execute(data::statements::clearMarks())) {
        *error = w.QVR1D.lastError();
        return false;
    }
    w.rs2 = data::selectSettings(w.QVR1D);
    if (!w.QVR1D.lastError().isEmpty()) {
        *error = w.QVR1D.lastError();
        return false;
    }
    // A bank without its settings row is told as every settings write tells it.
    if (!w.rs2.hasCurrentRow()) {
        *error = QString::fromLatin1(data::kNoSettingsRow);
        return false;
    }
    // The counters are the visit's, where the test resumes is the visit's scope's, the
    // visit's duration, date and time are taken from their fields.
    const study::Counters &counters = w.m_visit.answers().counters();
    bool ok = w.rs2.edit();
    for (const contents::LastTestColumn &c : contents::kLastTestColumns) {
        const QString column = QString::fromLatin1(c.column);
        const std::optional<QString> counter = counters.stored(QLatin1String(c.column));
        const QString value = counter                              ? *counter
                              : column == QLatin1String("Total")   ? last.number.trimmed()
                              : column == QLatin1String("Chapter") ? last.chapter.trimmed()
                                                                   : w.text(c.field).trimmed();
        ok = ok && w.rs2.setField(column, value);
    }
    if (!ok || !w.rs2.update(change)) {
        *error = w.rs2.lastError();
        return false;
    }
    return true;
}

// Clears the counted marks of a visit that stores no last test.
bool clearMarksAlone(frmMain &w, data::Transaction &change, QString *error)
{
    if (change.execute(data::statements::clearMarks()))
        return true;
    *error = w.QVR1D.lastError();
    return false;
}

enum class Visit { Stored, LeftUnstored, Kept };

// Stores the visit as the last test. When that fails the student is asked
// whether to leave without it (No by default).
Visit storeVisit(frmMain &w)
{
    // A visit a report opened (or took over) in which nothing was answered since
    // is no test: the stored last test stays as it is.
    const study::Counters &counters = w.m_visit.answers().counters();
    if (printing::countersAsReportLeftThem(
            w, printing::countersKey(counters.answered, counters.right, counters.wrong)))
        return Visit::Stored;
    platform::cursor().setWait(true);
    platform::speech().speak(QStringLiteral(" "), true);
    QString error;
    const bool ok = w.storeVisitAsLastTest(&error);
    platform::cursor().setWait(false);
    if (ok)
        return Visit::Stored;
    // A test that was not stored must not look stored.
    const QString question = platform::notStoredText(QStringLiteral("This test"), error) +
                             QStringLiteral("\r\rLeave the study window without storing it?");
    return platform::dialogs().confirm(question, platform::Dialogs::Default::No) ? Visit::LeftUnstored
                                                                                 : Visit::Kept;
}

} // namespace

bool frmMain::readShownPlace(StoredPlace *place, QString *error)
{
    *place = StoredPlace();
    const QString table = shownTable();
    const QString id = shownId();
    if (id.isEmpty() || table.isEmpty())
        return true;
    // A saved session's row is a copy: the question it copies, found by its call
    // number, is where Resume finds it. When none is, the copy's chapter and its
    // number there, while that number still names a question of the chapter; never
    // its call number, which names none.
    const bool session = table.compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0;
    data::RecordSet row;
    if (session) {
        row = QVR1D.select(QStringLiteral("SELECT q.Chapter, q.QNUM, q.Call FROM Clone c JOIN Questions q ON "
                                          "trim(q.Call) = trim(c.Call) WHERE c.ID = ? LIMIT 1"),
                           {id.toLongLong()});
        if (!QVR1D.lastError().isEmpty()) {
            *error = QVR1D.lastError();
            return false;
        }
    }
    const bool copyAlone = session && row.atEnd();
    if (!session || copyAlone)
        row = QVR1D.select(QStringLiteral("SELECT Chapter, QNUM, Call FROM ") + table +
                               QStringLiteral(" WHERE ID = ?"),
                           {id.toLongLong()});
    if (!QVR1D.lastError().isEmpty()) {
        *error = QVR1D.lastError();
        return false;
    }
    place->found = !row.atEnd();
    place->chapter = row.field(QStringLiteral("Chapter")).trimmed();
    place->qnum = row.field(QStringLiteral("QNUM")).trimmed();
    if (!copyAlone) {
        place->call = row.field(QStringLiteral("Call")).trimmed();
        return true;
    }
    if (place->found && !place->qnum.isEmpty()) {
        const data::RowCount standing =
            QVR1D.count(data::statements::questionNumbered(place->chapter, place->qnum));
        if (!QVR1D.lastError().isEmpty()) {
            *error = QVR1D.lastError();
            return false;
        }
        if (standing.recordCount() == 0)
            place->qnum.clear();
    }
    return true;
}

bool frmMain::storeVisitAsLastTest(QString *error)
{
    // What is stored is read for the shown question's ID as the bank holds it now, so
    // Resume finds the same question whatever renamed or renumbered it meanwhile. A
    // set that holds questions of other chapters than the visit's (a multi-chapter test, a
    // search) is stored under the shown question's own chapter.
    // One change: what is stored is read inside it, so the numbers it stores are the
    // bank's when they are stored, whatever another program committed before.
    data::Transaction change(QVR1D, data::Premise::notNeeded());
    if (!change.begun()) {
        *error = change.lastError();
        return false;
    }
    StoredPlace place;
    if (!readShownPlace(&place, error))
        return false;
    QString chapter = m_visit.scope().chapterToStore(place.chapter, place.found);
    // A chapter the bank no longer lists is not stored: Resume could not find it.
    if (!data::isAll(chapter) && !chapter.isEmpty()) {
        const data::RowCount listed = QVR1D.count(data::statements::chapterNamed(chapter));
        if (!QVR1D.lastError().isEmpty()) {
            *error = QVR1D.lastError();
            return false;
        }
        if (listed.recordCount() == 0)
            chapter.clear();
    }
    // A visit whose chapter and question are gone (deleted meanwhile, the last test of
    // that chapter forgotten with it) is no test Resume could go back to: none is
    // stored, so the last session box, Resume Test and the reports agree on what is.
    const std::optional<study::VisitScope::LastTest> last =
        m_visit.scope().leave(chapter, {place.found, place.qnum, place.call});
    showScope();
    const bool ok = last ? storeLastTest(*this, *last, change, error) : clearMarksAlone(*this, change, error);
    if (ok && !change.commit()) {
        *error = change.lastError();
        return false;
    }
    return ok;
}

void frmMain::leaveOnEmptySet(const QString &notice)
{
    platform::dialogs().notice(afterHeldNotice(notice));
    // The visit ends here, as Exit ends it. Typing that waits is asked about as Exit
    // asks; the bank was looked at just now (the look that emptied the set, or the
    // road's own read), so the Yes needs no look of its own.
    if (m_visit.shown().leaveAsks() &&
        !platform::dialogs().confirm(QString::fromLatin1(kLeaveUnstored), platform::Dialogs::Default::No))
        return;
    endVisit();
}

void frmMain::leaveWithoutStoring()
{
    platform::form<frmContents>().show();
    closeWindow();
}

void frmMain::endVisit()
{
    switch (storeVisit(*this)) {
    case Visit::Kept:
        return;
    case Visit::LeftUnstored:
        // The bank may have refused more than the test: the statistics are taken
        // again once the table of contents is back, and a refusal is told there.
        platform::form<frmContents>().statisticsChanged();
        leaveWithoutStoring();
        return;
    case Visit::Stored:
        break;
    }

    frmContents &contents = platform::form<frmContents>();
    contents.show();
    // Closing only schedules the deletion: this handler may finish its work.
    closeWindow();
    contents.GetScore();
    contents.press(u"cmdGet");
}

bool frmMain::storeVisitForQuit()
{
    return storeVisit(*this) != Visit::Kept;
}
