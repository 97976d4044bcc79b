/*
 * Keeps the question bank's cross-references whole when its keys change: chapter names, question
 * numbers (QNUM) and bank numbers (Call). Each key change first checks that its transaction has
 * begun. It then pins, by ID, what every saved row of Clone and every last test of Settings1
 * names, and writes the keys through RecordSet edits and deletes. Finally it calls follow, which
 * rereads the questions and rewrites or deletes each referrer to match. Static Enrol objects
 * register the changes by name; ReferenceWrite accepts only those names and counts, per thread,
 * the scopes that write reference columns. unresolvedReferences lists every inconsistency it
 * finds.
 */
#include "data/references.h"

#include "data/transaction.h"

#include "data/database.h"
#include "data/record_set.h"
#include "data/values.h"

#include <QHash>
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <atomic>

namespace data::references {

namespace {

// Column names as read with field and written with setField; each select below must name these
// columns.
const QString kID = QStringLiteral("ID");
const QString kChapter = QStringLiteral("Chapter");
const QString kQnum = QStringLiteral("QNUM");
const QString kCall = QStringLiteral("Call");

// Names are bound, never joined into the text: any name the bank holds is matched whole.
const QString kChapterQuestions =
    QStringLiteral("SELECT ID, Chapter, QNUM FROM Questions WHERE UPPER(Chapter) = UPPER(?) ORDER BY ID");
// Only the lowest-ID Chapters row bearing the name is renamed or deleted by the key changes below.
const QString kFirstChapterRow =
    QStringLiteral("SELECT ID, Chapter FROM Chapters WHERE UPPER(Chapter) = UPPER(?) ORDER BY ID LIMIT 1");

// inChange both logs this as a warning and returns it as the error.
const char *const kOutsideChange =
    "A change of the names and numbers of the question bank was begun outside a "
    "transaction; nothing of it was written.";
const char *const kGone = "The row no longer exists.";

// Leaves error alone when it is null and always returns false, which lets a failure end an ||
// chain of steps.
bool failed(const QString &why, QString *error)
{
    if (error)
        *error = why;
    return false;
}

// Stopped half way outside a transaction, a change would be stored half.
bool inChange(const Transaction &change, QString *error)
{
    // Only checks that the change has begun. Each RecordSet write later also refuses a change made
    // on another connection.
    if (change.begun())
        return true;
    qWarning("data::references: %s", kOutsideChange);
    return failed(QString::fromLatin1(kOutsideChange), error);
}

// A chapter as the bank matches it: its name ignoring case, as SQLite's UPPER() folds it.
QString chapterKey(const QString &name)
{
    // Every lookup by chapter here goes through this key: byChapter, Move, and the deleted and
    // listed sets. Names that differ only in ASCII case are therefore one chapter.
    return upperAscii(name);
}

// A read the bank refuses is no empty set.
bool read(Database &db, const QString &sql, const QVariantList &parameters, RecordSet *set, QString *error)
{
    *set = db.select(sql, parameters);
    // Success is judged by the database's last error after the select, so a read that matched
    // nothing still returns true.
    return db.lastError().isEmpty() || failed(db.lastError(), error);
}

bool write(Transaction &change, RecordSet &set, const QList<QPair<QString, QString>> &values, QString *error)
{
    // With nothing to write, the set is left untouched and no edit is begun.
    if (values.isEmpty())
        return true;
    bool ok = set.edit();
    // Stops setting fields at the first failure. update runs only when every field was set, and
    // the message of any failure comes from the set.
    for (const auto &[column, value] : values)
        ok = ok && set.setField(column, value);
    return (ok && set.update(change)) || failed(set.lastError(), error);
}

// The highest question number of a set of questions; 0 for none.
int highestNumber(RecordSet set)
{
    // A chapter with no questions gives 0, so the first number assigned after it is 1.
    int highest = 0;
    for (set.moveFirst(); !set.atEnd(); set.moveNext())
        highest = std::max(highest, toInt32(val(set.field(kQnum))));
    return highest;
}

// Gives the rows of set the numbers of number(row's ID), writing only those that differ.
template <class Number>
bool numberRows(Transaction &change, RecordSet &set, const QString &column, Number number, QString *error)
{
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        // number is called exactly once per row, in set order, which numberInOrder's counter
        // depends on. Rows that already hold the wanted text are not written.
        const QString wanted = format0(number(set.field(kID).toLongLong()));
        if (set.field(column) != wanted && !write(change, set, {{column, wanted}}, error))
            return false;
    }
    return true;
}

// Numbers the rows of set 1..N in the set's order.
bool numberInOrder(Transaction &change, RecordSet &set, const QString &column, QString *error)
{
    int number = 0;
    // For three rows the lambda returns 1, 2 and 3 in turn.
    return numberRows(
        change, set, column, [&](qint64) { return ++number; }, error);
}

bool deleteEvery(Transaction &change, RecordSet &set, QString *error)
{
    // A deleted row leaves the set on no row; the next move reaches its follower.
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        // Stops at the first refused delete; the deletes made before it stay made in the
        // transaction.
        if (!set.deleteRecord(change))
            return failed(set.lastError(), error);
    }
    return true;
}

// The questions as their keys stand, in table order.
struct Question
{
    qint64 id = 0;
    QString chapter; // as stored
    QString qnum;    // trimmed
    QString call;    // trimmed
};

// The bank's questions, read in ID order, with three indexes into rows: at by ID, byCall by
// trimmed non-empty Call, and byChapter by chapterKey. Every index list is in ID order.
struct Questions
{
    std::vector<Question> rows;
    QHash<qint64, int> at;
    QHash<QString, std::vector<int>> byCall;    // trimmed Call
    QHash<QString, std::vector<int>> byChapter; // chapterKey

    const Question *find(qint64 id) const
    {
        const auto it = at.constFind(id);
        // Null for an ID not in the bank.
        return it == at.cend() ? nullptr : &rows[size_t(*it)];
    }

