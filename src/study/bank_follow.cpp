#include "study/bank_follow.h"

#include "data/database.h"
#include "data/values.h"
#include "study/follow_read.h"
#include "study/visit.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

// The visit knows its questions by ID alone and its chapter by its Chapters row. Their
// chapter and numbers, the chapter the visit re-reads by and what Exit stores are the
// bank's, read again whenever another connection committed since the set was read or
// this program's table of contents changed a chapter; what the rows read again mean is
// study::followVerdict's, what the window then does Visit::apply's.

namespace study {

namespace {

bool isTable(const data::RecordSet &set, const char *table)
{
    return set.table().compare(QLatin1String(table), Qt::CaseInsensitive) == 0;
}

void standOn(data::RecordSet &set, int row)
{
    set.moveFirst();
    for (int i = 0; i < row && !set.atEnd(); ++i)
        set.moveNext();
}

} // namespace

FollowOutcome Visit::followBank(data::Database &db, const FollowAsked &asked)
{
    FollowOutcome out;
    // A choice whose chapter row the bank would not give then.
    if (!m_scope.chapterRowKnown())
        m_scope.takeRow(chapterRowNamed(db, m_scope.chapter()));

    // The set read again by ID, in its own order; only the questions the bank's change
    // log names when it can say which.
    SetReadAgain read;
    if (!readSetAgain(db, *this, &read)) {
        out.road = FollowOutcome::Road::Refused;
        out.refusal = db.lastError();
        out.tellRefusal = asked.own != OwnChange::None;
        return out;
    }
    // Nothing added or deleted: the bank's count stands (once it was taken).
    const bool countBank = read.changes.answer != data::ChangesSince::Answer::Answered ||
                           read.changes.addedOrDeleted || !m_scope.bankCount();
    if (read.byId && isTable(read.old, "Clone") && sessionDeleted(db)) {
        out = studyOnFromBank(db, read.old);
        if (out.road == FollowOutcome::Road::Refused)
            out.tellRefusal = asked.own != OwnChange::None;
        else
            out.countBank = countBank;
        return out;
    }
    out.countBank = countBank;

    const FollowInput in = followInput(db, *this, read, asked);
    const FollowVerdict verdict = followVerdict(in);
    out.plan = apply(verdict, followFacts(*this, read, in, verdict, asked));
    out.chapters = in.chapters;
    if (out.plan.visitChapter)
        m_scope.follow(*out.plan.visitChapter);

    if (m_set.follow(out.plan, verdict, std::move(read.fresh), read.changes.now)) {
        // Rows left the set: the counted marks of the later positions move up with them,
        // the counted questions no longer in the set forgotten.
        out.marksWritten = true;
        out.marksStored = m_set.markCounted(db, m_answers.counted(), true, &out.marksError);
    }
    if (out.plan.set == FollowPlan::Set::Unread || out.plan.endsVisit)
        return out;
    m_set.standAfterFollow(out.plan, m_shown.id());
    // The shown version is the set's row stood on: Update compares with it. A question
    // shown as stored now becomes the version shown when the window shows it.
    if (out.plan.show == FollowPlan::Show::Place && out.plan.shownFollows)
        m_shown.followed(m_set.rows());
    // The place fields the plan rewrites show their numbers from now on (a question
    // shown as stored shows its own).
    if (out.plan.show != FollowPlan::Show::AsStored) {
        ShownQuestion::Numbers numbers = m_shown.numbers();
        for (const FieldText &field : out.plan.fields) {
            if (field.field == QLatin1String("txtQNUM"))
                numbers.qnum = field.text;
            else if (field.field == QLatin1String("txtCall"))
                numbers.call = field.text;
        }
        m_shown.showNumbers(numbers);
    }
    return out;
}

bool Visit::sessionDeleted(data::Database &db) const
{
    data::RecordSet first = m_set.rows();
    first.moveFirst();
    const data::RowCount left = db.count({QStringLiteral("SELECT ID FROM Clone WHERE UPPER(Bookmark) = ?"),
                                          {data::upperAscii(first.field(QStringLiteral("Bookmark")))}});
    // A refused count is no deletion: the next look asks again.
    return db.lastError().isEmpty() && left.recordCount() == 0;
}

FollowOutcome Visit::studyOnFromBank(data::Database &db, const data::RecordSet &session)
{
    FollowOutcome out;
    out.road = FollowOutcome::Road::SessionDeleted;
    // Each saved row copies the question of its bank number (Call, which neither a
    // rename nor a merge changes); rows whose question the bank no longer holds drop out.
    QJsonArray calls;
    QStringList savedCalls;
    std::vector<qint64> savedIds;
    data::RecordSet walk = session;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext()) {
        savedCalls.append(walk.field(QStringLiteral("Call")).trimmed());
        calls.append(savedCalls.last());
        savedIds.push_back(walk.field(QStringLiteral("ID")).toLongLong());
    }
    walk.moveFirst();
    const QString bookmark = walk.field(QStringLiteral("Bookmark"));
    data::RecordSet bank = db.select(
        QStringLiteral(
            "SELECT Questions.* FROM json_each(?) AS InSet JOIN Questions ON Questions.ID = "
            "(SELECT min(q.ID) FROM Questions q WHERE TRIM(q.Call) = InSet.value) ORDER BY InSet.key"),
        {QString::fromUtf8(QJsonDocument(calls).toJson(QJsonDocument::Compact))});
    // A refused read leaves the set until the next look.
    if (!db.lastError().isEmpty()) {
        out.road = FollowOutcome::Road::Refused;
        out.refusal = db.lastError();
        return out;
    }

