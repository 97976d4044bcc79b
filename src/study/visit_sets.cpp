#include "data/database.h"
#include "data/statements.h"
#include "data/values.h"
#include "study/follow_read.h"
#include "study/visit.h"

#include <QHash>

// The visit's set operations: each reads the rows its request names, once, and
// decides on what it read. A read the bank refused changes nothing; a set that
// came up empty either ends the visit or is refused, as its request says.

namespace study {

namespace {

constexpr const char *kNoOtherQuestions = "No other questions were loaded";

template <class... Fs> struct Overload : Fs...
{
    using Fs::operator()...;
};
template <class... Fs> Overload(Fs...) -> Overload<Fs...>;

// The statement's rows into *rows; false, with what was not read and why in out,
// when the bank refused them.
bool read(data::Database &db, const data::Query &statement, data::RecordSet *rows, SetOutcome *out,
          const QString &what = QStringLiteral("The questions"))
{
    *rows = db.select(statement);
    const QString error = db.lastError();
    if (error.isEmpty())
        return true;
    out->unread = what;
    out->reason = error;
    return false;
}

// The current chapter's draw; in "All", which no question carries as its chapter,
// the draw is from the whole bank.
data::Query randomOfChapter(const QString &chapter, qint32 count)
{
    return data::isAll(chapter) ? data::statements::randomAll(count)
                                : data::statements::randomChapter(chapter, count);
}

data::Query chapterAgain(ChapterAgain::Order order, const QString &chapter)
{
    switch (order) {
    case ChapterAgain::Order::Table:
        return data::statements::orderSet(chapter);
    case ChapterAgain::Order::Shuffled:
        return data::statements::shuffleSet(chapter);
    case ChapterAgain::Order::BothLevels:
        break;
    }
    return data::statements::chapterOrAll(chapter);
}

} // namespace

SetOutcome Visit::readSet(data::Database &db, SetRequest request)
{
    SetOutcome out;
    // The question picked is the visit's whether or not it may be looked for now.
    if (const auto *find = std::get_if<FindQuestion>(&request))
        m_scope.pickQuestion(find->question);
    // Every request but a report's replaces or walks the set: typing that waits keeps it.
    // A report, which reads its rows for the printout, then simply leaves the set.
    const bool report = std::holds_alternative<ReportRows>(request);
    const QString notDone = std::holds_alternative<FindQuestion>(request)
                                ? QStringLiteral("The question was not shown")
                                : QString::fromLatin1(kNoOtherQuestions);
    if (m_shown.setMayNotMove()) {
        if (!report)
            out.refusal = m_shown.refusal(Road::Move, notDone);
        return out;
    }
    data::RecordSet rows;
    const QString chapter = m_scope.chapter();
    // The rows found begin as the new set.
    const auto begin = [&] {
        m_set.take(std::move(rows));
        out.next = SetOutcome::Next::Begin;
    };
    std::visit(
        Overload{
            [&](const ReviewSet &r) {
                const data::Query statement = r.wholeBank
                                                  ? data::Query(sets::reviewWholeBankStatement(r.kind))
                                                  : sets::reviewChapterStatement(r.kind, chapter);
                if (!read(db, statement, &rows, &out))
                    return;
                if (rows.recordCount() > 0)
                    return begin();
                // Left on the question the student stands on, which is then stored.
                out.next = SetOutcome::Next::LeaveStoring;
                out.emptyNotice = QString::fromLatin1(sets::kNoIncorrect);
            },
            [&](const ReviewOfChoice &r) {
                if (!read(db, sets::reviewButtonStatement(r.kind, r.choice, chapter), &rows, &out))
                    return;
                if (rows.recordCount() > 0)
                    return begin();
                if (r.kind != sets::Review::Elephant) {
                    // The table of contents asks these of a window it has just opened,
                    // after the earlier window's Exit stored that visit: this one holds
                    // nothing yet, and storing it would overwrite the stored test.
                    out.notice = sets::reviewEmptyNotice(r.kind);
                    out.next = SetOutcome::Next::LeaveUnstored;
                    return;
                }
                // No Elephant questions: the full chapter (or bank) instead, the table
                // of contents shown again.
                out.notice = sets::elephantFallbackNotice();
                out.showContents = true;
                if (read(db,
                         data::isAll(r.choice) ? data::Query(data::statements::wholeBank())
                                               : data::statements::chapterSet(chapter),
                         &rows, &out))
                    begin();
            },
            [&](const LevelSet &r) {
                if (!read(db, data::statements::level(r.level, chapter), &rows, &out))
                    return;
                if (rows.recordCount() > 0)
                    return begin();
                out.next = SetOutcome::Next::LeaveStoring;
                out.emptyNotice = sets::noLevelNotice(r.level);
            },
            [&](const ChapterAgain &r) {
                if (!read(db, chapterAgain(r.order, chapter), &rows, &out))
                    return;
                if (!rows.atEnd())
                    return begin();
                // A chapter that holds no question now (its questions went elsewhere
                // under the visit) is no set to study: the visit keeps the one it has.
                const QString name = chapter.trimmed();
                out.refusal =
                    QString::fromLatin1(kNoOtherQuestions) +
                    (name.isEmpty()
                         ? QStringLiteral(": the chapter of this visit is not in the bank any more.")
                         : QStringLiteral(": chapter ") + name + QStringLiteral(" holds no questions now."));
            },
            [&](const RandomTest &r) {
                const qint32 count = sets::countFromText(r.count);
                if (!r.wholeBank) {
                    if (read(db, randomOfChapter(chapter, count), &rows, &out))
                        begin();
                    return;
                }
                // The visit studies the whole bank only once the bank gave its questions.
                if (!read(db, data::statements::randomAll(count), &rows, &out))
                    return;
                m_scope.chooseWholeBank();
                out.scopeChanged = true;
                begin();
            },
            [&](const MultiChapterTest &r) {
                const ChapterPicks::Count count = ChapterPicks::countOf(r.count);
                if (!count.refusal.isEmpty()) {
                    out.notice = count.refusal;
                    out.countRefused = true;
                    out.countEmptied = count.emptyTyped;
                    return;
                }
                // The chosen chapters as the bank names them now, by their rows.
                QStringList ids;
                for (const qint64 row : m_picks.rows())
                    ids.append(QString::number(row));
                data::RecordSet named;
                if (!read(
                        db,
                        {QStringLiteral(
                             "select ID, Chapter from Chapters where ID in (select value from json_each(?))"),
                         {QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]")}},
                        &named, &out, QStringLiteral("The chapters")))
                    return;
                QHash<qint64, QString> names;
                for (; !named.atEnd(); named.moveNext())
                    names.insert(named.field(QStringLiteral("ID")).toLongLong(),
                                 named.field(QStringLiteral("Chapter")));
                // Renamed since they were listed: the new names. Deleted: out of both lists.
                const QStringList gone = m_picks.follow(names);
                out.picksFollowed = true;
                if (!gone.isEmpty()) {
                    out.notice = ChapterPicks::goneNotice(gone);
                    return;
                }
                // A draw the bank refused leaves the builder open for another try.
                if (read(db, m_picks.drawStatement(count.number), &rows, &out))
                    begin();
            },
            [&](const SearchSet &r) {
                // A search the bank refused leaves the set, and the text for another try.
                if (!read(db, data::statements::search(r.text), &rows, &out))
                    return;
                // Nothing found: back to the chapter.
                if (rows.recordCount() == 0 &&
                    !read(db, data::statements::chapterOrAll(chapter), &rows, &out))
                    return;
                begin();
            },
            [&](const FindQuestion &r) {
                // Walk a copy, so a text that is not ahead leaves the set where it stood.
                // The questions ahead are read in one read: a bank that refuses it ends
                // the look.
                data::RecordSet probe = m_set.rows();
                if (!probe.holdOnDemandColumns({QStringLiteral("Question")})) {
                    out.unread = QStringLiteral("The question");
                    out.reason = probe.lastError();
                    return;
                }
                while (!probe.atEnd() && QString::compare(probe.field(QStringLiteral("Question")), r.question,
                                                          Qt::CaseInsensitive) != 0)
                    probe.moveNext();
                if (probe.atEnd())
                    return;
                // Within the same set: its position, with the counted marks it has.
                out.next = SetOutcome::Next::Stand;
                out.row = probe.position();
            },
            [&](const ChapterChoice &r) {
                if (!read(db, data::statements::chapterOrAll(r.chapter), &rows, &out))
                    return;
                // A text that names no chapter of the bank (a name half typed or misspelled)
                // is no choice either: only a listed chapter may be one without questions.
                if (rows.recordCount() == 0 && !data::isAll(r.chapter)) {
                    const data::RowCount listed = db.count(data::statements::chapterNamed(r.chapter));
                    if (const QString error = db.lastError(); !error.isEmpty()) {
                        out.unread = QStringLiteral("The chapter list");
                        out.reason = error;
                        return;
                    }
                    if (listed.recordCount() == 0)
                        return;
                }
                // Counted after the read: on "All" the read has the number already.
                const qint64 countedAt = db.dataVersion();
                const data::RowCount bank = db.count(data::statements::wholeBank());
                if (const QString error = db.lastError(); !error.isEmpty()) {
                    out.unread = QStringLiteral("The questions");
                    out.reason = error;
                    return;
                }
                // The counters start again below: the result they hold is kept as the
                // last test first. A visit with nothing counted (each letter typed into
                // the box is a choice) has nothing to keep.
                if (m_answers.hasResult() && r.storeLastTest) {
                    QString error;
                    if (!r.storeLastTest(&error)) {
                        out.notStored = QStringLiteral("The last test");
                        out.reason = error;
                        return;
                    }
                }
                m_scope.choose(r.chapter, std::nullopt);
                // "All" and no name need no row.
                if (!m_scope.chapterRowKnown())
                    m_scope.takeRow(chapterRowNamed(db, r.chapter));
                m_scope.countBank(bank.recordCount(), countedAt);
                out.scopeChanged = true;
                // Nothing counted in the new chapter yet, no score before an answer.
                m_answers.startCounting();
                begin();
            },
            [&](ReportRows &r) {
                // A report with no rows to show (no wrong answers) leaves the visit its
                // set: an empty set would hide questions the bank still holds.
                if (r.rows.recordCount() == 0)
                    return;
                rows = std::move(r.rows);
                begin();
            },
        },
        request);
    return out;
}

} // namespace study