    // As a saved row finds its question: by Call, one of the row's chapter first.
    qint64 saved(const QString &call, const QString &chapter) const
    {
        const auto it = byCall.constFind(call.trimmed());
        // An empty Call names no question, and neither does a Call no question holds; both give 0.
        if (call.trimmed().isEmpty() || it == byCall.cend())
            return 0;
        // Example: Call 12 is held by ID 5 in chapter A and ID 9 in chapter B. A row of chapter b
        // gets 9, and a row of chapter C falls back to 5, the first holder.
        for (int i : *it) {
            if (chapterKey(rows[size_t(i)].chapter) == chapterKey(chapter))
                return rows[size_t(i)].id;
        }
        return rows[size_t(it->front())].id;
    }

    // The questions of a last test's set: the chapter's, or the whole bank's.
    std::vector<qint64> order(const QString &chapter, bool all) const
    {
        std::vector<qint64> ids;
        // An unknown chapter yields no IDs.
        if (all) {
            for (const Question &q : rows)
                ids.push_back(q.id);
        } else {
            for (int i : byChapter.value(chapterKey(chapter)))
                ids.push_back(rows[size_t(i)].id);
        }
        return ids;
    }

    // The first of a last test's set bearing its number; 0 when none does.
    qint64 numbered(const QString &chapter, const QString &total, bool all) const
    {
        const QString wanted = total.trimmed();
        for (qint64 id : order(chapter, all)) {
            const Question &q = *find(id);
            // A whole-bank test is numbered by Call, a chapter test by QNUM. An empty total never
            // matches.
            if (!wanted.isEmpty() && (all ? q.call : q.qnum) == wanted)
                return id;
        }
        return 0;
    }

    // As Resume Test lands: the question of the number, else the set's first.
    qint64 resumed(const QString &chapter, const QString &total, bool all) const
    {
        if (const qint64 id = numbered(chapter, total, all))
            return id;
        // Falls back to the set's first question, and gives 0 only when the set is empty.
        const std::vector<qint64> ids = order(chapter, all);
        return ids.empty() ? 0 : ids.front();
    }
};

bool readQuestions(Database &db, Questions *questions, QString *error)
{
    RecordSet set;
    if (!read(db, QStringLiteral("SELECT ID, Chapter, QNUM, Call FROM Questions ORDER BY ID"), {}, &set,
              error))
        return false;
    // Appends, so callers pass a fresh Questions. QNUM and Call are trimmed once here, while
    // Chapter stays as stored for display and for writing back.
    questions->rows.reserve(size_t(set.recordCount()));
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        const Question q{set.field(kID).toLongLong(), set.field(kChapter), set.field(kQnum).trimmed(),
                         set.field(kCall).trimmed()};
        const int index = int(questions->rows.size());
        questions->at.insert(q.id, index);
        // Questions without a Call are left out of byCall, so saved can never resolve to them.
        if (!q.call.isEmpty())
            questions->byCall[q.call].push_back(index);
        questions->byChapter[chapterKey(q.chapter)].push_back(index);
        questions->rows.push_back(q);
    }
    return true;
}

QString takenFrom(const Question &q, Takes takes, bool all)
{
    switch (takes) {
    case Takes::ChapterName:
        return q.chapter;
    case Takes::QuestionNumber:
        return q.qnum;
    case Takes::BankNumber:
        return q.call;
    case Takes::ResumeNumber:
        // Matches numbered: a whole-bank test's Total holds a Call, a chapter test's Total a QNUM.
        return all ? q.call : q.qnum;
    }
    // Reached only for a value outside the enumerators handled above.
    return QString();
}

// What every referrer names, by ID, taken before a key changes.
struct SavedRow
{
    QString session; // its Bookmark, as sessions are matched
    QString chapter; // as saved
    qint64 question; // 0: it named none
};

struct LastTest
{
    QString chapter;
    bool all = false;
    qint64 question = 0;       // 0: it names none
    bool numbered = false;     // its number named that question (else it landed on the first)
    std::vector<qint64> order; // its set then, where a deleted question's follower is found
};

// A snapshot taken before any key is written: the old questions and what each referrer resolved to
// then, so follow can tell what each referrer meant.
struct Pins
{
    Questions before;
    QHash<qint64, SavedRow> saved;                // by the row's ID
    QHash<QString, std::vector<qint64>> sessions; // the rows of each session, table order
    QHash<QString, qint64> resumeRow;             // the row each session resumes at
    QHash<qint64, LastTest> lastTests;            // by the settings row's ID
};

bool pin(Database &db, Pins *pins, QString *error)
{
    if (!readQuestions(db, &pins->before, error))
        return false;
    RecordSet saved;
    if (!read(db, QStringLiteral("SELECT ID, Bookmark, Chapter, Call, MarkLast FROM Clone ORDER BY ID"), {},
              &saved, error))
        return false;
    // A session resumes at its first row in ID order, unless one of its rows has a trimmed Call
    // equal to that row's own trimmed MarkLast. The first such row wins, and later matches are
    // ignored.
    QSet<QString> resumeFound;
    for (saved.moveFirst(); !saved.atEnd(); saved.moveNext()) {
        const qint64 id = saved.field(kID).toLongLong();
        const QString session = upperAscii(saved.field(QStringLiteral("Bookmark")));
        const QString call = saved.field(kCall).trimmed();
        // The saved row's question is resolved now, by Call with its own chapter preferred, so
        // that its ID survives renumbering.
        pins->saved.insert(id,
                           {session, saved.field(kChapter), pins->before.saved(call, saved.field(kChapter))});
        std::vector<qint64> &rows = pins->sessions[session];
        if (rows.empty())
            pins->resumeRow.insert(session, id);
        rows.push_back(id);
        const QString markLast = saved.field(QStringLiteral("MarkLast")).trimmed();
        if (!resumeFound.contains(session) && !markLast.isEmpty() && call == markLast) {
            pins->resumeRow.insert(session, id);
            resumeFound.insert(session);
        }
    }
    RecordSet settings;
    if (!read(db, QStringLiteral("SELECT ID, Chapter, Total FROM Settings1 ORDER BY ID"), {}, &settings,
              error))
        return false;
    for (settings.moveFirst(); !settings.atEnd(); settings.moveNext()) {
        LastTest test;
        test.chapter = settings.field(kChapter);
        // isAll decides whether the test covers the whole bank. A test with a blank chapter keeps
        // question 0 and an empty order, and followLastTest skips it.
        test.all = isAll(test.chapter);
        if (!test.chapter.trimmed().isEmpty()) {
            const QString total = settings.field(QStringLiteral("Total"));
            // question is where the test would resume. numbered records whether its Total named a
            // question or the test fell back to the first one.
            test.question = pins->before.resumed(test.chapter, total, test.all);
            test.numbered = pins->before.numbered(test.chapter, total, test.all) != 0;
            test.order = pins->before.order(test.chapter, test.all);
        }
        pins->lastTests.insert(settings.field(kID).toLongLong(), test);
    }
    return true;
}