    // What this visit counted stays counted, now by the bank's rows; the question on
    // screen (or the one after it) stays the place.
    const int standing = session.position();
    CountedQuestions counted;
    int row = -1;
    int follower = 0;
    {
        // The rows come in the session's order, one for each saved row whose question is found.
        data::RecordSet now = bank;
        now.moveFirst();
        for (int saved = 0, k = 0; saved < int(savedCalls.size()) && !now.atEnd(); ++saved) {
            if (now.field(QStringLiteral("Call")).trimmed() != savedCalls[saved])
                continue;
            if (m_answers.counted().contains(session.table(), savedIds[size_t(saved)]))
                counted.add(QStringLiteral("Questions"), now.field(QStringLiteral("ID")).toLongLong());
            if (saved < standing)
                ++follower;
            if (saved == standing)
                row = k;
            now.moveNext();
            ++k;
        }
    }
    FollowPlan &plan = out.plan;
    plan.set = FollowPlan::Set::Replaced;
    plan.notice = QStringLiteral("Saved Session ") + bookmark +
                  QStringLiteral(" was deleted by another program; its questions are studied on as the "
                                 "question bank holds them.");
    m_set.take(std::move(bank));
    m_answers.counted() = counted;
    using Fate = FollowVerdict::TypingFate;
    if (m_set.rows().recordCount() == 0) {
        // Typing is never lost with the set: it stays as a new question.
        plan.endsVisit = true;
        plan.typing = m_shown.setMayNotMove() ? Fate::BecomesNew : Fate::None;
        return out;
    }
    if (row < 0)
        row = std::min(follower, m_set.rows().recordCount() - 1);
    plan.row = row;
    if (m_shown.setMayNotMove() || m_shown.newQuestionPending()) {
        // The saved row the typing edits is gone: the typing stays, as a new question.
        standOn(m_set.rows(), row);
        out.marksWritten = true;
        out.marksStored = m_set.markCounted(db, m_answers.counted(), false, &out.marksError);
        plan.typing = m_shown.storedEditPending() ? Fate::BecomesNew : Fate::None;
        return out;
    }
    // An answer chosen for the saved copy is not judged for the bank's question
    // (the window's look records what it replaced).
    plan.show = FollowPlan::Show::AsStored;
    return out;
}

} // namespace study
