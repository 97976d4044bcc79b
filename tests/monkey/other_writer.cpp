/*
 * Acts as a second program writing the same SQLite question bank while a walk drives the study
 * window. It opens its own read-write connection, and act uses a caller-supplied dice function to
 * pick one change, which it runs as a single immediate transaction through change. Before and
 * after each write it records, per question ID, every stored version of that row it has read, so
 * that shownQuestionBreaches can report a study window that shows a question as no stored version.
 * noteSet captures the shown set and question, and actBeforeChange then runs one step with
 * m_inChange set. holdForNextStep keeps an exclusive transaction open until release runs at the
 * start of the next act or in close.
 */
#include "monkey/other_writer.h"

#include "data/database.h"
#include "platform/registry.h"
#include "speller/ui/diruz_ereziru_interface_wnd.h"
#include "study/frm_main.h"

#include <sqlite3.h>

namespace monkey {

namespace {

// The order of a stored version's fields: shownQuestionBreaches compares indexes 0..4 with the
// question and options, 5 with the key and 6 with the chapter.
const char *const kVersionColumns = "Question, A, B, C, D, Answer, Chapter";

// Long enough for a reader outside the walk to finish; the program's own connections
// hold no lock between steps.
constexpr int kBusyWaitMs = 5000;

QString textOf(sqlite3_stmt *stmt, int column)
{
    // A NULL column gives a null pointer from sqlite3_column_text, which becomes an empty QString.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
}

} // namespace

OtherWriter::~OtherWriter()
{
    // Closing also rolls back a hold that is still taken.
    close();
}

bool OtherWriter::open(const QString &bankPath, BankInvariants *invariants)
{
    // Reopening forgets the recorded versions and restarts the rename counter, so newName numbers
    // from 1 again against the new bank.
    close();
    m_invariants = invariants;
    m_versions.clear();
    m_renames = 0;
    // SQLITE_OPEN_CREATE is not passed, so a bank file that does not exist makes open fail.
    if (sqlite3_open_v2(bankPath.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    // Statements wait up to 5 s for the program's locks instead of failing at once with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    return true;
}

void OtherWriter::close()
{
    release();
    m_holdNext = false;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool OtherWriter::exec(const QString &sql, const QVariantList &values)
{
    sqlite3_stmt *stmt = nullptr;
    // With no connection, or with SQL that does not prepare, nothing runs and false is returned.
    if (!m_db || sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < values.size(); ++i) {
        // Every value is bound as UTF-8 text, numbers included: an ID of 42 binds as '42'.
        const QByteArray text = values[i].toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is destroyed at the end of each
        // iteration.
        sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // Only the first step runs; SQLITE_ROW also counts as success, and any further rows are never
    // read.
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool OtherWriter::change(const QString &what, const QList<QPair<QString, QVariantList>> &statements)
{
    QString failed;
    // begin immediate takes the write lock at once, so a busy program makes the change fail at its
    // start rather than partway through.
    if (!exec(QStringLiteral("begin immediate")))
        failed = QStringLiteral("begin immediate");
    // Statements run in order; the first failure skips the rest and its SQL becomes the reported
    // statement.
    for (const auto &[sql, values] : statements) {
        if (!failed.isEmpty())
            break;
        if (!exec(sql, values))
            failed = sql;
    }
    if (failed.isEmpty() && !exec(QStringLiteral("commit")))
        failed = QStringLiteral("commit");
    if (failed.isEmpty())
        return true;
    // The error text is read before the rollback below, which would replace it.
    const QString error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
    // A refused COMMIT leaves the transaction open: it would hold the bank against the program.
    if (m_db && !sqlite3_get_autocommit(m_db))
        exec(QStringLiteral("rollback"));
    // Example: "the other program could not move a question (update Questions set Chapter = ?,
    // QNUM = ? + 1 wher: database is locked)", with the SQL cut to 60 characters.
    m_failure = QStringLiteral("the other program could not %1 (%2: %3)").arg(what, failed.left(60), error);
    return false;
}

QStringList OtherWriter::column(const QString &sql, const QVariantList &values)
{
    QStringList out;
    sqlite3_stmt *stmt = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return out;
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray text = values[i].toString().toUtf8();
        sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // Only the first column of each row is kept; a failed prepare and an empty result both give an
    // empty list.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.append(textOf(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
}

QStringList OtherWriter::rowOf(qint64 id)
{
    QStringList row;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QByteArray("select ") + kVersionColumns + " from Questions where ID = ?";
    if (!m_db || sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return row;
    sqlite3_bind_int64(stmt, 1, id);
    // A missing row gives an empty list, which seen ignores.
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row.append(textOf(stmt, c));
    }
    sqlite3_finalize(stmt);
    return row;
}

QList<qint64> OtherWriter::ids(const QString &chapter)
{
    QList<qint64> out;
    // A null chapter, the default, lists every ID; any other chapter is matched ignoring case.
    const QStringList texts =
        chapter.isNull()
            ? column(QStringLiteral("select ID from Questions"))
            : column(QStringLiteral("select ID from Questions where Chapter = ? collate nocase"), {chapter});
    for (const QString &id : texts)
        out.append(id.toLongLong());
    return out;
}

void OtherWriter::seen(qint64 id)
{
    // The row is appended only if it differs from every version already recorded, so calling seen
    // again without a change adds nothing.
    const QStringList row = rowOf(id);
    if (!row.isEmpty() && !m_versions.value(id).contains(row))
        m_versions[id].append(row);
}

// True when any recorded version of id holds text at that index in kVersionColumns order; an ID
// that was never seen has no versions and gives false.
bool OtherWriter::wasStored(qint64 id, int column, const QString &text) const
{
    for (const QStringList &version : m_versions.value(id))
        if (version.value(column) == text)
            return true;
    return false;
}

QString OtherWriter::act(const std::function<int(int)> &dice)
{
    // Cleared so that only a failure from this step is reported.
    m_failure.clear();
    // A hold taken for this very step ends before the other program's own change.
    release();
    const QList<qint64> all = ids();
    // Inside the program's change, half the time the question the student saw is
    // changed, deleted or moved: the write may be its.
    const bool onShown = m_inChange && all.contains(m_notedId) && dice(2) == 0;
    // dice(n) serves as an index below n. When onShown, dice(3) picks change, delete or move (0,
    // 1, 14); otherwise 0..18 covers every case below, with 0, 1 and 2 changing, deleting or
    // adding one question.
    int what = onShown ? QList<int>{0, 1, 14}.at(dice(3)) : dice(19);
    // Inside the program's change a hold would stand against that very change.
    if (m_inChange && what == 3)
        what = 0;
    switch (what) {
    case 14:
        return moveQuestion(dice, onShown ? m_notedId : -1);
    case 15:
        return swapCalls(dice);
    case 16:
        // Another program empties the position marks; the visit writes its own again.
        change(QStringLiteral("delete the marks"), {{QStringLiteral("delete from Mark"), {}}});
        return QStringLiteral("other program: deletes every position mark");
    case 17: {
        const QString session =
            column(QStringLiteral("select Bookmark from Clone order by ID limit 1")).value(0);
        if (session.isEmpty())
            return QStringLiteral("other program: no saved session to delete");
        change(QStringLiteral("delete a saved session"),
               {{QStringLiteral("delete from Clone where Bookmark = ?"), {session}}});
        return QStringLiteral("other program: deletes saved session ") + session;
    }
    case 18: {
        // A second copy's Exit stores its own last test: a question of a chapter of the bank.
        const QString chapter = someChapter(dice, dice(2) == 0);
        if (chapter.isEmpty() || ids(chapter).isEmpty())
            return QStringLiteral("other program: no last test to store");
        change(QStringLiteral("store a last test"),
               {{QStringLiteral("update Settings1 set Chapter = (select Chapter from Chapters where "
                                "upper(Chapter) = upper(?) limit 1), Total = '1', Correct = '1', "
                                "Incorrect = '0', Score = '100', Count = '1'"),
                 {chapter}}});
        return QStringLiteral("other program: stores a last test of \"%1\"").arg(chapter.left(40));
    }
    case 7:
        return deleteChapter(dice);
    case 8:
        return mergeChapter(dice);
    case 9:
        return copyChapter(dice);
    case 10:
        return fileLooseQuestions(dice);
    case 11:
        return renameOntoLoose(dice);
    case 12:
        return renameChapter(dice, true);
    case 13:
        return addQuestions(dice);
    default:
        break;
    }
    if (what == 3) {
        // Only arms the hold; holdForNextStep takes it.
        m_holdNext = true;
        return QStringLiteral("other program: holds the bank through the next step");
    }
    if (what == 4)
        return renameChapter(dice, false);
    if (what == 5) {
        // Renumber Database: every chapter numbered 1..N and the bank's calls 1..N, in
        // the order the rows are stored, as one change.
        change(QStringLiteral("renumber the bank"),
               {{QStringLiteral(
                     "update Questions set QNUM = (select count(*) from Questions q where q.Chapter = "
                     "Questions.Chapter and q.ID <= Questions.ID), Call = (select count(*) from "
                     "Questions q where q.ID <= Questions.ID)"),
                 {}}});
        return QStringLiteral("other program: renumbers the bank");
    }
    if (what == 6) {
        // A second copy opening its study window starts its visit with every position uncounted.
        change(QStringLiteral("clear the marks"),
               {{QStringLiteral("update Mark set XX='' where XX is not ''"), {}}});
        return QStringLiteral("other program: a second copy opens its study window (marks cleared)");
    }
    // Adding (2) is the only remaining choice that needs no existing question.
    if (all.isEmpty() && what != 2)
        return QStringLiteral("other program: nothing to change");
    // id is 0 only when the bank is empty, and only the adding branch goes on from there, which
    // does not use it.
    const qint64 id = onShown ? m_notedId : all.isEmpty() ? 0 : all[dice(int(all.size()))];
    QString did;
    if (what == 0) {
        // Options A and C change places and the key follows the old A's text there,
        // so an old key against new options judges wrong. Its texts are words of the
        // walk's dictionary, so that spell checking leaves them alone.
        seen(id);
        change(QStringLiteral("change a question"),
               {{QStringLiteral(
                     "update Questions set A = C, C = A, B = B || ' test', Answer = case upper(Answer) "
                     "when 'A' then 'C' when 'C' then 'A' else Answer end where ID = ?"),
                 {id}}});
        did = QStringLiteral("changes question ID %1").arg(id);
    } else if (what == 1) {
        // Deleted and its chapter numbered 1..N again, as the program itself does.
        seen(id);
        // Read before the delete, because the row is gone afterwards.
        const QString chapter =
            column(QStringLiteral("select Chapter from Questions where ID = ?"), {id}).value(0);
        change(QStringLiteral("delete a question"),
               {{QStringLiteral("delete from Questions where ID = ?"), {id}},
                {QStringLiteral(
                     "update Questions set QNUM = (select count(*) from Questions q where q.Chapter = "
                     "Questions.Chapter and q.ID <= Questions.ID) where Chapter = ?"),
                 {chapter}}});
        did = QStringLiteral("deletes question ID %1").arg(id);
    } else {
        // A new last question in one of the bank's chapters: SQLite hands out a deleted
        // last ID again.
        const QStringList chapters = column(QStringLiteral("select Chapter from Chapters order by ID"));
        if (chapters.isEmpty())
            return QStringLiteral("other program: no chapter to add to");
        const QString chapter = chapters[dice(int(chapters.size()))];
        if (!change(QStringLiteral("add a question"),
                    {{QStringLiteral(
                          "insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call, FF) "
                          "select 'the test question', 'a', 'the', 'of', 'is', 'B', ?, "
                          "(select count(*) + 1 from Questions where Chapter = ?), "
                          "(select coalesce(max(cast(Call as integer)), 0) + 1 from Questions), '1'"),
                      {chapter, chapter}}}))
            return QStringLiteral("other program: adds no question to ") + chapter;
        // Committing does not change the last insert rowid, so this is the ID of the new row.
        const qint64 added = sqlite3_last_insert_rowid(m_db);
        did = QStringLiteral("adds question ID %1 to %2").arg(added).arg(chapter);
        // Only the new version is recorded, since the row had none before.
        seen(added);
        return QStringLiteral("other program: ") + did;
    }
    // Recorded again after the write, so both the old and the new version count as stored.
    seen(id);
    return QStringLiteral("other program: ") + did;
}

QString OtherWriter::renameChapter(const std::function<int(int)> &dice, bool correctOne)
{
    // A chapter of the study window's set, or of the bank when no set is shown.
    QStringList chapters = setChapters();
    const QStringList stored = column(QStringLiteral("select Chapter from Chapters order by ID"));
    // Drops set chapters that have no chapter row (ignoring case) and blank names; if none are
    // left, any chapter row may be renamed.
    chapters.removeIf([&stored](const QString &c) {
        return !stored.contains(c, Qt::CaseInsensitive) || c.trimmed().isEmpty();
    });
    if (chapters.isEmpty())
        chapters = stored;
    if (chapters.isEmpty())
        return QStringLiteral("other program: no chapter to rename");
    const QString old = chapters[dice(int(chapters.size()))];
    // For example "chapter 3 of the test", with a number that no chapter row or question chapter
    // already uses.
    const QString name = newName(QStringLiteral("chapter %1 of the test"));
    // Renamed as this program renames: its questions, its row and the last test stored under it.
    const QList<qint64> rows = ids(old);
    for (qint64 id : rows)
        seen(id);
    const QVariantList names{name, old};
    // All three tables are matched ignoring case, so the last test stored under the old name
    // follows the rename.
    QList<QPair<QString, QVariantList>> statements{
        {QStringLiteral("update Questions set Chapter = ? where Chapter = ? collate nocase"), names},
        {QStringLiteral("update Chapters set Chapter = ? where Chapter = ? collate nocase"), names},
        {QStringLiteral("update Settings1 set Chapter = ? where Chapter = ? collate nocase"), names}};
    // A sync tool brings a corrected question along with the new name: the question keeps its ID and Call.
    QString corrected;
    if (correctOne && !rows.isEmpty()) {
        const qint64 id = rows.at(dice(int(rows.size())));
        // The correction runs in the same transaction, so no reader sees the new name without it.
        statements.append(
            {QStringLiteral("update Questions set Question = Question || ' the test' where ID = ?"), {id}});
        corrected = QStringLiteral(", question ID %1 corrected with it").arg(id);
    }
    change(QStringLiteral("rename a chapter"), statements);
    for (qint64 id : rows)
        seen(id);
    return QStringLiteral("other program: renames chapter \"%1\" (%2 questions) to \"%3\"%4")
        .arg(old.left(40))
        .arg(rows.size())
        .arg(name, corrected);
}

QString OtherWriter::newName(const QString &pattern)
{
    const QStringList stored =
        column(QStringLiteral("select Chapter from Chapters union select Chapter from Questions"));
    QString name;
    do
        name = pattern.arg(++m_renames);
    while (stored.contains(name, Qt::CaseInsensitive));
    return name;
}

QStringList OtherWriter::setChapters() const
{
    // During a change, the snapshot from noteSet is returned instead of reading the window again.
    if (m_inChange)
        return m_noted;
    QStringList chapters;
    if (const frmMain *w = platform::existing<frmMain>(); w && w->isVisible()) {
        data::RecordSet set = w->rs;
        if (set.hasColumn(QStringLiteral("Chapter")))
            for (set.moveFirst(); !set.atEnd(); set.moveNext())
                if (const QString c = set.field(QStringLiteral("Chapter")); !chapters.contains(c))
                    chapters << c;
    }
    return chapters;
}

void OtherWriter::noteSet()
{
    // Captured before the program's change, so act can target what was on screen.
    m_noted = setChapters();
    m_notedId = -1;
    // m_notedId stays -1 unless the window shows a row of the Questions table.
    if (const frmMain *w = platform::existing<frmMain>();
        w && w->isVisible() && !w->shownId().isEmpty() &&
        w->shownTable().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0)
        m_notedId = w->shownId().toLongLong();
}

QString OtherWriter::actBeforeChange(const std::function<int(int)> &dice)
{
    // While the flag is set, act may target the noted question and never arms a hold.
    m_inChange = true;
    const QString did = act(dice);
    m_inChange = false;
    return did;
}

QString OtherWriter::bankPrint()
{
    // One string with a line per row of questions, chapters and saved sessions, such as
    // "C3|'Intro'". quote() keeps NULL apart from ''. Sorting is by text, so 'Q10' comes before
    // 'Q9'.
    return column(QStringLiteral(
                      "select group_concat(r, char(10)) from (select 'Q' || ID || '|' || quote(Question) || "
                      "quote(A) || quote(B) || quote(C) || quote(D) || quote(Answer) || quote(Chapter) || "
                      "quote(QNUM) || quote(Call) as r from Questions union all select 'C' || ID || '|' || "
                      "quote(Chapter) from Chapters union all select 'S' || ID || '|' || quote(Bookmark) || "
                      "quote(Question) || quote(A) || quote(B) || quote(C) || quote(D) || quote(Answer) || "
                      "quote(Chapter) || quote(QNUM) || quote(Call) from Clone order by 1)"))
        .value(0);
}

QString OtherWriter::someChapter(const std::function<int(int)> &dice, bool ofTheSet)
{
    QStringList chapters = ofTheSet ? setChapters() : QStringList();
    const QStringList held = column(QStringLiteral(
        "select Chapter from Chapters c where exists (select 1 from Questions q where upper(q.Chapter) = "
        "upper(c.Chapter)) order by ID"));
    // Keeps set chapters whose chapter row has questions (ignoring case); if none remain, any such
    // chapter row.
    chapters.removeIf([&held](const QString &c) { return !held.contains(c, Qt::CaseInsensitive); });
    if (chapters.isEmpty())
        chapters = held;
    // Empty when no chapter row has a question.
    return chapters.isEmpty() ? QString() : chapters.at(dice(int(chapters.size())));
}

QString OtherWriter::chapterRow(const QString &chapter)
{
    // The bank's own spelling of the chapter's row, or empty when there is no row.
    return column(QStringLiteral("select Chapter from Chapters where upper(Chapter) = upper(?)"), {chapter})
        .value(0);
}

int OtherWriter::lastNumber(const QString &chapter)
{
    // The cast compares numbers, not text; a chapter without questions gives 0, so its next number
    // is 1.
    return column(QStringLiteral("select coalesce(max(cast(QNUM as integer)), 0) from Questions where "
                                 "upper(Chapter) = upper(?)"),
                  {chapter})
        .value(0)
        .toInt();
}

int OtherWriter::highestCall()
{
    return column(QStringLiteral("select coalesce(max(cast(Call as integer)), 0) from Questions"))
        .value(0)
        .toInt();
}

QString OtherWriter::lastTestQuestion(const QString &chapter)
{
    // No last test stored under this chapter gives an empty result.
    if (column(QStringLiteral("select count(*) from Settings1 where upper(Chapter) = upper(?)"), {chapter})
            .value(0)
            .toInt() == 0)
        return {};
    const QString numbered =
        column(QStringLiteral("select q.ID from Questions q, Settings1 s where upper(q.Chapter) "
                              "= upper(?) and trim(q.QNUM) = trim(s.Total) order by q.ID "
                              "limit 1"),
               {chapter})
            .value(0);
    return !numbered.isEmpty()
               ? numbered
               : column(QStringLiteral(
                            "select ID from Questions where upper(Chapter) = upper(?) order by ID limit 1"),
                        {chapter})
                     .value(0);
}

QString OtherWriter::addQuestions(const std::function<int(int)> &dice)
{
    // Several new last questions in one change, as an import would bring them.
    const QString chapter = someChapter(dice, dice(2) == 0);
    if (chapter.isEmpty())
        return QStringLiteral("other program: no chapter to add to");
    // Two to five questions.
    const int count = 2 + dice(4);
    QList<QPair<QString, QVariantList>> statements;
    for (int i = 0; i < count; ++i)
        statements.append(
            {QStringLiteral("insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call, FF) "
                            "select 'the added test question', 'a', 'the', 'of', 'is', 'C', ?, "
                            "(select count(*) + 1 from Questions where upper(Chapter) = upper(?)), "
                            "(select coalesce(max(cast(Call as integer)), 0) + 1 from Questions), '1'"),
             {chapter, chapter}});
    if (!change(QStringLiteral("add questions"), statements))
        return QStringLiteral("other program: adds no questions to ") + chapter;
    const qint64 last = sqlite3_last_insert_rowid(m_db);
    // The added rows are taken as the ID range from last - count + 1 to last.
    for (qint64 id = last - count + 1; id <= last; ++id)
        seen(id);
    return QStringLiteral("other program: adds %1 questions (IDs up to %2) to %3")
        .arg(count)
        .arg(last)
        .arg(chapter);
}

QString OtherWriter::moveQuestion(const std::function<int(int)> &dice, qint64 only)
{
    // One question goes to the end of another chapter; the chapter it left is numbered
    // 1..N again (another program's Copy to Chapter and Delete in one).
    const QList<qint64> all = ids();
    const QStringList rows = column(QStringLiteral("select Chapter from Chapters order by ID"));
    // Two chapter rows are needed so that the target can differ from the source.
    if (all.isEmpty() || rows.size() < 2)
        return QStringLiteral("other program: no question to move");
    // only is the noted question when act targets it, and -1 picks at random.
    const qint64 id = only > 0 ? only : all[dice(int(all.size()))];
    const QString from = column(QStringLiteral("select Chapter from Questions where ID = ?"), {id}).value(0);
    QString to = rows.at(dice(int(rows.size())));
    if (to.compare(from, Qt::CaseInsensitive) == 0)
        to = rows.at((rows.indexOf(to) + 1) % rows.size());
    // Versions recorded both before and after the move.
    seen(id);
    change(QStringLiteral("move a question"),
           {{QStringLiteral("update Questions set Chapter = ?, QNUM = ? + 1 where ID = ?"),
             {to, lastNumber(to), id}},
            {QStringLiteral("update Questions set QNUM = (select count(*) from Questions q where q.Chapter = "
                            "Questions.Chapter and q.ID <= Questions.ID) where Chapter = ?"),
             {from}}});
    seen(id);
    return QStringLiteral("other program: moves question ID %1 to \"%2\"").arg(id).arg(to.left(40));
}

QString OtherWriter::swapCalls(const std::function<int(int)> &dice)
{
    // Two questions trade their bank numbers: both read first, then two writes.
    const QList<qint64> all = ids();
    if (all.size() < 2)
        return QStringLiteral("other program: no questions to renumber");
    const qint64 a = all[dice(int(all.size()))];
    qint64 b = all[dice(int(all.size()))];
    // An equal pick moves on to the next ID, wrapping, so the two IDs differ.
    if (b == a)
        b = all[(all.indexOf(a) + 1) % all.size()];
    // Both Calls are read before either write, so the second update does not see the first
    // update's value.
    const QString callA = column(QStringLiteral("select Call from Questions where ID = ?"), {a}).value(0);
    const QString callB = column(QStringLiteral("select Call from Questions where ID = ?"), {b}).value(0);
    seen(a);
    seen(b);
    change(QStringLiteral("swap two bank numbers"),
           {{QStringLiteral("update Questions set Call = ? where ID = ?"), {callB, a}},
            {QStringLiteral("update Questions set Call = ? where ID = ?"), {callA, b}}});
    return QStringLiteral("other program: swaps the bank numbers of ID %1 and ID %2").arg(a).arg(b);
}

QString OtherWriter::deleteChapter(const std::function<int(int)> &dice)
{
    // The bank keeps a few chapters and enough questions to study.
    if (column(QStringLiteral("select count(distinct upper(Chapter)) from Questions")).value(0).toInt() < 5 ||
        column(QStringLiteral("select count(*) from Questions")).value(0).toInt() < 150)
        return copyChapter(dice);
    const QString chapter = someChapter(dice, dice(2) == 0);
    if (chapter.isEmpty())
        return QStringLiteral("other program: no chapter to delete");
    const QList<qint64> rows = ids(chapter);
    for (qint64 id : rows)
        seen(id);
    change(QStringLiteral("delete a chapter"),
           {{QStringLiteral("delete from Questions where upper(Chapter) = upper(?)"), {chapter}},
            {QStringLiteral("delete from Chapters where upper(Chapter) = upper(?)"), {chapter}}});
    return QStringLiteral("other program: deletes chapter \"%1\" with its %2 questions")
        .arg(chapter.left(40))
        .arg(rows.size());
}

QString OtherWriter::mergeChapter(const std::function<int(int)> &dice)
{
    const QString source = someChapter(dice, dice(2) == 0);
    const QStringList rows = column(QStringLiteral("select Chapter from Chapters order by ID"));
    if (source.isEmpty() || rows.size() < 2)
        return QStringLiteral("other program: no chapters to merge");
    QString destination = rows.at(dice(int(rows.size())));
    // A destination equal to the source moves on to the next row, wrapping.
    if (destination.compare(source, Qt::CaseInsensitive) == 0)
        destination = rows.at((rows.indexOf(destination) + 1) % rows.size());
    // As Merge does: the questions numbered after the destination's last in their order, the
    // last test following the question it stood on; the source keeps its chapter row.
    const QList<qint64> moved = ids(source);
    for (qint64 id : moved)
        seen(id);
    // Without the row, the source's Chapters row stays and has no questions.
    change(QStringLiteral("merge a chapter"), joinStatements(source, destination, false));
    for (qint64 id : moved)
        seen(id);
    return QStringLiteral("other program: merges chapter \"%1\" (%2 questions) into \"%3\"")
        .arg(source.left(40))
        .arg(moved.size())
        .arg(destination.left(40));
}

QList<QPair<QString, QVariantList>> OtherWriter::joinStatements(const QString &source, const QString &target,
                                                                bool withRow)
{
    // Read before the statements run, while the source's numbers are still its own.
    const QString resumed = lastTestQuestion(source);
    const QString first = QString::number(lastNumber(target));
    QList<QPair<QString, QVariantList>> statements{
        {QStringLiteral(
             "update Questions set QNUM = ? + (select count(*) from Questions q where upper(q.Chapter) "
             "= upper(?) and q.ID <= Questions.ID) where upper(Chapter) = upper(?)"),
         {first, source, source}},
        {QStringLiteral("update Questions set Chapter = ? where upper(Chapter) = upper(?)"),
         {target, source}}};
    if (withRow)
        statements.append({QStringLiteral("update Chapters set Chapter = ? where upper(Chapter) = upper(?)"),
                           {target, source}});
    if (!resumed.isEmpty())
        statements.append(
            {QStringLiteral("update Settings1 set Chapter = ?, Total = (select QNUM from Questions "
                            "where ID = ?) where upper(Chapter) = upper(?)"),
             {target, resumed, source}});
    return statements;
}

QString OtherWriter::copyChapter(const std::function<int(int)> &dice)
{
    const QString source = someChapter(dice, dice(2) == 0);
    if (source.isEmpty())
        return QStringLiteral("other program: no chapter to copy");
    // The bank stays small enough for a long walk.
    if (column(QStringLiteral("select count(*) from Questions")).value(0).toInt() > 600)
        return QStringLiteral("other program: copies nothing (the bank is big enough)");
    // As Copy does into a new chapter: a chapter row, the questions numbered 1..N in their
    // order, with Calls after the bank's highest.
    const QString name = newName(QStringLiteral("copy %1 of the test"));
    // Read before the insert; copied rows get Calls from call + 1 upwards.
    const QString call = QString::number(highestCall());
    const QList<qint64> before = ids();
    change(
        QStringLiteral("copy a chapter"),
        {{QStringLiteral("insert into Chapters (Chapter) values (?)"), {name}},
         {QStringLiteral("insert into Questions (Question, Answer, A, B, C, D, Memo, Remember, Call, QNUM, "
                         "Chapter) select Question, Answer, A, B, C, D, Memo, Remember, ? + (select count(*) "
                         "from Questions q where upper(q.Chapter) = upper(?) and q.ID <= s.ID), (select "
                         "count(*) from Questions q where upper(q.Chapter) = upper(?) and q.ID <= s.ID), ? "
                         "from Questions s where upper(s.Chapter) = upper(?) order by s.ID"),
          {call, source, source, name, source}}});
    // Only the copies carry the new name, so this lists exactly the inserted IDs.
    const QList<qint64> after = ids(name);
    for (qint64 id : after)
        seen(id);
    return QStringLiteral("other program: copies chapter \"%1\" to new chapter \"%2\" (%3 questions)")
        .arg(source.left(40), name)
        .arg(after.size());
}

QString OtherWriter::fileLooseQuestions(const std::function<int(int)> &dice)
{
    // Questions under a name without a chapter row, as an older bank or an import leaves them.
    const QString name = newName(QStringLiteral("loose questions %1"));
    // One to three questions.
    const int count = 1 + dice(3);
    const QString call = QString::number(highestCall());
    QList<QPair<QString, QVariantList>> statements;
    for (int i = 1; i <= count; ++i)
        statements.append(
            {QStringLiteral("insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call, "
                            "FF) values ('the loose test question', 'a', 'the', 'of', 'is', 'D', ?, ?, "
                            "? + ?, '1')"),
             {name, QString::number(i), call, QString::number(i)}});
    // The invariants hear of the name before the change runs, even if the change then fails.
    if (m_invariants)
        m_invariants->tolerateOrphans(name);
    if (!change(QStringLiteral("file loose questions"), statements))
        return QStringLiteral("other program: files no loose questions");
    const qint64 last = sqlite3_last_insert_rowid(m_db);
    for (qint64 id = last - count + 1; id <= last; ++id)
        seen(id);
    return QStringLiteral("other program: files %1 questions under \"%2\", which has no chapter row")
        .arg(count)
        .arg(name);
}

QString OtherWriter::renameOntoLoose(const std::function<int(int)> &dice)
{
    // Names carried by questions without any chapter row, leaving out blank names and "ALL" in any
    // case or padding.
    const QStringList loose = column(QStringLiteral("select distinct Chapter from Questions q where not "
                                                    "exists (select 1 from Chapters c where upper(c.Chapter) "
                                                    "= upper(q.Chapter)) and trim(coalesce(Chapter, '')) <> "
                                                    "'' and upper(trim(Chapter)) <> 'ALL' order by ID"));
    if (loose.isEmpty())
        return fileLooseQuestions(dice);
    const QString name = loose.at(dice(int(loose.size())));
    const QString source = someChapter(dice, dice(2) == 0);
    const QString row = chapterRow(source);
    // The source must have a chapter row, so the join has a row to rename.
    if (source.isEmpty() || row.isEmpty())
        return QStringLiteral("other program: no chapter to rename onto \"%1\"").arg(name);
    // As Rename does onto a name only questions carry: the chapter joins them, numbered
    // after their last, its row takes the name, the last test follows its question.
    const QList<qint64> moved = ids(source);
    for (qint64 id : moved)
        seen(id);
    // With the row included, the source's row takes the loose name, and that name then has a
    // chapter row.
    change(QStringLiteral("rename a chapter onto loose questions"), joinStatements(source, name, true));
    for (qint64 id : moved)
        seen(id);
    return QStringLiteral(
               "other program: renames chapter \"%1\" (%2 questions) onto \"%3\", which only loose "
               "questions carried")
        .arg(source.left(40))
        .arg(moved.size())
        .arg(name);
}

bool OtherWriter::holdForNextStep(data::Database *studyConnection)
{
    if (!m_holdNext)
        return false;
    // The flag is used up even when no hold is taken.
    m_holdNext = false;
    // Only the study window's connection waits briefly; others would wait their
    // whole busy time at every read.
    if (!studyConnection || !exec(QStringLiteral("begin exclusive")))
        return false;
    // The study connection's busy wait drops to 20 ms; nothing here restores it.
    studyConnection->setBusyTimeout(20);
    m_holding = true;
    return true;
}

void OtherWriter::release()
{
    if (m_holding)
        exec(QStringLiteral("rollback"));
    m_holding = false;
}

QList<Breach> OtherWriter::shownQuestionBreaches()
{
    const frmMain *w = platform::existing<frmMain>();
    // A new question on screen (New, even locked again before anything was typed)
    // shows no stored version of the row rs still stands on.
    if (!w || !w->isVisible() || !w->standsOnShownQuestion() || w->setMayNotMove() ||
        w->newQuestionPending() ||
        w->shownTable().compare(QLatin1String("Questions"), Qt::CaseInsensitive) != 0 ||
        w->text(u"lblState") != QLatin1String("Locked"))
        return {};
    const qint64 id = w->shownId().toLongLong();
    seen(id);
    // The Spell Check dialog and the context menu's suggestions replace words in the
    // fields on screen, locked or not: once they may have, only the question's key and
    // chapter are held to a stored version until another question is shown.
    if (id != m_spellQuestion && m_spellQuestion != -1)
        m_spellTouched = false;
    m_spellQuestion = id;
    // Once the dialog has existed, the flag stays set for as long as the same question is shown.
    m_spellTouched = m_spellTouched || platform::existing<DiruzEreziruInterfaceWnd>() != nullptr;
    QStringList onScreen;
    for (auto field : {u"txtQuestion", u"txtA", u"txtB", u"txtC", u"txtD", u"txtAnswer", u"txtChapter"})
        onScreen.append(w->text(field));
    for (const QStringList &version : m_versions.value(id)) {
        // The fields show texts trimmed of nothing; the key may be shown in either case.
        if (version.size() == onScreen.size() &&
            (m_spellTouched || version.mid(0, 5) == onScreen.mid(0, 5)) &&
            version[5].compare(onScreen[5], Qt::CaseInsensitive) == 0 && version[6] == onScreen[6])
            return {};
    }
    // At most one breach is reported, with the fields on screen cut to 300 characters.
    return {{QStringLiteral("shown version"),
             QStringLiteral("the study window shows question ID %1 as no stored version of it: %2")
                 .arg(id)
                 .arg(onScreen.join(QLatin1String(" | ")).left(300))}};
}

} // namespace monkey