// What a key change did to the names: chapters renamed (by key, to their new name) or
// deleted, and whether numbers were given anew.
struct Move
{
    // renamed maps the chapterKey of each old name to the exact new name. deleted holds the keys
    // of deleted chapters, and renumbered marks that QNUM or Call values were assigned anew.
    QHash<QString, QString> renamed;
    QSet<QString> deleted;
    bool renumbered = false;
};

bool followSavedRows(Transaction &change, const Pins &pins, const Questions &now, const Move &move,
                     QString *error)
{
    Database &db = change.db();
    RecordSet rows;
    // Clone is read again after the key writes, in ID order, so its rows are matched to the pinned
    // ones by ID.
    if (!read(db, QStringLiteral("SELECT ID, Bookmark, Chapter, QNUM, Call, MarkLast FROM Clone ORDER BY ID"),
              {}, &rows, error))
        return false;

    // First what becomes of every row: gone, or what its question holds now.
    QSet<qint64> kept;
    QHash<qint64, QHash<QString, QString>> wanted;
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
        const qint64 id = rows.field(kID).toLongLong();
        const auto pinned = pins.saved.constFind(id);
        if (pinned == pins.saved.cend())
            continue; // not there before the change: nothing of it moved
        // Each pinned row has one of three outcomes. It is deleted when its question is gone. It
        // is also deleted when it named no question and its chapter went or numbers were
        // reassigned. Otherwise it is kept.
        const Question *q = pinned->question ? now.find(pinned->question) : nullptr;
        if (pinned->question && !q)
            continue; // its question went
        if (!q && (move.deleted.contains(chapterKey(pinned->chapter)) || move.renumbered))
            continue; // it named nothing, and its chapter went or its numbers name others now
        kept.insert(id);
        QHash<QString, QString> &values = wanted[id];
        // A kept row with a question takes Chapter, QNUM and Call from the question as it stands
        // now. Without a question only Chapter moves, through a rename, and the other columns stay
        // as stored.
        for (const Reference &r : referenceTable()) {
            if (qstrcmp(r.table, "Clone") != 0 || r.anchor != Anchor::SavedQuestion)
                continue;
            const QString column = QString::fromLatin1(r.column);
            if (q)
                values.insert(column, takenFrom(*q, r.takes, false));
            else if (r.takes == Takes::ChapterName)
                values.insert(column, move.renamed.value(chapterKey(pinned->chapter), rows.field(column)));
            else
                values.insert(column, rows.field(column));
        }
    }

    // Each session resumes at its row, else at the one that followed it, else the one before.
    QHash<QString, QString> resumeAt;
    for (auto s = pins.sessions.cbegin(); s != pins.sessions.cend(); ++s) {
        const std::vector<qint64> &ids = s.value();
        // The pinned resume row is always among its session's rows, since pin recorded it from
        // them.
        const auto at = std::find(ids.begin(), ids.end(), pins.resumeRow.value(s.key()));
        qint64 chosen = 0;
        // Searches forward from the resume row itself for the first kept row, else backward from
        // just before it. Example: rows 3, 4 and 7 resuming at 4; with 4 deleted the session
        // resumes at 7, and with 7 gone too, at 3. A session with no kept row gets no entry.
        for (auto i = at; i != ids.end() && !chosen; ++i)
            chosen = kept.contains(*i) ? *i : 0;
        for (auto i = at; i != ids.begin() && !chosen;)
            chosen = kept.contains(*--i) ? *i : 0;
        // Stores the chosen row's Call as it will be written, not as it is stored now.
        if (chosen)
            resumeAt.insert(s.key(), wanted.value(chosen).value(kCall));
    }

    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
        const qint64 id = rows.field(kID).toLongLong();
        const auto pinned = pins.saved.constFind(id);
        if (pinned == pins.saved.cend())
            continue;
        if (!kept.contains(id)) {
            // The delete leaves the set where the next move reaches the follower, so the loop
            // skips no row.
            if (!rows.deleteRecord(change))
                return failed(rows.lastError(), error);
            continue;
        }
        QHash<QString, QString> values = wanted.value(id);
        for (const Reference &r : referenceTable()) {
            // Every row of the session gets MarkLast set to the Call of the session's resume row.
            if (qstrcmp(r.table, "Clone") == 0 && r.anchor == Anchor::ResumedRow &&
                resumeAt.contains(pinned->session))
                values.insert(QString::fromLatin1(r.column), resumeAt.value(pinned->session));
        }
        QList<QPair<QString, QString>> changes;
        // Only differing columns are written. A row with no differences gets an empty list and is
        // not touched.
        for (auto v = values.cbegin(); v != values.cend(); ++v) {
            if (rows.field(v.key()) != v.value())
                changes.append({v.key(), v.value()});
        }
        if (!write(change, rows, changes, error))
            return false;
    }
    return true;
}

