#include "study/follow_read.h"

#include "data/database.h"
#include "data/statements.h"
#include "data/values.h"
#include "study/visit.h"

#include <algorithm>

namespace study {

namespace {

void standOn(data::RecordSet &set, int row)
{
    set.moveFirst();
    for (int i = 0; i < row && !set.atEnd(); ++i)
        set.moveNext();
}

// What the verdict needs of each row of a set, in set order; of the rows at these rows
// alone (ascending), when given. Of the rows in idOnly (ascending) but the first, only
// the ID: rows the bank no longer holds, which the verdict never matches, and whose
// place it reads only of the first, which the notice names.
std::vector<FollowRow> followRows(data::RecordSet walk, const std::vector<int> *at = nullptr,
                                  const std::vector<int> *idOnly = nullptr)
{
    std::vector<FollowRow> rows;
    rows.reserve(at ? at->size() : size_t(walk.recordCount()));
    // By column index: the names are looked up once, not on every row.
    const QStringList names = walk.columnNames();
    const auto column = [&names](const char *name) {
        for (int c = 0; c < names.size(); ++c)
            if (names[c].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    const int id = column("ID"), chapter = column("Chapter"), qnum = column("QNUM"), call = column("Call");
    const auto text = [&walk](int c) { return c < 0 ? QString() : walk.field(c); };
    const auto take = [&](int row) {
        if (idOnly && !idOnly->empty() && row != idOnly->front() &&
            std::binary_search(idOnly->begin(), idOnly->end(), row))
            rows.push_back({walk.value(id).toLongLong(), {}, {}, {}, 0});
        else
            rows.push_back(
                {walk.value(id).toLongLong(), text(chapter), text(qnum), text(call), walk.ownTextPrint()});
    };
    if (!at) {
        int row = 0;
        for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
            take(row++);
        return rows;
    }
    for (int row : *at) {
        walk.moveTo(row);
        if (walk.atEnd())
            break;
        take(row);
    }
    return rows;
}

QString chapterKey(const QString &name)
{
    return data::upperAscii(name.trimmed());
}

// The verdict's input when only the rows the change log names were read again: those
// rows, the row stood on, and the first row not read again of the visit's chapter and of
// each chapter a row read again left (what those chapters became is decided by their
// first question that stays, as over the whole set). Every other row is unchanged.
void givePart(FollowInput &in, const data::RecordSet &old, const data::RecordSet &fresh,
              const std::vector<int> &read, const std::vector<int> &left, const QString &visit)
{
    std::vector<int> given = read;
    const auto give = [&](const std::vector<int> &more) {
        given.insert(given.end(), more.begin(), more.end());
        std::sort(given.begin(), given.end());
        given.erase(std::unique(given.begin(), given.end()), given.end());
        // Where each given row stands in fresh, the rows that left it passed over.
        std::vector<int> freshRows;
        for (int row : given) {
            const auto gone = std::lower_bound(left.begin(), left.end(), row);
            if (gone == left.end() || *gone != row)
                freshRows.push_back(row - int(gone - left.begin()));
        }
        in.before = followRows(old, &given, &left);
        in.after = followRows(fresh, &freshRows);
    };
    const int standing = old.position();
    give(standing >= 0 && standing < old.recordCount() ? std::vector<int>{standing} : std::vector<int>{});

    QStringList wanted;
    if (!visit.trimmed().isEmpty() && !data::isAll(visit))
        wanted << chapterKey(visit);
    // Both in set order: each row of after is found by walking before once.
    auto was = in.before.begin();
    for (const FollowRow &now : in.after) {
        const auto found =
            std::find_if(was, in.before.end(), [&now](const FollowRow &b) { return b.id == now.id; });
        if (found == in.before.end())
            continue;
        was = found + 1;
        if (chapterKey(found->chapter) != chapterKey(now.chapter) &&
            !wanted.contains(chapterKey(found->chapter)))
            wanted << chapterKey(found->chapter);
    }
    if (!wanted.isEmpty()) {
        const QStringList names = old.columnNames();
        int chapter = -1;
        for (int c = 0; c < names.size() && chapter < 0; ++c)
            if (names[c].compare(QLatin1String("Chapter"), Qt::CaseInsensitive) == 0)
                chapter = c;
        std::vector<int> first;
        data::RecordSet walk = old;
        int row = 0;
        for (walk.moveFirst(); chapter >= 0 && !walk.atEnd() && !wanted.isEmpty(); walk.moveNext(), ++row) {
            if (!std::binary_search(read.begin(), read.end(), row) &&
                wanted.removeOne(chapterKey(walk.field(chapter))))
                first.push_back(row);
        }
        if (!first.empty())
            give(first);
    }
    in.rowsOfSet = std::move(given);
    in.setSize = old.recordCount();
}

// What the student sees of the current row of set, its place left out.
QStringList seenOf(const data::RecordSet &set)
{
    QStringList seen;
    for (const QString &column : seenColumns())
        if (!placeColumns().contains(column) && set.hasColumn(column))
            seen.append(set.field(column));
    return seen;
}

} // namespace

bool followsById(const data::RecordSet &set)
{
    return set.hasColumn(QStringLiteral("ID")) &&
           (set.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0 ||
            set.table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0);
}

std::optional<qint64> chapterRowNamed(data::Database &db, const QString &name)
{
    const data::RecordSet row = db.select(QStringLiteral("select ID from Chapters where UPPER(Chapter) = ?"),
                                          {data::upperAscii(name)});
    if (!db.lastError().isEmpty())
        return std::nullopt;
    return row.field(QStringLiteral("ID")).toLongLong();
}

bool readSetAgain(data::Database &db, const Visit &visit, SetReadAgain *read)
{
    const data::RecordSet &old = visit.set().rows();
    read->old = old;
    read->byId = followsById(old) && old.recordCount() > 0;
    // The log first, then the rows: what they hold is at least as new as what it names.
    read->changes = data::readChangesSince(db, visit.set().changeMark());
    if (read->changes.answer == data::ChangesSince::Answer::Refused)
        return false;
    if (!read->byId)
        return true;
    if (read->changes.answer == data::ChangesSince::Answer::Answered &&
        old.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) {
        SetReadAgain::Part part;
        if (std::optional<data::RecordSet> again =
                db.readAgain(old, read->changes.ids, &part.rows, &part.gone)) {
            if (!db.lastError().isEmpty())
                return false;
            read->fresh = std::move(*again);
            read->part = std::move(part);
            return true;
        }
    }
    // The whole set, when the log cannot say what changed (no log, entries trimmed
    // since, its triggers dropped or made again, another file) or the set is not of
    // Questions; json_each keeps the set's order.
    QStringList ids;
    ids.reserve(old.recordCount());
    data::RecordSet walk = old;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        ids.append(QString::number(walk.field(QStringLiteral("ID")).toLongLong()));
    const QString table = old.table();
    read->fresh =
        db.select(QStringLiteral("SELECT ") + table + QStringLiteral(".* FROM json_each('[") +
                  ids.join(QLatin1Char(',')) + QStringLiteral("]') AS InSet JOIN ") + table +
                  QStringLiteral(" ON ") + table + QStringLiteral(".ID = InSet.value ORDER BY InSet.key"));
    return db.lastError().isEmpty();
}

FollowInput followInput(data::Database &db, const Visit &visit, const SetReadAgain &read,
                        const FollowAsked &asked)
{
    const data::RecordSet &set = read.old;
    const ShownQuestion &shown = visit.shown();
    FollowInput in;
    if (read.byId && read.part) {
        givePart(in, read.old, read.fresh, read.part->rows, read.part->gone, visit.scope().chapter());
    } else if (read.byId) {
        in.before = followRows(read.old);
        in.after = followRows(read.fresh);
    }
    in.standing = set.position();
    const qint64 visitRow = visit.scope().chapterId();
    in.visit = {visitRow, visit.scope().chapter()};
    if (const data::RecordSet chapters = db.select(data::statements::chapters()); db.lastError().isEmpty()) {
        in.chapters.emplace();
        for (data::RecordSet walk = chapters; !walk.atEnd(); walk.moveNext())
            in.chapters->push_back(
                {walk.field(QStringLiteral("ID")).toLongLong(), walk.field(QStringLiteral("Chapter"))});
        // A merge takes the visit along only from a chapter left without questions.
        const auto row = std::find_if(in.chapters->begin(), in.chapters->end(),
                                      [visitRow](const ChapterRow &c) { return c.id == visitRow; });
        if (visitRow != 0 && row != in.chapters->end()) {
            const data::RecordSet held =
                db.select(QStringLiteral("select 1 from Questions where UPPER(Chapter) = ? limit 1"),
                          {data::upperAscii(row->name)});
            if (db.lastError().isEmpty())
                in.visitHoldsQuestions = !held.atEnd();
        }
    }
    in.own = asked.own;
    in.ownSource = asked.source;
    in.ownDestination = asked.destination;
    // The set stands on the question on screen.
    if (read.byId && set.hasCurrentRow() && shown.isRow(set.table(), set.field(QStringLiteral("ID")))) {
        in.shownId = shown.id().toLongLong();
        in.shownSeen = seenOf(set);
        data::RecordSet now = read.fresh;
        now.moveToFirst(QStringLiteral("ID"), shown.id());
        in.shownSeenNow = seenOf(now);
    }
    const bool typing = shown.setMayNotMove();
    in.typing = shown.storedEditPending()              ? Typing::StoredEdit
                : shown.newQuestionPending() && typing ? Typing::NewQuestion
                                                       : Typing::None;
    if (typing || shown.newQuestionPending())
        in.typingChapter = asked.chapterTyped;
    return in;
}

FollowFacts followFacts(const Visit &visit, const SetReadAgain &read, const FollowInput &in,
                        const FollowVerdict &verdict, const FollowAsked &asked)
{
    const auto placeOf = [](const data::RecordSet &set) {
        return set.hasCurrentRow()
                   ? Place{set.field(QStringLiteral("Chapter")), set.field(QStringLiteral("QNUM")),
                           set.field(QStringLiteral("Call"))}
                   : Place{};
    };
    const ShownQuestion &shown = visit.shown();
    FollowFacts facts;
    facts.setReadAgain = read.byId;
    facts.setSize = read.old.recordCount();
    facts.own = in.own;
    facts.ownSource = asked.source;
    if (!verdict.gone.empty()) {
        data::RecordSet first = read.old;
        standOn(first, verdict.gone.front());
        facts.firstGone = placeOf(first);
    }
    facts.typing = in.typing;
    facts.newQuestionBegun = shown.newQuestionPending();
    facts.onScreen = {asked.chapterTyped, shown.numbers().qnum, shown.numbers().call};
    facts.shownThen = placeOf(shown.version());
    data::RecordSet now = read.fresh;
    now.moveToFirst(QStringLiteral("ID"), shown.id());
    if (!shown.id().isEmpty() && !now.atEnd()) {
        facts.shownNow = placeOf(now);
        for (auto [field, column] : kMarkerFields)
            facts.markersNow.append(now.field(QLatin1String(column)));
    }
    return facts;
}

} // namespace study
