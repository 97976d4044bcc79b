#include "data/change_log.h"
#include "data/database.h"
#include "data/record_set.h"
#include "data/settings_row.h"
#include "data/statements.h"
#include "data/values.h"
#include "study/follow_read.h"
#include "study/visit.h"

namespace study {

namespace {

// The long texts of a question. The set shows one question at a time, so it reads
// them for the question shown instead of holding those of every question; printouts
// and saved sessions read those of every row they walk before they begin.
const QStringList kReadWhenShown = {
    QStringLiteral("Question"), QStringLiteral("A"),     QStringLiteral("B"),
    QStringLiteral("C"),        QStringLiteral("D"),     QStringLiteral("Memo"),
    QStringLiteral("Picture"),  QStringLiteral("Video"), QStringLiteral("Photo"),
    QStringLiteral("D_Strip1"), QStringLiteral("picbox")};

// What a question is, whatever its chapter and numbers: a row with other chapter or
// call number and this same text and key is the question renamed or renumbered. The
// options are left out: each text hashed costs Load All its read of the column.
const QStringList kOwnText = {QStringLiteral("Question"), QStringLiteral("Answer")};

// The chapter was listed by the table of contents, but the bank has neither its row
// nor a question filed under it now. A refused read is no proof that it is gone.
bool chapterGone(data::Database &db, const QString &name)
{
    const QString chapter = name.trimmed();
    if (chapter.isEmpty() || data::isAll(chapter))
        return false;
    const data::RowCount listed = db.count(data::statements::chapterNamed(chapter));
    if (!db.lastError().isEmpty() || listed.recordCount() > 0)
        return false;
    const data::RowCount carried = db.count(data::statements::chapterSet(chapter));
    return db.lastError().isEmpty() && carried.recordCount() == 0;
}

} // namespace

void readQuestionsAsShown(data::Database &db)
{
    db.readOnDemand(QStringLiteral("Questions"), kReadWhenShown,
                    {QStringLiteral("Chapter"), QStringLiteral("Call")}, kOwnText);
}

QString emptyChapterQuestion(const QString &chapter)
{
    return QStringLiteral("There are no questions in Chapter ") + chapter +
           QStringLiteral(", would you like to add some?");
}

Opening Visit::open(data::Database &db, const QString &choice)
{
    Opening out;
    // Unopened until the marks are cleared and the set is read.
    m_unopened = true;
    readQuestionsAsShown(db);
    // Where the log stands before any question is read: what changes later is named after it.
    m_set.setChangeMark(data::readChangeMark(db));
    // A visit starts with every position uncounted, marks left by a visit that never
    // reached "Exit" (NULL ones too) cleared as a new set clears them. Marks that could
    // not be read or cleared leave the visit unopened, as a bank that cannot be opened.
    switch (clearCountedMarks(db, &out.reason)) {
    case MarksCleared::ReadRefused:
        out.result = Opening::Result::MarksRefused;
        out.unread = QStringLiteral("The counted marks");
        return out;
    case MarksCleared::WriteRefused:
        out.result = Opening::Result::MarksRefused;
        out.unstored = QStringLiteral("The clearing of the counted marks");
        return out;
    case MarksCleared::Cleared:
        break;
    }
    // The mark of the position the set stands on, the first.
    if (const QString refused = m_set.readMark(db, 1); !refused.isEmpty()) {
        out.result = Opening::Result::MarksRefused;
        out.unread = QStringLiteral("The counted marks");
        out.reason = refused;
        return out;
    }

    // The chapter box lists what the bank holds now (none when it refuses: the visit's
    // chapter is still the one chosen).
    data::RecordSet chapters = db.select(data::statements::chapters());
    for (; !chapters.atEnd(); chapters.moveNext())
        out.chapters.append(chapters.field(QStringLiteral("Chapter")));
    m_scope.choose(choice, std::nullopt);
    // "All" and no name need no row.
    if (!m_scope.chapterRowKnown())
        m_scope.takeRow(chapterRowNamed(db, choice));

    const QString refused = m_set.replace(db, data::statements::chapterOrAll(m_scope.chapter()));
    countBank(db);
    // Nothing counted yet, no score before an answer.
    m_answers.startCounting();

    // The answer mode is the stored one; a bank that lost its settings row is studied
    // with a new bank's settings.
    const data::RecordSet settings = data::selectSettings(db);
    if (!db.lastError().isEmpty())
        out.settingsReason = db.lastError();
    else if (!settings.hasCurrentRow())
        out.settingsReason = QString::fromLatin1(data::kNoSettingsRow) +
                             QStringLiteral("  Meanwhile the settings of a new bank are used.");
    m_answers.takeStoredMode(data::settingOf(settings, QStringLiteral("state")));

    // A chapter the bank refused to read is not an empty one: nothing is studied.
    if (!refused.isEmpty()) {
        out.result = Opening::Result::Unread;
        out.unread = QStringLiteral("The questions");
        out.reason = refused;
        return out;
    }
    m_unopened = false;
    if (m_set.rows().recordCount() > 0) {
        out.result = Opening::Result::Begun;
        return out;
    }
    // No visit begins on a chapter another program deleted since it was listed:
    // questions added there would belong to no chapter.
    if (chapterGone(db, m_scope.chapter())) {
        out.result = Opening::Result::ChapterGone;
        out.notice = QStringLiteral("Chapter ") + m_scope.chapter() +
                     QStringLiteral(" is not in the bank any more, so it cannot be opened.");
        return out;
    }
    out.result = Opening::Result::Empty;
    out.question = emptyChapterQuestion(m_scope.chapter());
    return out;
}

MarksCleared Visit::clearCountedMarks(data::Database &db, QString *error)
{
    const MarksCleared cleared = m_set.clearMarks(db, error);
    if (cleared == MarksCleared::Cleared)
        m_answers.counted().clear();
    return cleared;
}

void Visit::countBank(data::Database &db)
{
    // The version first: a commit between it and the count only makes a later count again.
    const qint64 at = db.dataVersion();
    const data::RowCount whole = db.count(data::statements::wholeBank());
    if (db.lastError().isEmpty())
        m_scope.countBank(whole.recordCount(), at);
}

} // namespace study