bool followLastTest(Transaction &change, const Pins &pins, const Questions &now, const Move &move,
                    QString *error)
{
    Database &db = change.db();
    RecordSet rows;
    // Reads the ID plus every last-test column, Chapter and Total among them.
    if (!read(db,
              QStringLiteral("SELECT ID, ") + lastTestColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM Settings1 ORDER BY ID"),
              {}, &rows, error))
        return false;
    for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
        const auto pinned = pins.lastTests.constFind(rows.field(kID).toLongLong());
        // A test that was not pinned, or that has a blank chapter, names nothing to follow.
        if (pinned == pins.lastTests.cend() || pinned->chapter.trimmed().isEmpty())
            continue;
        const LastTest &test = *pinned;
        QList<QPair<QString, QString>> changes;
        // Collects only the columns whose stored text differs from the value given.
        auto take = [&](const QString &column, const QString &value) {
            if (rows.field(column) != value)
                changes.append({column, value});
        };
        // A test of a chapter that is gone can be neither resumed nor chosen again,
        // and its figures are of nothing.
        if (!test.all && move.deleted.contains(chapterKey(test.chapter))) {
            // Clears every last-test column: its figures, and its Chapter and Total alike.
            for (const QString &column : lastTestColumns())
                take(column, QString());
            if (!write(change, rows, changes, error))
                return false;
            continue;
        }
        // Its question, or the one that took its place in the set: the next, else the one before.
        const Question *q = test.question ? now.find(test.question) : nullptr;
        if (test.question && !q) {
            // The pinned order still lists the deleted question, so the search starts at its
            // place. It takes the first question still present after it, else the nearest one
            // before it.
            const auto at = std::find(test.order.begin(), test.order.end(), test.question);
            for (auto i = at; i != test.order.end() && !q; ++i)
                q = now.find(*i);
            for (auto i = at; i != test.order.begin() && !q;)
                q = now.find(*--i);
        }
        // Without a question to stand on, a chapter that no row names and no question
        // carries any more (another program deleted it) is gone as one deleted here.
        if (!test.all && !q) {
            // The chapter the test would now bear: the renamed name, else the stored one.
            const QString name = move.renamed.value(chapterKey(test.chapter), rows.field(kChapter));
            RecordSet listed;
            // chapterKey is compared with UPPER(Chapter), and both fold only ASCII letters.
            if (!read(db, QStringLiteral("SELECT ID FROM Chapters WHERE UPPER(Chapter) = ? LIMIT 1"),
                      {chapterKey(name)}, &listed, error))
                return false;
            if (listed.atEnd() && now.byChapter.value(chapterKey(name)).empty()) {
                for (const QString &column : lastTestColumns())
                    take(column, QString());
                if (!write(change, rows, changes, error))
                    return false;
                continue;
            }
        }
        // As stored it still lands there, by its number or, when that named no question
        // before and names none now, as the first: nothing to write.
        const QString chapter = rows.field(kChapter), total = rows.field(QStringLiteral("Total"));
        // Example: a chapter test stands on QNUM 3, and that question was deleted and the chapter
        // renumbered. q is the follower, now QNUM 3, so the stored Total already resumes there and
        // nothing is written.
        const qint64 numbered = now.numbered(chapter, total, test.all);
        // The numbered condition stops a test whose number named a question from passing only
        // because it fell back to the first question.
        if (q && now.resumed(chapter, total, test.all) == q->id && (numbered || !test.numbered))
            continue;
        for (const Reference &r : referenceTable()) {
            if (qstrcmp(r.table, "Settings1") != 0)
                continue;
            const QString column = QString::fromLatin1(r.column);
            // A whole-bank test keeps its stored Chapter; a chapter test takes its question's
            // chapter, else the renamed name, else what is stored. Total takes the question's
            // number. With no question left, a Total that named one, or one whose numbers were
            // reassigned, is cleared; otherwise it stays.
            if (r.takes == Takes::ChapterName)
                take(column, test.all ? rows.field(column)
                             : q      ? takenFrom(*q, r.takes, false)
                                      : move.renamed.value(chapterKey(test.chapter), rows.field(column)));
            else if (q)
                take(column, takenFrom(*q, r.takes, test.all));
            else if (test.question || move.renumbered)
                take(column, QString()); // its number names no question of it now
        }
        if (!write(change, rows, changes, error))
            return false;
    }
    return true;
}

// After the keys changed: every referrer names what it named before, or is gone.
bool follow(Transaction &change, const Pins &pins, const Move &move, QString *error)
{
    Database &db = change.db();
    Questions now;
    // Saved rows follow before the last test, and each step runs only if the one before it
    // succeeded.
    return readQuestions(db, &now, error) && followSavedRows(change, pins, now, move, error) &&
           followLastTest(change, pins, now, move, error);
}

// ---- The registry ----

using Runner = std::function<bool(Transaction &, const Scene &, QString *)>;

std::vector<KeyChange> &registry()
{
    // A function-local static, built on first use, so that the Enrol objects defined at namespace
    // scope below can add to it while they are being constructed.
    static std::vector<KeyChange> changes;
    return changes;
}

struct Enrol
{
    // Each Enrol below appends one named runner, in definition order, which is also the order of
    // keyChanges and referenceWriters.
    Enrol(const char *name, Runner run) { registry().push_back({QString::fromLatin1(name), std::move(run)}); }
};

// The IDs of a chapter's questions in table order.
QList<qint64> questionsOf(Database &db, const QString &chapter)
{
    QList<qint64> ids;
    // Used only by the enrolled runners below, to pick questions for a scene.
    RecordSet set = db.select(kChapterQuestions, {chapter});
    for (set.moveFirst(); !set.atEnd(); set.moveNext())
        ids.append(set.field(kID).toLongLong());
    return ids;
}

} // namespace

const std::vector<Reference> &referenceTable()
{
    // Each entry names a referring table and column, the table its value comes from, how it is
    // anchored and which key it takes. followSavedRows uses the Clone entries, followLastTest the
    // Settings1 entries, and isReferenceColumn all of them.
    static const std::vector<Reference> table{
        {"Questions", "Chapter", "Chapters", Anchor::Key, Takes::ChapterName},
        {"Clone", "Chapter", "Questions", Anchor::SavedQuestion, Takes::ChapterName},
        {"Clone", "QNUM", "Questions", Anchor::SavedQuestion, Takes::QuestionNumber},
        {"Clone", "Call", "Questions", Anchor::SavedQuestion, Takes::BankNumber},
        {"Clone", "MarkLast", "Clone", Anchor::ResumedRow, Takes::BankNumber},
        {"Settings1", "Chapter", "Chapters", Anchor::ResumedQuestion, Takes::ChapterName},
        {"Settings1", "Total", "Questions", Anchor::ResumedQuestion, Takes::ResumeNumber},
    };
    return table;
}

const QStringList &lastTestColumns()
{
    // followLastTest reads all of these columns and clears them all when a test's chapter is gone.
    static const QStringList columns{
        QStringLiteral("Correct"), QStringLiteral("Incorrect"), QStringLiteral("Score"),
        QStringLiteral("Count"),   QStringLiteral("balloon"),   QStringLiteral("Date1"),
        QStringLiteral("Time1"),   QStringLiteral("Total"),     QStringLiteral("Chapter")};
    return columns;
}

