#include "study/follow_verdict.h"

#include "data/values.h"

#include <QHash>

#include <algorithm>

namespace study {

namespace {

// Chapters are matched ignoring letter case and outer blanks, as the bank's statements match them.
QString key(const QString &name)
{
    return data::upperAscii(name.trimmed());
}

bool sameName(const QString &a, const QString &b)
{
    return key(a) == key(b);
}

bool isChapter(const QString &name)
{
    return !name.trimmed().isEmpty() && !data::isAll(name);
}

const ChapterRow *byId(const std::vector<ChapterRow> &chapters, qint64 id)
{
    const auto row =
        std::find_if(chapters.begin(), chapters.end(), [id](const ChapterRow &c) { return c.id == id; });
    return row == chapters.end() ? nullptr : &*row;
}

const ChapterRow *byName(const std::vector<ChapterRow> &chapters, const QString &name)
{
    const auto row = std::find_if(chapters.begin(), chapters.end(),
                                  [&name](const ChapterRow &c) { return sameName(c.name, name); });
    return row == chapters.end() ? nullptr : &*row;
}

// Which rows of after are still the questions before. A row whose text and place both
// changed is another record that took the ID of a deleted one, unless its call number
// stayed and its chapter is what its old chapter became (a rename with a correction of
// its text). A set that keeps no prints of its texts (0) cannot tell an edit from a
// reused ID: its question is kept, since what the bank holds is never told as deleted.
void matchRows(const FollowInput &in, FollowVerdict &v, QHash<QString, QString> &became,
               std::vector<int> &keptAfter)
{
    if (in.own == OwnChange::Renamed || in.own == OwnChange::Merged)
        became.insert(key(in.ownSource), in.ownDestination);
    std::vector<int> from(in.after.size(), -1);
    std::vector<bool> settled(in.after.size(), false);
    size_t was = 0;
    for (size_t k = 0; k < in.after.size(); ++k) {
        const FollowRow &now = in.after[k];
        while (was < in.before.size() && in.before[was].id != now.id)
            ++was;
        if (was == in.before.size())
            break; // not a row of the set: nothing after it is matched either
        const FollowRow &old = in.before[was];
        from[k] = int(was);
        const bool sameText = old.print == 0 || now.print == 0 || old.print == now.print;
        const bool samePlace = old.chapter == now.chapter && old.call == now.call;
        settled[k] = sameText || samePlace;
        if (settled[k] && !became.contains(key(old.chapter)))
            became.insert(key(old.chapter), now.chapter);
        ++was;
    }
    std::vector<bool> stays(in.before.size(), false);
    for (size_t k = 0; k < in.after.size(); ++k) {
        if (from[k] < 0) {
            v.reused.push_back(int(k));
            continue;
        }
        if (!settled[k]) {
            const FollowRow &old = in.before[size_t(from[k])];
            const FollowRow &now = in.after[k];
            const auto to = became.constFind(key(old.chapter));
            const bool renamed = to == became.cend() || sameName(now.chapter, *to);
            if (old.call != now.call || !renamed) {
                v.reused.push_back(int(k));
                continue;
            }
        }
        v.keptFrom.push_back(from[k]);
        keptAfter.push_back(int(k));
        stays[size_t(from[k])] = true;
    }
    for (size_t i = 0; i < in.before.size(); ++i)
        if (!stays[i])
            v.gone.push_back(int(i));
}

// The visit's chapter is the Chapters row it opened: a rename of that row is followed,
// a question that leaves it changes nothing. Its questions all gone to one chapter
// while it holds none (a merge, which keeps the source's row or not) take the visit
// along; a row gone with none of its questions left is a deleted chapter.
void followChapter(const FollowInput &in, const std::vector<int> &keptAfter, FollowVerdict &v)
{
    v.visit = in.visit;
    if (!isChapter(in.visit.name)) {
        v.chapter = FollowVerdict::Chapter::None;
        return;
    }
    const auto follow = [&](const QString &name, qint64 id) {
        v.visit = {id, name};
        v.chapter = name == in.visit.name ? FollowVerdict::Chapter::Same : FollowVerdict::Chapter::Renamed;
    };
    const auto idOf = [&](const QString &name) {
        const ChapterRow *row = in.chapters ? byName(*in.chapters, name) : nullptr;
        return row ? row->id : 0;
    };
    v.chapter = FollowVerdict::Chapter::Same;
    if (in.own != OwnChange::None && sameName(in.ownSource, in.visit.name)) {
        if (in.own == OwnChange::Deleted) {
            v.chapter = FollowVerdict::Chapter::Gone;
            v.visit = {};
        } else {
            follow(in.ownDestination,
                   in.own == OwnChange::Renamed && in.visit.id != 0 ? in.visit.id : idOf(in.ownDestination));
        }
        return;
    }
    if (!in.chapters)
        return;

    // Where the visit's questions of the set went: one chapter, or none, or several.
    std::optional<QString> went;
    bool several = false;
    bool anyStayed = false;
    for (size_t k = 0; k < v.keptFrom.size(); ++k) {
        const FollowRow &old = in.before[size_t(v.keptFrom[k])];
        if (!sameName(old.chapter, in.visit.name))
            continue;
        const FollowRow *now = &in.after[size_t(keptAfter[k])];
        anyStayed = anyStayed || sameName(now->chapter, in.visit.name);
        if (!went)
            went = now->chapter;
        else if (!sameName(*went, now->chapter))
            several = true;
    }
    const std::optional<QString> one = several ? std::nullopt : went;

    const ChapterRow *row =
        in.visit.id != 0 ? byId(*in.chapters, in.visit.id) : byName(*in.chapters, in.visit.name);
    if (row) {
        if (in.visitHoldsQuestions == false && one && !sameName(*one, row->name))
            follow(*one, idOf(*one));
        else
            follow(row->name, row->id);
        return;
    }
    if (one) {
        follow(sameName(*one, in.visit.name) ? in.visit.name : *one, idOf(*one));
        return;
    }
    if (anyStayed) {
        follow(in.visit.name, idOf(in.visit.name));
        return;
    }
    v.chapter = FollowVerdict::Chapter::Gone;
    v.visit = {};
}

// The row of the set that row i of before is.
int setRow(const FollowInput &in, int i)
{
    return in.rowsOfSet.empty() ? i : in.rowsOfSet[size_t(i)];
}

int setSize(const FollowInput &in)
{
    return in.rowsOfSet.empty() ? int(in.before.size()) : in.setSize;
}

void followShown(const FollowInput &in, const std::vector<int> &keptAfter, FollowVerdict &v)
{
    // Every row not gone is kept; the follower is the first kept row from the one stood on.
    const int kept = setSize(in) - int(v.gone.size());
    int follower = in.standing;
    for (int i : v.gone)
        if (setRow(in, i) < in.standing)
            --follower;
    v.at = kept == 0 ? -1 : std::min(follower, kept - 1);
    if (in.shownId == 0 || in.standing < 0 || in.standing >= setSize(in)) {
        v.shown = FollowVerdict::Shown::NotStored;
        return;
    }
    int standing = in.standing;
    if (!in.rowsOfSet.empty()) {
        const auto at = std::lower_bound(in.rowsOfSet.begin(), in.rowsOfSet.end(), in.standing);
        if (at == in.rowsOfSet.end() || *at != in.standing) {
            v.shown = FollowVerdict::Shown::Same; // a row not given is unchanged
            return;
        }
        standing = int(at - in.rowsOfSet.begin());
    }
    v.shown = FollowVerdict::Shown::Gone;
    for (size_t k = 0; k < keptAfter.size(); ++k) {
        const FollowRow &now = in.after[size_t(keptAfter[k])];
        if (now.id == in.shownId && v.keptFrom[k] == standing) {
            const FollowRow &old = in.before[size_t(standing)];
            v.at = follower;
            if (in.shownSeen != in.shownSeenNow)
                v.shown = FollowVerdict::Shown::Changed;
            else if (old.chapter != now.chapter || old.qnum != now.qnum || old.call != now.call)
                v.shown = FollowVerdict::Shown::Moved;
            else
                v.shown = FollowVerdict::Shown::Same;
            break;
        }
    }
}

// Typing is never trapped: when the stored question it edits is gone it becomes a new
// question, and a Chapter field whose chapter is gone opens, so Save can store it.
void followTyping(const FollowInput &in, FollowVerdict &v)
{
    switch (in.typing) {
    case Typing::None:
        v.typing = FollowVerdict::TypingFate::None;
        break;
    case Typing::StoredEdit:
        v.typing = v.shown == FollowVerdict::Shown::Gone ? FollowVerdict::TypingFate::BecomesNew
                                                         : FollowVerdict::TypingFate::Stays;
        break;
    case Typing::NewQuestion:
        v.typing = FollowVerdict::TypingFate::Stays;
        break;
    }
    if (in.typingChapter.isNull())
        return;
    const bool isNew = in.typing == Typing::NewQuestion || v.typing == FollowVerdict::TypingFate::BecomesNew;
    // The Chapter field of a stored question shows where that question stands, which
    // Update never writes: only a new question's chapter follows a rename or merge, where
    // what its chapter became is known: the visit's chapter row, or this program's own.
    if (!isNew)
        return;
    QString chapter = in.typingChapter;
    if (isChapter(in.visit.name) && sameName(chapter, in.visit.name)) {
        if (v.chapter == FollowVerdict::Chapter::Gone)
            chapter.clear();
        else if (v.chapter == FollowVerdict::Chapter::Renamed)
            chapter = v.visit.name;
    } else if ((in.own == OwnChange::Renamed || in.own == OwnChange::Merged) && isChapter(chapter) &&
               sameName(chapter, in.ownSource)) {
        const ChapterRow *row = in.chapters ? byName(*in.chapters, in.ownDestination) : nullptr;
        chapter = row ? row->name : in.ownDestination.trimmed();
    }
    if (chapter != in.typingChapter)
        v.typingChapterNow = chapter;
    v.chapterFieldOpens = in.chapters && (chapter.trimmed().isEmpty() || !byName(*in.chapters, chapter));
}

} // namespace

FollowVerdict followVerdict(const FollowInput &in)
{
    FollowVerdict v;
    QHash<QString, QString> became;
    std::vector<int> keptAfter; // the row of after of each row kept
    matchRows(in, v, became, keptAfter);
    followChapter(in, keptAfter, v);
    followShown(in, keptAfter, v);
    followTyping(in, v);
    if (!v.gone.empty()) {
        const QString was = in.before[size_t(v.gone.front())].chapter;
        if (v.chapter == FollowVerdict::Chapter::Renamed && sameName(was, in.visit.name))
            v.goneChapter = v.visit.name;
        else
            v.goneChapter = became.value(key(was), was);
        if (v.goneChapter.isEmpty())
            v.goneChapter = was;
    }
    if (!in.rowsOfSet.empty()) {
        // Of the whole set: a row of after is its set row less the rows before it that
        // the bank no longer holds (given rows that have no row after).
        std::vector<bool> read(in.before.size(), false);
        size_t was = 0;
        for (const FollowRow &now : in.after) {
            while (was < in.before.size() && in.before[was].id != now.id)
                ++was;
            if (was < in.before.size())
                read[was++] = true;
        }
        std::vector<int> wholeAfter; // of each row of after
        int missing = 0;
        for (size_t i = 0; i < in.before.size(); ++i) {
            if (read[i])
                wholeAfter.push_back(setRow(in, int(i)) - missing);
            else
                ++missing;
        }
        for (int &k : v.reused)
            k = size_t(k) < wholeAfter.size() ? wholeAfter[size_t(k)] : k;
        for (int &i : v.gone)
            i = setRow(in, i);
    }
    return v;
}

const QStringList &seenColumns()
{
    static const QStringList columns{
        QStringLiteral("Question"), QStringLiteral("Answer"), QStringLiteral("A"),
        QStringLiteral("B"),        QStringLiteral("C"),      QStringLiteral("D"),
        QStringLiteral("Picture"),  QStringLiteral("Video"),  QStringLiteral("FF"),
        QStringLiteral("Memo"),     QStringLiteral("Teach"),  QStringLiteral("Chapter"),
        QStringLiteral("QNUM"),     QStringLiteral("Call")};
    return columns;
}

const QStringList &placeColumns()
{
    static const QStringList columns{QStringLiteral("Chapter"), QStringLiteral("QNUM"),
                                     QStringLiteral("Call")};
    return columns;
}

} // namespace study
