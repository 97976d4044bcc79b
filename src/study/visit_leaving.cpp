#include "contents/last_session.h"
#include "data/database.h"
#include "data/record_set.h"
#include "data/references.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "study/follow_read.h"
#include "study/visit.h"

#include <QStringList>

// Leaving the visit as the last test, and Resume Test bringing it back: what is
// stored and resumed is decided on the bank as it reads inside the operation.

namespace study {

namespace {

// Why the stored last test of chapter cannot be resumed.
QString cannotResume(const QString &chapter)
{
    return chapter.trimmed().isEmpty() ? QStringLiteral("There is no saved test to resume.")
                                       : QStringLiteral("There are no questions in Chapter ") + chapter +
                                             QStringLiteral(" any more, so the last test cannot be resumed.");
}

// The last test another program stored in place of the one the student was asked about.
QString otherLastTest(data::Database &db)
{
    const contents::LastSession now = contents::readLastSession(db);
    QStringList which{data::isAll(now.chapter) ? QStringLiteral("all chapters")
                                               : QStringLiteral("chapter ") + now.chapter.trimmed()};
    if (!now.date.trimmed().isEmpty())
        which.append((now.date.trimmed() + QLatin1Char(' ') + now.time.trimmed()).trimmed());
    return QStringLiteral("Another program stored another last test meanwhile (") +
           which.join(QLatin1String(", ")) +
           QStringLiteral("); the test you were asked about was not resumed.");
}

// False, with the bank's reason in *error, when db refused its last statement.
bool readOk(data::Database &db, QString *error)
{
    if (db.lastError().isEmpty())
        return true;
    *error = db.lastError();
    return false;
}

} // namespace

bool Visit::readShownPlace(data::Database &db, ShownPlace *place, QString *error) const
{
    *place = ShownPlace();
    const QString table = m_shown.table();
    const QString id = m_shown.id();
    if (id.isEmpty() || table.isEmpty())
        return true;
    // A saved session's row is a copy: the question it copies, found by its call
    // number, is where Resume finds it. When none is, the copy's chapter and its
    // number there, while that number still names a question of the chapter; never
    // its call number, which names none.
    const bool session = table.compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0;
    data::RecordSet row;
    if (session) {
        row = db.select(QStringLiteral("SELECT q.Chapter, q.QNUM, q.Call FROM Clone c JOIN Questions q ON "
                                       "trim(q.Call) = trim(c.Call) WHERE c.ID = ? LIMIT 1"),
                        {id.toLongLong()});
        if (!readOk(db, error))
            return false;
    }
    const bool copyAlone = session && row.atEnd();
    if (!session || copyAlone)
        row = db.select(QStringLiteral("SELECT Chapter, QNUM, Call FROM ") + table +
                            QStringLiteral(" WHERE ID = ?"),
                        {id.toLongLong()});
    if (!readOk(db, error))
        return false;
    place->found = !row.atEnd();
    place->chapter = row.field(QStringLiteral("Chapter")).trimmed();
    place->qnum = row.field(QStringLiteral("QNUM")).trimmed();
    if (!copyAlone) {
        place->call = row.field(QStringLiteral("Call")).trimmed();
        return true;
    }
    if (place->found && !place->qnum.isEmpty()) {
        const data::RowCount standing =
            db.count(data::statements::questionNumbered(place->chapter, place->qnum));
        if (!readOk(db, error))
            return false;
        if (standing.recordCount() == 0)
            place->qnum.clear();
    }
    return true;
}

bool Visit::storeLastTest(data::Transaction &change, const LeaveAsked &asked, Leaving *out)
{
    data::Database &db = change.db();
    // The last test names the question Resume Test lands on: a registered writer of it.
    const data::references::ReferenceWrite writes("storeLastTest");
    // What is stored is read for the shown question's ID as the bank holds it now, so
    // Resume finds the same question whatever renamed or renumbered it meanwhile. A
    // set that holds questions of other chapters than the visit's (a multi-chapter
    // test, a search) is stored under the shown question's own chapter.
    ShownPlace place;
    if (!readShownPlace(db, &place, &out->error))
        return false;
    QString chapter = m_scope.chapterToStore(place.chapter, place.found);
    // A chapter the bank no longer lists is not stored: Resume could not find it.
    if (!data::isAll(chapter) && !chapter.isEmpty()) {
        const data::RowCount listed = db.count(data::statements::chapterNamed(chapter));
        if (!readOk(db, &out->error))
            return false;
        if (listed.recordCount() == 0)
            chapter.clear();
    }
    // The counted marks go with the visit, stored or not.
    if (!change.execute(data::statements::clearMarks())) {
        out->error = db.lastError();
        return false;
    }
    // A visit whose chapter and question are gone (deleted meanwhile, the last test of
    // that chapter forgotten with it) is no test Resume could go back to: none is
    // stored, so the last session box, Resume Test and the reports agree on what is.
    const std::optional<VisitScope::LastTest> last =
        m_scope.leave(chapter, {place.found, place.qnum, place.call});
    if (!last) {
        out->result = Leaving::Result::NoTest;
        return true;
    }
    data::RecordSet settings = data::selectSettings(db);
    if (!readOk(db, &out->error))
        return false;
    // A bank without its settings row is told as every settings write tells it.
    if (!settings.hasCurrentRow()) {
        out->error = QString::fromLatin1(data::kNoSettingsRow);
        return false;
    }
    // The counters are the visit's, where the test resumes is the visit's scope's, the
    // visit's duration, date and time as the window shows them.
    const Counters &counters = m_answers.counters();
    bool ok = settings.edit();
    for (const contents::LastTestColumn &c : contents::kLastTestColumns) {
        const QString column = QString::fromLatin1(c.column);
        const std::optional<QString> counter = counters.stored(QLatin1String(c.column));
        const QString value = counter                              ? *counter
                              : column == QLatin1String("Total")   ? last->number.trimmed()
                              : column == QLatin1String("Chapter") ? last->chapter.trimmed()
                                                                   : asked.shown.value(column).trimmed();
        ok = ok && settings.setField(column, value);
    }
    if (!ok || !settings.update(change)) {
        out->error = settings.lastError();
        return false;
    }
    out->result = Leaving::Result::Stored;
    return true;
}

Leaving Visit::leave(data::Database &db, const LeaveAsked &asked)
{
    Leaving out;
    // A visit a report opened (or took over) in which nothing was answered since
    // is no test: the stored last test stays as it is.
    if (asked.reportUntouched) {
        out.result = Leaving::Result::Untouched;
        return out;
    }
    // One change: what is stored is read inside it, so the numbers it stores are the
    // bank's when they are stored, whatever another program committed before.
    data::Transaction change(db, data::Premise::notNeeded());
    if (!change.begun()) {
        out.error = change.lastError();
        return out;
    }
    // A store that fails leaves the visit's last test as it was.
    const VisitScope before = m_scope;
    if (storeLastTest(change, asked, &out) && change.commit())
        return out;
    if (out.error.isEmpty())
        out.error = change.lastError();
    out.result = Leaving::Result::Refused;
    m_scope = before;
    return out;
}

ResumeLook Visit::lookAtLastTest(data::Database &db) const
{
    ResumeLook out;
    out.unread = QStringLiteral("The last test");
    if (!out.asked.read(db,
                        QStringLiteral("SELECT Correct, Incorrect, Score, Count, balloon, Date1, Time1 "
                                       "FROM Settings1 LIMIT 1"),
                        {}, &out.reason))
        return out;
    // A test that cannot be resumed is told at once, not after asking whether to resume it.
    const data::RecordSet settings = data::selectSettings(db);
    if (!readOk(db, &out.reason))
        return out;
    const QString chapter = settings.field(QStringLiteral("Chapter"));
    qint64 questions = 0;
    if (!chapter.trimmed().isEmpty()) {
        questions = db.count(data::isAll(chapter) ? data::statements::wholeBank()
                                                  : data::statements::chapterSet(chapter))
                        .recordCount();
        if (!readOk(db, &out.reason)) {
            out.unread = QStringLiteral("The questions of the last test");
            return out;
        }
    }
    out.unread.clear();
    if (questions == 0) {
        out.result = ResumeLook::Result::Cannot;
        out.notice = cannotResume(chapter);
        return out;
    }
    out.result = ResumeLook::Result::Resumable;
    return out;
}

Resuming Visit::resume(data::Database &db, data::Premise *asked)
{
    Resuming out;
    // Yes resumes the test it was given for; another one stored meanwhile is told.
    if (asked && !asked->holds(db)) {
        if (asked->broken()) {
            out.result = Resuming::Result::OtherTest;
            out.notice = otherLastTest(db);
        } else {
            out.unread = QStringLiteral("The last test");
            out.reason = asked->whatChanged();
        }
        return out;
    }
    // Both reads come first: a bank that refuses one leaves the visit as it was.
    const data::RecordSet settings = data::selectSettings(db);
    if (!readOk(db, &out.reason)) {
        out.unread = QStringLiteral("The last test");
        return out;
    }
    const QString chapter = settings.field(QStringLiteral("Chapter"));
    out.wholeBank = data::isAll(chapter);
    data::RecordSet set =
        db.select(out.wholeBank ? data::statements::wholeBank() : data::statements::chapterSet(chapter));
    if (!readOk(db, &out.reason)) {
        out.unread = QStringLiteral("The questions");
        return out;
    }
    const QString total = settings.field(QStringLiteral("Total"));
    // The position is the question's place in the set, so Next, Back and the counted
    // marks agree with the set even where numbers have gaps.
    out.row = contents::resumeRow(set, out.wholeBank, total);
    if (out.row < 0) {
        // The chapter was deleted or renamed, or no test was ever stored: an empty
        // window would leave the student nothing to do.
        out.result = Resuming::Result::Cannot;
        out.notice = cannotResume(chapter);
        return out;
    }
    m_answers.takeLastTest(settings.field(QStringLiteral("Correct")),
                           settings.field(QStringLiteral("Incorrect")),
                           settings.field(QStringLiteral("Score")), settings.field(QStringLiteral("Count")));
    m_scope.resume(chapter, total, out.wholeBank ? std::optional<qint64>(0) : chapterRowNamed(db, chapter));
    m_set.take(std::move(set));
    out.result = Resuming::Result::Resumed;
    return out;
}

} // namespace study