const QStringList &copiedColumns()
{
    // The only caller-supplied columns that copyQuestion inserts; it sets Chapter, QNUM, Call and
    // Remember itself.
    static const QStringList columns{
        QStringLiteral("Question"), QStringLiteral("Answer"), QStringLiteral("A"),    QStringLiteral("B"),
        QStringLiteral("C"),        QStringLiteral("D"),      QStringLiteral("Memo"), QStringLiteral("FF")};
    return columns;
}

QList<QPair<QString, QString>> copiedTexts(const RecordSet &question)
{
    QList<QPair<QString, QString>> texts;
    // Reads from the set's current row, in copiedColumns order.
    for (const QString &column : copiedColumns())
        texts.append({column, question.field(column)});
    return texts;
}

// ---- Who writes a reference ----

namespace {
// The depth of live ReferenceWrite scopes on this thread; nested scopes add up.
thread_local int t_referenceWriters = 0;
// Shared by all threads. noteRefused adds to it, and forgetRefused resets it.
std::atomic<int> g_refusedReferenceWrites = 0;
} // namespace

bool isReferenceColumn(const char *table, const char *column)
{
    // The keys the references name by: a question's chapter and numbers, a chapter's name.
    static const std::pair<const char *, const char *> keys[] = {
        {"Questions", "Chapter"}, {"Questions", "QNUM"}, {"Questions", "Call"}, {"Chapters", "Chapter"}};
    // Names are compared ignoring case. True for the key columns themselves and for every
    // referring column in referenceTable.
    for (const auto &[keyTable, keyColumn] : keys) {
        if (qstricmp(keyTable, table) == 0 && qstricmp(keyColumn, column) == 0)
            return true;
    }
    for (const Reference &r : referenceTable()) {
        if (qstricmp(r.table, table) == 0 && qstricmp(r.column, column) == 0)
            return true;
    }
    return false;
}

ReferenceWrite::ReferenceWrite(const char *name)
{
    // An unregistered name aborts the program through qFatal, so every ReferenceWrite name must be
    // storeLastTest or an enrolled key change.
    if (!referenceWriters().contains(QString::fromLatin1(name)))
        qFatal("data::references: %s is no registered writer of references", name);
    ++t_referenceWriters;
}

ReferenceWrite::~ReferenceWrite()
{
    --t_referenceWriters;
}

bool ReferenceWrite::active()
{
    // True on this thread while any ReferenceWrite is alive.
    return t_referenceWriters > 0;
}

int ReferenceWrite::refused()
{
    return g_refusedReferenceWrites;
}

void ReferenceWrite::noteRefused()
{
    ++g_refusedReferenceWrites;
}

void ReferenceWrite::forgetRefused()
{
    g_refusedReferenceWrites = 0;
}

QStringList referenceWriters()
{
    // storeLastTest is accepted as a writer without being a key change; the other names follow
    // registry order.
    QStringList names{QStringLiteral("storeLastTest")};
    for (const KeyChange &change : keyChanges())
        names << change.name;
    return names;
}

// ---- The key changes ----

bool renameChapter(Transaction &change, const QString &chapter, const QString &name, QString *error)
{
    const ReferenceWrite writes("renameChapter");
    Database &db = change.db();
    Pins pins;
    RecordSet carried, renamed, row;
    // respelled means the new name differs only in ASCII case. It is then the same chapter, and no
    // target chapter is read.
    const bool respelled = chapterKey(chapter) == chapterKey(name);
    if (!inChange(change, error) || !pin(db, &pins, error) ||
        (!respelled && !read(db, kChapterQuestions, {name}, &carried, error)) ||
        !read(db, kChapterQuestions, {chapter}, &renamed, error))
        return false;
    // When no questions stand under the new name yet, the chapter's questions simply take it and
    // keep their numbers.
    if (carried.recordCount() == 0) {
        for (renamed.moveFirst(); !renamed.atEnd(); renamed.moveNext()) {
            if (!write(change, renamed, {{kChapter, name}}, error))
                return false;
        }
    } else {
        // Renaming onto an existing chapter merges the two. The target's questions take the exact
        // new spelling and keep their numbers, and the renamed ones follow on. Example: with the
        // target's highest QNUM at 4, three moved questions get 5, 6 and 7.
        int number = highestNumber(carried);
        for (carried.moveFirst(); !carried.atEnd(); carried.moveNext()) {
            if (!write(change, carried, {{kChapter, name}}, error))
                return false;
        }
        for (renamed.moveFirst(); !renamed.atEnd(); renamed.moveNext()) {
            if (!write(change, renamed, {{kChapter, name}, {kQnum, format0(++number)}}, error))
                return false;
        }
    }
    if (!read(db, kFirstChapterRow, {chapter}, &row, error))
        return false;
    if (row.hasCurrentRow() && !write(change, row, {{kChapter, name}}, error))
        return false;
    Move move;
    // Both old keys map to the new spelling, so the referrers of the target chapter adopt it too.
    move.renamed.insert(chapterKey(name), name);
    move.renamed.insert(chapterKey(chapter), name);
    return follow(change, pins, move, error);
}
const Enrol kRenameChapter("renameChapter", [](Transaction &change, const Scene &scene, QString *error) {
    // The runner renames the scene's chapter to its own name with " (renamed)" appended.
    return renameChapter(change, scene.chapter, scene.chapter + QStringLiteral(" (renamed)"), error);
});

bool mergeChapter(Transaction &change, const QString &source, const QString &destination, QString *error)
{
    const ReferenceWrite writes("mergeChapter");
    Database &db = change.db();
    if (!inChange(change, error))
        return false;
    // Its questions would only be numbered again after themselves.
    if (chapterKey(source) == chapterKey(destination))
        return true;
    Pins pins;
    RecordSet into, moved;
    if (!pin(db, &pins, error) || !read(db, kChapterQuestions, {destination}, &into, error) ||
        !read(db, kChapterQuestions, {source}, &moved, error))
        return false;
    // The moved questions are numbered after the destination's highest, in ID order. Only the
    // questions move; no Chapters row is renamed or deleted here.
    int number = highestNumber(into);
    for (moved.moveFirst(); !moved.atEnd(); moved.moveNext()) {
        if (!write(change, moved, {{kChapter, destination}, {kQnum, format0(++number)}}, error))
            return false;
    }
    Move move;
    move.renamed.insert(chapterKey(source), destination);
    return follow(change, pins, move, error);
}
const Enrol kMergeChapter("mergeChapter", [](Transaction &change, const Scene &scene, QString *error) {
    return mergeChapter(change, scene.chapter, scene.other, error);
});

