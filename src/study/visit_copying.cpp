#include "contents/chapter_rules.h"
#include "contents/choice_follow.h"
#include "data/database.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "study/visit.h"

// Copy to Chapter. The panel's list is the bank's chapters, each its Chapters row,
// read again before a choice or a copy is made on it once another connection
// committed since: the row clicked is its chapter as the bank holds it now. The copy
// goes under a chapter of the bank as the bank spells it, after its last question and
// after the bank's highest call number (both given inside the change), under the
// premise of the chapter's row as read when the student pressed Add.

namespace study {

namespace {

const char *const kNoQuestionShown = "The question was not copied: no stored question is shown.";

// The chapters into out's list (the row chosen kept on its Chapters row when keepChoice);
// false, with what was not read and why, when the bank refused them.
bool readList(data::Database &db, CopyTarget &target, bool keepChoice, int chosen, CopyList *out)
{
    const data::RecordSet chapters = db.select(data::statements::chapters());
    if (const QString error = db.lastError(); !error.isEmpty()) {
        out->unread = QStringLiteral("The chapter list");
        out->reason = error;
        return false;
    }
    out->chosen = target.list(contents::listedChapters(chapters), chapters.readAtVersion(), keepChoice,
                              target.listedName(chosen));
    out->read = true;
    return true;
}

// The questions of the target chapter now; none when the bank refused the count.
std::optional<qint64> countChapter(data::Database &db, const QString &chapter)
{
    const data::RowCount questions = db.count(data::statements::chapterSet(chapter.trimmed()));
    if (!db.lastError().isEmpty())
        return std::nullopt;
    return questions.recordCount();
}

} // namespace

CopyList Visit::listCopyChapters(data::Database &db, const QString &typed)
{
    CopyList out;
    // The target is what the student typed until the list names it otherwise. Each
    // toggle shows the chapters as they are now, none chosen; a list the bank refused
    // is never shown as a bank without chapters: its rows stay.
    m_copyTarget.type(typed);
    readList(db, m_copyTarget, false, -1, &out);
    return out;
}

CopyList Visit::followCopyList(data::Database &db, int chosen)
{
    CopyList out;
    // Unknown while another program holds the bank: the operation's own read meets it.
    if (!m_copyTarget.stale(db.dataVersion())) {
        out.chosen = chosen;
        return out;
    }
    readList(db, m_copyTarget, true, chosen, &out);
    return out;
}

CopyChoice Visit::chooseCopyChapter(data::Database &db, const QString &typed, int row)
{
    CopyChoice out;
    m_copyTarget.type(typed);
    out.list = followCopyList(db, row);
    if (out.list.refused() || out.list.chosen < 0)
        return out;
    m_copyTarget.pick(m_copyTarget.listedName(out.list.chosen));
    const std::optional<qint64> count = countChapter(db, m_copyTarget.target());
    m_copyTarget.countChapter(count);
    if (!count) {
        out.unread = QStringLiteral("The chapter ") + m_copyTarget.target().trimmed();
        out.reason = db.lastError();
    }
    out.chosen = true;
    return out;
}

CopyOutcome Visit::copyTo(data::Database &db, const CopyTexts &texts)
{
    using Result = CopyOutcome::Result;
    CopyOutcome out;
    // The half-typed new question is no stored question to copy.
    out.refusal = m_shown.refusal(Road::Write, QStringLiteral("The question was not copied"));
    if (!out.refusal.isEmpty())
        return out;
    m_copyTarget.type(texts.target);
    // The chapter chosen is its row as the bank holds it now.
    out.list = followCopyList(db, texts.chosen);
    if (out.list.refused()) {
        out.result = Result::Unread;
        return out;
    }
    if (out.refusal = m_copyTarget.refusal(); !out.refusal.isEmpty()) {
        out.result = Result::NoTarget;
        return out;
    }
    if (!standsOnShown()) {
        out.result = Result::NoQuestion;
        out.refusal = QString::fromLatin1(kNoQuestionShown);
        return out;
    }
    // The copy must be answerable, and Update stores the shown question after it.
    if (texts.fieldsValid && !texts.fieldsValid()) {
        out.result = Result::Invalid;
        return out;
    }
    // Only under a chapter of the bank, as Save files a new question: a name typed that
    // no chapter bears would file a question the table of contents never lists. The
    // copy bears the name as the bank writes it.
    QString unread;
    const QString chapter = contents::chapterAsStored(db, m_copyTarget.target().trimmed(), &unread);
    if (!unread.isEmpty()) {
        out.result = Result::Unread;
        out.unread = QStringLiteral("The chapters");
        out.reason = unread;
        return out;
    }
    if (chapter.isEmpty()) {
        out.result = Result::NoChapter;
        out.refusal = m_copyTarget.noChapterNotice();
        return out;
    }
    // Filed under the chapter row found now; its numbers are given inside the change.
    data::Premise premise;
    const bool premiseRead =
        contents::readChapterRowPremise(db, chapter, CopyTarget::notDone(), &premise, &out.error);
    m_copyTarget.fileUnder(chapter, premise);
    data::references::Copied copied;
    const bool copiedIn = premiseRead && data::inOneTransaction(
                                             db, m_copyTarget.premise(),
                                             [&](data::Transaction &change, QString *why) {
                                                 return data::references::copyQuestion(change, texts.columns,
                                                                                       chapter, &copied, why);
                                             },
                                             &out.error);
    if (!copiedIn && m_copyTarget.premise().broken()) {
        out.result = Result::Changed;
        out.list = followCopyList(db, texts.chosen);
        return out;
    }
    if (!copiedIn) {
        out.result = Result::NotStored;
        out.notStored = m_copyTarget.notStored();
        return out;
    }
    // The panel names and counts the chapter the copy went into, as the bank spells it,
    // and the bank as it is now; a count the bank refused leaves its figure as it was.
    m_copyTarget.copied(copied.number, copied.call);
    out.result = Result::Copied;
    out.number = copied.number;
    out.call = copied.call;
    countBank(db);
    if (const std::optional<qint64> count = countChapter(db, m_copyTarget.target()))
        m_copyTarget.countChapter(count);
    return out;
}

} // namespace study
