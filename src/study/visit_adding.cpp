#include "contents/chapter_rules.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"
#include "study/follow_read.h"
#include "study/scoring.h"
#include "study/visit.h"

#include <QPair>

#include <algorithm>

// New and Save of a question. The numbers New shows are only proposed: another
// program may add a question before Save (or while it waits for the bank), so Save
// gives the numbers again inside the change that stores the question, under the
// premise of the chapter's row it files the question under.

namespace study {

namespace {

QString noChapter()
{
    return QStringLiteral("The question was not saved: it has no chapter.  Please choose a chapter in the "
                          "table of contents and add the question there.");
}

QString noSuchChapter(const QString &chapter)
{
    return QStringLiteral("The question was not saved: there is no chapter ") + chapter +
           QStringLiteral(".  Please choose a chapter in the table of contents and add the question there.");
}

// The row of a new question: the texts as typed (trimmed), its chapter as the bank
// spells it, the numbers given, and unanswered.
QList<QPair<QString, QString>> newRow(const TypedQuestion &typed, const QString &chapter,
                                      const NewNumbers &numbers)
{
    return {
        {QStringLiteral("Question"), typed.question.trimmed()},
        {QStringLiteral("Answer"), typed.answer.trimmed()},
        {QStringLiteral("QNUM"), numbers.number},
        {QStringLiteral("Call"), numbers.call},
        {QStringLiteral("A"), typed.a.trimmed()},
        {QStringLiteral("B"), typed.b.trimmed()},
        {QStringLiteral("C"), typed.c.trimmed()},
        {QStringLiteral("D"), typed.d.trimmed()},
        {QStringLiteral("Chapter"), chapter},
        {QStringLiteral("Memo"), typed.notes.trimmed()},
        {QStringLiteral("FF"), typed.level.trimmed()},
        {QStringLiteral("Remember"), QStringLiteral("R")},
    };
}

} // namespace

NewNumbers Visit::numberNew(data::Database &db, const QString &chapter) const
{
    NewNumbers out;
    const data::RecordSet highest = db.select(data::statements::highestQuestionNumber(chapter.trimmed()));
    if (!db.lastError().isEmpty()) {
        out.unread = QStringLiteral("The chapter's question numbers");
        out.reason = db.lastError();
        return out;
    }
    const data::RecordSet lastCall = db.select(data::statements::highestCall());
    if (!db.lastError().isEmpty()) {
        out.unread = QStringLiteral("The bank's call numbers");
        out.reason = db.lastError();
        return out;
    }
    out.number = data::format0(plusOne(counterValue(highest.field(QStringLiteral("Highest")))));
    out.call = data::format0(plusOne(counterValue(lastCall.field(QStringLiteral("Highest")))));
    return out;
}

NewBegun Visit::beginNew(data::Database &db)
{
    NewBegun out;
    // The new question goes into the chapter of the question shown; with none shown
    // (a chapter without questions), into the visit's.
    out.chapter = m_shown.id().isEmpty() ? m_scope.chapter() : m_shown.chapter();
    out.numbers = numberNew(db, out.chapter);
    if (!out.begun()) {
        out.look = m_shown.look();
        return out;
    }
    out.look = m_shown.newQuestion();
    m_shown.showNumbers({out.numbers.number, out.numbers.call});
    out.notes = m_scope.keptNotes();
    // "Total Count" shows the whole bank as last counted (none counted yet: 0).
    m_scope.countBank(m_scope.bankCount().value_or(0));
    return out;
}

NewSaved Visit::saveNew(data::Database &db, const TypedQuestion &typed)
{
    using Result = NewSaved::Result;
    NewSaved out;
    // Save inserts the new question typed and nothing else: without one the fields
    // show a stored question, which would be stored twice.
    if (!m_shown.newQuestionPending()) {
        out.look = m_shown.look();
        return out;
    }
    // Refused under its chapter, the question stays new with everything typed, and
    // the way back stays open: no Save can store it here.
    const auto refused = [&](Result result, const QString &notice) {
        out.result = result;
        out.notice = notice;
        out.look = m_shown.saveRefused();
        return out;
    };
    // "All" stands for the whole bank and is never a chapter: a question stored there
    // could never be loaded as a chapter.
    const QString chapter = typed.chapter.trimmed();
    if (chapter.isEmpty() || data::isAll(chapter))
        return refused(Result::NoChapter, noChapter());
    // Only under a chapter of the bank: one typed into the field, or deleted by another
    // program since, could never be chosen in the table of contents. It is filed as the
    // bank spells the chapter, however it was typed.
    QString unread;
    const QString listed = contents::chapterAsStored(db, chapter, &unread);
    if (!unread.isEmpty()) {
        out.result = Result::ChaptersUnread;
        out.unread = QStringLiteral("The chapters");
        out.reason = unread;
        out.look = m_shown.look();
        return out;
    }
    if (listed.isEmpty())
        return refused(Result::NoSuchChapter, noSuchChapter(chapter));

    // Filed under the chapter's row found above, and numbered inside the change that
    // stores it: another program may have added a question since New (or be adding
    // one now), and numbers stay unique.
    data::Premise premise;
    QString error;
    NewNumbers numbers;
    qint64 id = 0;
    const bool saved =
        contents::readChapterRowPremise(db, listed, QStringLiteral("the question was not saved"), &premise,
                                        &error) &&
        data::inOneTransaction(
            db, premise,
            [&](data::Transaction &change, QString *why) {
                numbers = numberNew(db, listed);
                if (!numbers.read()) {
                    *why = numbers.reason;
                    return false;
                }
                if (!change.insert(QStringLiteral("Questions"), newRow(typed, listed, numbers))) {
                    *why = db.lastError();
                    return false;
                }
                id = db.lastInsertId();
                return true;
            },
            &error);
    if (!saved && premise.broken())
        return refused(Result::Changed, error);
    if (!saved) {
        // Nothing stored: the question stays new, nothing typed is lost.
        out.result = Result::NotStored;
        out.reason = error;
        out.look = m_shown.look();
        return out;
    }
    out.result = Result::Saved;
    out.chapter = listed;
    out.number = numbers.number;
    out.call = numbers.call;
    m_scope.keepNotes(typed.notes);
    out.look = m_shown.saved();

    // A visit whose chapter is gone goes on in the chapter the question was saved in.
    if (m_scope.chapter().trimmed().isEmpty()) {
        m_scope.choose(listed, chapterRowNamed(db, listed));
        out.chapterChosen = true;
    }
    // While the whole bank is studied it is read again whole: no chapter is named
    // "All". A read the bank refused leaves the set as it was; the question is stored.
    if (const QString refusal = m_set.replace(db, data::statements::chapterOrAll(m_scope.chapter()));
        !refusal.isEmpty()) {
        out.setUnread = true;
        out.unread = QStringLiteral("The questions");
        out.reason = refusal;
    }
    // The new question is the set's last; its own place when the set orders otherwise.
    // Not read again, the set stands on its last question (a stored one, which the
    // fields show in place of what was typed).
    out.row = m_set.rows().recordCount() - 1;
    if (!out.setUnread) {
        const std::vector<qint64> ids = m_set.ids();
        if (const auto found = std::find(ids.begin(), ids.end(), id); found != ids.end())
            out.row = int(found - ids.begin());
    }
    if (out.row >= 0)
        m_set.rows().moveTo(out.row);
    return out;
}

} // namespace study