bool deleteChapter(Transaction &change, const QString &chapter, QString *error)
{
    const ReferenceWrite writes("deleteChapter");
    Database &db = change.db();
    Pins pins;
    RecordSet questions, row;
    // Every question of the chapter is deleted before its first Chapters row, and a failure at any
    // step stops the rest.
    if (!inChange(change, error) || !pin(db, &pins, error) ||
        !read(db, kChapterQuestions, {chapter}, &questions, error) ||
        !deleteEvery(change, questions, error) || !read(db, kFirstChapterRow, {chapter}, &row, error))
        return false;
    if (row.hasCurrentRow() && !row.deleteRecord(change))
        return failed(row.lastError(), error);
    Move move;
    // Marks the key deleted, so that follow removes saved rows that named no question in it and
    // clears the last tests of it.
    move.deleted.insert(chapterKey(chapter));
    return follow(change, pins, move, error);
}
const Enrol kDeleteChapter("deleteChapter", [](Transaction &change, const Scene &scene, QString *error) {
    return deleteChapter(change, scene.chapter, error);
});

// After numbers alone changed: every referrer moves with its question.
bool followRenumbering(Transaction &change, const Pins &pins, QString *error)
{
    Move move;
    // renumbered makes follow delete saved rows that named no question and clear last-test numbers
    // that no longer name one.
    move.renumbered = true;
    return follow(change, pins, move, error);
}

bool renumberCalls(Transaction &change, QString *error)
{
    const ReferenceWrite writes("renumberCalls");
    Database &db = change.db();
    Pins pins;
    RecordSet bank;
    if (!inChange(change, error) || !pin(db, &pins, error) ||
        !read(db, QStringLiteral("SELECT ID, Call FROM Questions ORDER BY ID"), {}, &bank, error))
        return false;
    // Call becomes 1 to N across the whole bank in ID order, and only rows that change are
    // written.
    return numberInOrder(change, bank, kCall, error) && followRenumbering(change, pins, error);
}
const Enrol kRenumberCalls("renumberCalls", [](Transaction &change, const Scene &, QString *error) {
    return renumberCalls(change, error);
});

bool renumberQuestionNumbers(Transaction &change, const QList<qint64> &questions, QString *error)
{
    const ReferenceWrite writes("renumberQuestionNumbers");
    Database &db = change.db();
    Pins pins;
    if (!inChange(change, error) || !pin(db, &pins, error))
        return false;
    // By chapter, in the order the questions first name them.
    QStringList chapters;
    QHash<QString, QList<qint64>> first;
    // Unknown IDs and repeats are skipped. Chapters are ordered by the first listed question of
    // each.
    for (qint64 id : questions) {
        const Question *q = pins.before.find(id);
        if (!q)
            continue;
        QList<qint64> &ids = first[chapterKey(q->chapter)];
        if (ids.isEmpty())
            chapters.append(q->chapter);
        if (!ids.contains(id))
            ids.append(id);
    }
    for (const QString &chapter : std::as_const(chapters)) {
        RecordSet rows;
        if (!read(db, kChapterQuestions, {chapter}, &rows, error))
            return false;
        // Listed questions take 1, 2 and so on in list order, then the chapter's other questions
        // follow in ID order. Example: chapter IDs 10, 11 and 12 with the list 12, 10 give 12
        // number 1, 10 number 2 and 11 number 3.
        QHash<qint64, int> number;
        for (qint64 id : first.value(chapterKey(chapter)))
            number.insert(id, int(number.size()) + 1);
        for (rows.moveFirst(); !rows.atEnd(); rows.moveNext()) {
            const qint64 id = rows.field(kID).toLongLong();
            if (!number.contains(id))
                number.insert(id, int(number.size()) + 1);
        }
        if (!numberRows(
                change, rows, kQnum, [&](qint64 id) { return number.value(id); }, error))
            return false;
    }
    return followRenumbering(change, pins, error);
}
const Enrol kRenumberQuestionNumbers("renumberQuestionNumbers",
                                     [](Transaction &change, const Scene &scene, QString *error) {
                                         Database &db = change.db();
                                         // The chapter backwards, then the other's last question first.
                                         QList<qint64> ids = questionsOf(db, scene.chapter);
                                         std::reverse(ids.begin(), ids.end());
                                         const QList<qint64> other = questionsOf(db, scene.other);
                                         // If scene.other is the same chapter, its last ID is
                                         // already listed and is skipped as a repeat.
                                         if (!other.isEmpty())
                                             ids.append(other.last());
                                         return renumberQuestionNumbers(change, ids, error);
                                     });

bool deleteQuestion(Transaction &change, qint64 id, QString *error)
{
    const ReferenceWrite writes("deleteQuestion");
    Database &db = change.db();
    Pins pins;
    RecordSet row, chapter;
    if (!inChange(change, error) || !pin(db, &pins, error))
        return false;
    const Question *q = pins.before.find(id);
    // An ID not in the bank fails before any write.
    if (!q)
        return failed(QString::fromLatin1(kGone), error);
    if (!read(db, QStringLiteral("SELECT ID FROM Questions WHERE ID = ?"), {id}, &row, error))
        return false;
    if (!row.deleteRecord(change))
        return failed(row.lastError(), error);
    // The chapter's remaining questions are numbered 1 to N again, in ID order, which closes the
    // gap.
    if (!read(db, kChapterQuestions, {q->chapter}, &chapter, error))
        return false;
    return numberInOrder(change, chapter, kQnum, error) && followRenumbering(change, pins, error);
}
const Enrol kDeleteQuestion("deleteQuestion", [](Transaction &change, const Scene &scene, QString *error) {
    Database &db = change.db();
    const QList<qint64> ids = questionsOf(db, scene.chapter);
    // Deletes the chapter's second question, else its first. An empty chapter gives ID 0, which
    // fails as gone.
    return deleteQuestion(change, ids.value(1, ids.value(0)), error);
});

