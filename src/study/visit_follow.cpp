#include "study/visit_follow.h"

#include "data/values.h"
#include "study/visit.h"

#include <algorithm>

namespace study {

namespace {

using Shown = FollowVerdict::Shown;
using Fate = FollowVerdict::TypingFate;

bool sameChapter(const QString &a, const QString &b)
{
    return data::upperAscii(a.trimmed()) == data::upperAscii(b.trimmed());
}

QString leftOutNotice(const FollowVerdict &verdict, const FollowFacts &facts)
{
    const int count = int(verdict.gone.size());
    if (count == 0)
        return {};
    if (verdict.chapter == FollowVerdict::Chapter::Gone || facts.own == OwnChange::Deleted)
        return QStringLiteral("Chapter ") +
               (facts.own == OwnChange::Deleted ? facts.ownSource : facts.firstGone.chapter) +
               QStringLiteral(" was deleted: its questions are left out of this set (") +
               data::format0(count) + QStringLiteral(").");
    return deletedQuestionsNotice(facts.firstGone.qnum, verdict.goneChapter, count);
}

// While typing waits the set keeps the versions it holds (read again once the typing
// is stored or dropped) so that Update's guarded write meets what another program
// changed of the question typed over and asks. This program's own chapter change asks
// nothing: it is taken over at once, unless the question typed over differs from the
// bank's by more than that change made of it.
bool keepsVersions(const FollowVerdict &verdict, const FollowFacts &facts)
{
    if (verdict.typing != Fate::Stays)
        return false;
    switch (verdict.shown) {
    case Shown::Changed:
        return true;
    case Shown::Moved:
        return !((facts.own == OwnChange::Renamed || facts.own == OwnChange::Merged) &&
                 sameChapter(facts.shownThen.chapter, facts.ownSource));
    case Shown::Same:
    case Shown::NotStored:
    case Shown::Gone:
        break;
    }
    return facts.own == OwnChange::None;
}

// The shown question's place fields take its place as stored now; with onlyAsShown
// only those the student left as they were shown.
void placeFollows(const FollowFacts &facts, bool onlyAsShown, FollowPlan &plan)
{
    const std::pair<const char *, QString Place::*> fields[] = {
        {"txtChapter", &Place::chapter}, {"txtQNUM", &Place::qnum}, {"txtCall", &Place::call}};
    for (const auto &[field, part] : fields)
        if (!onlyAsShown || (facts.onScreen.*part).trimmed() == (facts.shownThen.*part).trimmed())
            plan.fields.push_back({QString::fromLatin1(field), facts.shownNow.*part});
}

} // namespace

QString deletedQuestionsNotice(const QString &number, const QString &chapter, int count)
{
    const QString name = QStringLiteral("Question ") + number + QStringLiteral(" of chapter ") + chapter;
    const int more = count - 1;
    if (more <= 0)
        return name + QStringLiteral(" was deleted by another program; it is left out of this set.");
    return name + QStringLiteral(" and ") + data::format0(more) +
           (more == 1 ? QStringLiteral(" more question were") : QStringLiteral(" more questions were")) +
           QStringLiteral(" deleted by another program; they are left out of this set.");
}

FollowPlan Visit::apply(const FollowVerdict &verdict, const FollowFacts &facts) const
{
    FollowPlan plan;
    if (verdict.chapter != FollowVerdict::Chapter::None)
        plan.visitChapter = verdict.visit;
    plan.typingChapter = verdict.typingChapterNow;
    if (!facts.setReadAgain)
        return plan;

    plan.notice = leftOutNotice(verdict, facts);
    plan.set = keepsVersions(verdict, facts) ? FollowPlan::Set::Kept : FollowPlan::Set::Replaced;
    plan.typing = verdict.typing;
    plan.chapterFieldOpens = verdict.chapterFieldOpens;
    const int left = facts.setSize - int(verdict.gone.size());
    if (left <= 0) {
        // Typing is never lost with the set: it stays as a new question.
        plan.endsVisit = true;
        plan.typing = facts.typing == Typing::None ? Fate::None : Fate::BecomesNew;
        return plan;
    }
    plan.row = std::clamp(verdict.at, 0, left - 1);

    if (verdict.typing != Fate::None) {
        // The typing stays on screen, on the question typed over where the set still
        // holds it. The fields of a stored question being edited show its place: they
        // follow the version the set takes. A new question's are its own.
        plan.standsOnTypedOver = verdict.typing == Fate::Stays;
        if (verdict.typing == Fate::Stays && facts.typing == Typing::StoredEdit &&
            plan.set == FollowPlan::Set::Replaced &&
            (verdict.shown == Shown::Same || verdict.shown == Shown::Moved)) {
            placeFollows(facts, true, plan);
            plan.shownFollows = true;
        }
        return plan;
    }
    switch (verdict.shown) {
    case Shown::NotStored:
        break;
    case Shown::Gone:
    case Shown::Changed:
        // The follower of a question that left, or the version of the shown one
        // stored now.
        plan.show = FollowPlan::Show::AsStored;
        break;
    case Shown::Same:
    case Shown::Moved:
        // Its place and answer markers anew, unless a new question begun holds the fields.
        if (!facts.newQuestionBegun) {
            placeFollows(facts, false, plan);
            for (qsizetype i = 0; i < qsizetype(std::size(kMarkerFields)); ++i)
                plan.fields.push_back(
                    {QString::fromUtf16(kMarkerFields[i].first), facts.markersNow.value(i)});
        }
        plan.shownFollows = true;
        break;
    }
    return plan;
}

} // namespace study