bool deleteSavedRow(Transaction &change, qint64 savedRow, QString *error)
{
    const ReferenceWrite writes("deleteSavedRow");
    Database &db = change.db();
    Pins pins;
    RecordSet row;
    if (!inChange(change, error) || !pin(db, &pins, error) ||
        !read(db, QStringLiteral("SELECT ID FROM Clone WHERE ID = ?"), {savedRow}, &row, error))
        return false;
    // With no row found, deleteRecord fails for lack of a current row, and that is reported as the
    // row being gone.
    if (!row.deleteRecord(change))
        return failed(row.hasCurrentRow() ? row.lastError() : QString::fromLatin1(kGone), error);
    // With an empty Move, only the session's MarkLast moves, to its next kept row.
    return follow(change, pins, Move(), error);
}
const Enrol kDeleteSavedRow("deleteSavedRow", [](Transaction &change, const Scene &scene, QString *error) {
    Database &db = change.db();
    // The row a session of the chapter resumes at, else any row of the chapter.
    const RecordSet rows =
        db.select(QStringLiteral("SELECT ID FROM Clone WHERE UPPER(Chapter) = UPPER(?) ORDER BY "
                                 "TRIM(Call) = TRIM(MarkLast) DESC, ID LIMIT 1"),
                  {scene.chapter});
    // When the chapter has no saved row, there is nothing to do, and that is reported as success.
    return rows.hasCurrentRow() ? deleteSavedRow(change, rows.field(kID).toLongLong(), error) : true;
});

bool copyQuestion(Transaction &change, const QList<QPair<QString, QString>> &texts, const QString &chapter,
                  Copied *copied, QString *error)
{
    const ReferenceWrite writes("copyQuestion");
    Database &db = change.db();
    const QString into = chapter.trimmed();
    RecordSet last, highest;
    // No pin or follow here, since inserting a question changes no existing key.
    if (!inChange(change, error) ||
        !read(
            db,
            QStringLiteral("SELECT MAX(CAST(QNUM AS INTEGER)) AS Last FROM Questions WHERE UPPER(Chapter) = "
                           "UPPER(?)"),
            {into}, &last, error) ||
        !read(db, QStringLiteral("SELECT MAX(CAST(Call AS INTEGER)) AS Highest FROM Questions"), {}, &highest,
              error))
        return false;
    Copied made;
    // The numbers come from the highest integer QNUM in the target chapter and the highest Call in
    // the bank, each plus one. Example: a chapter highest of 7 and a bank highest of 120 give QNUM
    // 8 and Call 121.
    made.number = format0(std::max(0, toInt32(val(last.field(QStringLiteral("Last"))))) + 1);
    made.call = format0(std::max(0, toInt32(val(highest.field(QStringLiteral("Highest"))))) + 1);
    QList<QPair<QString, QString>> row;
    for (const auto &text : texts) {
        // Texts outside copiedColumns are dropped, so a caller cannot supply Chapter, QNUM or
        // Call.
        if (copiedColumns().contains(text.first))
            row.append(text);
    }
    row.append({kChapter, into});
    row.append({kQnum, made.number});
    row.append({kCall, made.call});
    row.append({QStringLiteral("Remember"), QStringLiteral("R")});
    if (!change.insert(QStringLiteral("Questions"), row))
        return failed(db.lastError(), error);
    made.id = db.lastInsertId();
    // copied is filled only on success, and only when it is given.
    if (copied)
        *copied = made;
    return true;
}
const Enrol kCopyQuestion("copyQuestion", [](Transaction &change, const Scene &scene, QString *error) {
    Database &db = change.db();
    const QList<qint64> ids = questionsOf(db, scene.chapter);
    const RecordSet question =
        db.select(QStringLiteral("SELECT * FROM Questions WHERE ID = ?"), {ids.value(1, ids.value(0))});
    return copyQuestion(change, copiedTexts(question), scene.other, nullptr, error);
});

// ---- Reading ----

QList<qint64> savedQuestions(Database &db, const QList<qint64> &savedRows, QString *whyNot)
{
    Questions questions;
    RecordSet saved;
    // On a refused read the list is empty and whyNot holds the reason.
    if (!readQuestions(db, &questions, whyNot) ||
        !read(db, QStringLiteral("SELECT ID, Chapter, Call FROM Clone"), {}, &saved, whyNot))
        return {};
    QHash<qint64, qint64> named;
    for (saved.moveFirst(); !saved.atEnd(); saved.moveNext())
        named.insert(saved.field(kID).toLongLong(),
                     questions.saved(saved.field(kCall), saved.field(kChapter)));
    QList<qint64> ids;
    // Gives one entry per requested saved row, in the given order. A saved row not in Clone, or
    // one naming no question, gives 0.
    for (qint64 row : savedRows)
        ids.append(named.value(row));
    return ids;
}

QStringList unresolvedReferences(Database &db, const QStringList &looseChapters)
{
    QStringList faults;
    // Appends the refused read and returns the faults found so far; the check stops there.
    auto refused = [&](const QString &what) {
        faults.append(what + QStringLiteral(" could not be read: ") + db.lastError());
        return faults;
    };

    const RecordSet integrity = db.select(QStringLiteral("PRAGMA integrity_check"));
    if (!db.lastError().isEmpty())
        return refused(QStringLiteral("The bank's pages"));
    // Anything but a single row reading ok is a fault, shown with its first row.
    if (integrity.recordCount() != 1 || integrity.field(0) != QLatin1String("ok"))
        faults.append(QStringLiteral("The bank's pages are damaged: ") + integrity.field(0));

    QSet<QString> listed;
    RecordSet chapters = db.select(QStringLiteral("SELECT Chapter FROM Chapters"));
    if (!db.lastError().isEmpty())
        return refused(QStringLiteral("The chapters"));
    for (chapters.moveFirst(); !chapters.atEnd(); chapters.moveNext())
        listed.insert(chapterKey(chapters.field(0)));
    QSet<QString> loose;
    // Chapters the caller lists as loose are exempt from needing a Chapters row.
    for (const QString &name : looseChapters)
        loose.insert(chapterKey(name));

    // The texts are read as values of no column, so no connection leaves them in the bank.
    Questions questions;
    QHash<qint64, QString> textOf;
    QString why;
    RecordSet texts = db.select(QStringLiteral("SELECT ID, Question || '' AS Text FROM Questions"));
    if (!db.lastError().isEmpty() || !readQuestions(db, &questions, &why))
        return refused(QStringLiteral("The questions"));
    for (texts.moveFirst(); !texts.atEnd(); texts.moveNext())
        textOf.insert(texts.field(0).toLongLong(), texts.field(1).trimmed());

    // byChapter is a hash, so chapters are reported in no fixed order.
    for (auto c = questions.byChapter.cbegin(); c != questions.byChapter.cend(); ++c) {
        const QString &name = questions.rows[size_t(c->front())].chapter;
        QList<int> numbers;
        // The sorted numbers must be exactly 1 to N, and QNUM text that is not a number counts as
        // 0. Example: 1, 3, 2 passes, while 1, 2, 2 is reported, listed in ID order.
        for (int i : *c)
            numbers.append(questions.rows[size_t(i)].qnum.toInt());
        std::sort(numbers.begin(), numbers.end());
        bool inOrder = true;
        for (int n = 0; n < numbers.size(); ++n)
            inOrder = inOrder && numbers[n] == n + 1;
        if (!inOrder) {
            QStringList shown;
            for (int i : *c)
                shown.append(questions.rows[size_t(i)].qnum);
            faults.append(QStringLiteral("Chapter \"%1\" is numbered %2, not 1 to %3.")
                              .arg(name, shown.join(QStringLiteral(", ")))
                              .arg(c->size()));
        }
        if (!listed.contains(c.key()) && !loose.contains(c.key()))
            faults.append(QStringLiteral("%1 question(s) are filed under \"%2\", which no chapter row names.")
                              .arg(c->size())
                              .arg(name));
    }
    for (const Question &q : questions.rows) {
        if (q.call.isEmpty())
            faults.append(QStringLiteral("Question %1 of \"%2\" has no bank number.").arg(q.qnum, q.chapter));
    }
    for (auto c = questions.byCall.cbegin(); c != questions.byCall.cend(); ++c) {
        if (c->size() > 1)
            faults.append(
                QStringLiteral("Bank number %1 is held by %2 questions.").arg(c.key()).arg(c->size()));
    }

    RecordSet settings = db.select(QStringLiteral("SELECT Chapter, Total FROM Settings1"));
    if (!db.lastError().isEmpty())
        return refused(QStringLiteral("The settings row"));
    // Exactly one settings row is expected, but every row present is still checked.
    if (settings.recordCount() != 1)
        faults.append(QStringLiteral("Settings1 holds %1 rows, not one.").arg(settings.recordCount()));
    for (settings.moveFirst(); !settings.atEnd(); settings.moveNext()) {
        const QString chapter = settings.field(kChapter);
        const QString total = settings.field(QStringLiteral("Total")).trimmed();
        if (chapter.trimmed().isEmpty())
            continue;
        const bool all = isAll(chapter);
        if (!all && !listed.contains(chapterKey(chapter)))
            faults.append(QStringLiteral("The last test names chapter \"%1\", which no chapter row names.")
                              .arg(chapter));
        if (total.isEmpty())
            continue;
        bool found = false;
        for (qint64 id : questions.order(chapter, all))
            found = found || (all ? questions.find(id)->call : questions.find(id)->qnum) == total;
        if (!found)
            faults.append(
                QStringLiteral("The last test stands on %1 %2 of \"%3\", which no question holds.")
                    .arg(all ? QStringLiteral("bank number") : QStringLiteral("question"), total, chapter));
    }

    RecordSet saved =
        db.select(QStringLiteral("SELECT Bookmark, Chapter, QNUM, Call, MarkLast, Question || '' "
                                 "AS Text FROM Clone ORDER BY ID"));
    if (!db.lastError().isEmpty())
        return refused(QStringLiteral("The saved sessions"));
    QHash<QString, QSet<QString>> sessionCalls;
    QHash<QString, QString> markLast;
    for (saved.moveFirst(); !saved.atEnd(); saved.moveNext()) {
        const QString session = saved.field(QStringLiteral("Bookmark"));
        const QString call = saved.field(kCall).trimmed();
        const QString chapter = saved.field(kChapter);
        sessionCalls[upperAscii(session)].insert(call);
        // Each session keeps the MarkLast of its last row in ID order, and its rows' trimmed Calls
        // are gathered for the check below.
        markLast.insert(upperAscii(session), saved.field(QStringLiteral("MarkLast")).trimmed());
        // Column 5 is the select's Text expression, and only its first 60 characters are shown.
        const QString row =
            QStringLiteral("Saved Session %1: its row \"%2\"").arg(session, saved.field(5).left(60));
        // The question is resolved the way pin resolves it, then its chapter, QNUM and text are
        // compared with the saved row's.
        const Question *q = questions.find(questions.saved(call, chapter));
        if (!q) {
            faults.append(row + QStringLiteral(" names bank number %1, which no question holds.").arg(call));
            continue;
        }
        if (chapterKey(q->chapter) != chapterKey(chapter))
            faults.append(row + QStringLiteral(" names chapter \"%1\"; its question stands in \"%2\".")
                                    .arg(chapter, q->chapter));
        if (saved.field(kQnum).trimmed() != q->qnum)
            faults.append(row + QStringLiteral(" is question %1; its question is question %2.")
                                    .arg(saved.field(kQnum).trimmed(), q->qnum));
        if (textOf.value(q->id) != saved.field(5).trimmed())
            faults.append(row + QStringLiteral(" names bank number %1, which holds \"%2\".")
                                    .arg(call, textOf.value(q->id).left(60)));
    }
    for (auto s = markLast.cbegin(); s != markLast.cend(); ++s) {
        // Session keys are upper-cased, so the message shows each session that way.
        if (!s.value().isEmpty() && !sessionCalls.value(s.key()).contains(s.value()))
            faults.append(
                QStringLiteral("Saved Session %1 resumes at bank number %2, which none of its rows holds.")
                    .arg(s.key(), s.value()));
    }
    return faults;
}

const std::vector<KeyChange> &keyChanges()
{
    // In enrolment order.
    return registry();
}

} // namespace data::references
