/*
 * Holds the widget-free rules of chapter maintenance: the protected chapter names, the SQL that
 * finds a chapter's Chapters rows and questions, the checks a typed name must pass, the premises a
 * change is decided on, and the texts shown around each operation. Names are matched by
 * upper-casing both sides: the column with UPPER() in SQL, and the bound value with
 * data::upperAscii through matched(). A change first adds its premises with readChapterPremise,
 * readChapterRowPremise or readNoChapterPremise, then writes inside the caller's transaction, as
 * copyEveryQuestion does. premiseQuestionCount reads back the question count that a premise
 * recorded.
 */
#include "contents/chapter_rules.h"

#include "data/database.h"
#include "data/premise.h"
#include "data/record_set.h"
#include "data/references.h"
#include "data/statements.h"
#include "data/transaction.h"
#include "data/values.h"

namespace contents {

namespace {

// A carriage return, which the notices below put between their lines.
const QString CR(QChar(13));
// Column name used to read the stored chapter name back from selected rows.
const QString kChapter = QStringLiteral("Chapter");

// Stores reason in error when one was given and returns false, so a caller can refuse in one step
// with return failed(...).
bool failed(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

// The value a chapter name is matched by: upper-cased as UPPER() upper-cases the column.
QVariant matched(const QString &name)
{
    return data::upperAscii(name);
}

} // namespace

const QList<QString> &coreChapters()
{
    // Built once, on the first call, and returned by reference. isCoreChapter only compares these
    // names after upper-casing, so their letter case does not matter there.
    static const QList<QString> names{
        QStringLiteral("Quorvane Company Basics"),
        QStringLiteral("Quorvane Company Response, Placement, And Operations"),
        QStringLiteral("Building Construction"),
        QStringLiteral("Elevator Extrication"),
        QStringLiteral("Forcible Entry"),
        QStringLiteral("Ground Ladders"),
        QStringLiteral("Inside Operations"),
        QStringLiteral("Overhaul"),
        QStringLiteral("Salvage"),
        QStringLiteral("Search And Rescue"),
        QStringLiteral("Electrical Utilities"),
        QStringLiteral("Gas Utilities"),
        QStringLiteral("Water Utilities"),
        QStringLiteral("Ventilation Principles"),
        QStringLiteral("Pressurized Ventilation"),
        QStringLiteral("Ventilation Rules and  Equipment"),
        QStringLiteral("Roof Ventilation Techniques"),
    };
    return names;
}

bool isCoreChapter(const QString &name)
{
    const QString upper = data::upperAscii(name);
    // Linear pass that upper-cases each core name on every call and stops at the first equal one.
    for (const QString &core : coreChapters()) {
        if (data::upperAscii(core) == upper)
            return true;
    }
    return false;
}

data::Query chapterQuestions(const QString &chapter)
{
    return data::statements::chapterSet(chapter);
}

data::Query chapterRows(const QString &chapter)
{
    // Compares the column after upper-casing but without TRIM, so a row stored with surrounding
    // blanks is not found here; sameChapterRows trims both sides.
    return {QStringLiteral("SELECT * FROM Chapters WHERE UPPER(Chapter) =  ?"), {matched(chapter)}};
}

data::Query sameChapterRows(const QString &name)
{
    // Both sides are trimmed, TRIM on the column and trimmed() on the name, so "  salvage "
    // matches a row stored as "Salvage ".
    return {QStringLiteral("SELECT * FROM Chapters WHERE UPPER(TRIM(Chapter)) = ?"),
            {matched(name.trimmed())}};
}

QString chapterAsStored(data::Database &db, const QString &typed, QString *error)
{
    const data::RecordSet row = db.select(sameChapterRows(typed));
    // error is overwritten with db.lastError() after every select, so a caller must check it to
    // tell a refused read from a chapter the bank does not list; the empty result alone cannot.
    if (error)
        *error = db.lastError();
    // Only the first matching row counts, and its name is trimmed, so a row stored as " Salvage "
    // yields "Salvage".
    return row.hasCurrentRow() ? row.field(kChapter).trimmed() : QString();
}

QString chapterNameRefusal(data::Database &db, const QString &typed)
{
    const QString name = typed.trimmed();
    // The checks run in this order: blank after trimming, then "All", then an existing chapter. "
    // All " is therefore refused as All before the database is asked.
    if (name.isEmpty())
        return QString::fromLatin1(kTypeNewName);
    if (data::isAll(name))
        return QString::fromLatin1(kAllIsNoChapterName);
    const data::RecordSet same = db.select(sameChapterRows(name));
    // The notice names the chapter as the bank spells it, not as it was typed.
    if (same.hasCurrentRow())
        return existingChapterNotice(same.field(kChapter));
    return QString();
}

bool isListedChoice(data::Database &db, const QString &name)
{
    // "All" is accepted without a query; any other name needs a Chapters row matched as
    // chapterRows matches, untrimmed.
    return data::isAll(name) || db.select(chapterRows(name)).hasCurrentRow();
}

bool readChapterPremise(data::Database &db, const QString &chapter, const QString &notDone,
                        data::Premise *premise, QString *error)
{
    // The question IDs are only read after the chapter row premise succeeded, because && skips the
    // second read otherwise.
    return readChapterRowPremise(db, chapter, notDone, premise, error) &&
           premise->read(
               db,
               data::Query(QStringLiteral("SELECT ID FROM Questions WHERE UPPER(Chapter) = ? ORDER BY ID"),
                           {matched(chapter)}),
               [name = chapter.trimmed(), notDone](const data::Premise::Rows &before,
                                                   const data::Premise::Rows &now) {
                   // An equal count means the IDs themselves differ, so there are no numbers worth
                   // showing.
                   if (now.size() == before.size())
                       return QStringLiteral("Another program changed the questions of chapter ") + name +
                              QStringLiteral(" meanwhile; ") + notDone + QLatin1Char('.');
                   // Example: 5 IDs before and 6 now gives "Chapter Salvage now holds 6 questions
                   // (5 when you were asked): ...". Exactly one question now takes the singular.
                   return QStringLiteral("Chapter ") + name + QStringLiteral(" now holds ") +
                          QString::number(now.size()) +
                          (now.size() == 1 ? QStringLiteral(" question") : QStringLiteral(" questions")) +
                          QStringLiteral(" (") + QString::number(before.size()) +
                          QStringLiteral(" when you were asked): another program changed it meanwhile; ") +
                          notDone + QLatin1Char('.');
               },
               error);
}

bool readChapterRowPremise(data::Database &db, const QString &chapter, const QString &notDone,
                           data::Premise *premise, QString *error)
{
    // When several rows match the name, LIMIT 1 with ORDER BY ID picks the row with the lowest ID.
    const data::RecordSet row = db.select(
        data::Query(QStringLiteral("SELECT ID FROM Chapters WHERE UPPER(Chapter) = ? ORDER BY ID LIMIT 1"),
                    {matched(chapter)}));
    // This is checked before hasCurrentRow, so a refused read is not mistaken for a chapter
    // without a row.
    if (!db.lastError().isEmpty())
        return failed(db.lastError(), error);
    const QString name = chapter.trimmed();
    if (row.hasCurrentRow()) {
        // The row is followed by its ID from here on, so a rename by another program shows as a
        // changed name instead of a missing chapter.
        const qint64 id = row.field(0).toLongLong();
        if (!premise->read(
                db, data::Query(QStringLiteral("SELECT Chapter FROM Chapters WHERE ID = ?"), {id}),
                [name, notDone](const data::Premise::Rows &, const data::Premise::Rows &now) {
                    // No row now means the row was deleted; otherwise the row's first column, its
                    // Chapter value, is shown as the new name.
                    return (now.isEmpty() ? QStringLiteral("Another program deleted chapter ") + name
                                          : QStringLiteral("Another program renamed chapter ") + name +
                                                QStringLiteral(" to ") + now.first().value(0)) +
                           QStringLiteral(" meanwhile; ") + notDone + QLatin1Char('.');
                },
                error))
            return false;
    }
    if (!row.hasCurrentRow()) {
        // Questions filed under a name without a row: that the bank still lists none.
        return premise->read(
            db, chapterRows(chapter),
            [name, notDone](const data::Premise::Rows &, const data::Premise::Rows &) {
                return QStringLiteral("Another program made a chapter named ") + name +
                       QStringLiteral(" meanwhile; ") + notDone + QLatin1Char('.');
            },
            error);
    }
    return true;
}

bool readNoChapterPremise(data::Database &db, const QString &name, const QString &notDone,
                          data::Premise *premise, QString *error)
{
    const QString shown = name.trimmed();
    // The match is trimmed and ignores letter case, through sameChapterRows, so a " salvage" made
    // by another program breaks a premise on "Salvage". The notice shows the trimmed name.
    return premise->read(
        db, sameChapterRows(name),
        [shown, notDone](const data::Premise::Rows &, const data::Premise::Rows &) {
            return QStringLiteral("Another program made a chapter named ") + shown +
                   QStringLiteral(" meanwhile; ") + notDone + QLatin1Char('.');
        },
        error);
}

int premiseQuestionCount(const data::Premise &premise)
{
    // Reads the rows of the last part added. After readChapterPremise, that part is the
    // question-ID query, so its row count is the chapter's question count. A premise with no parts
    // gives 0.
    return premise.parts() > 0 ? int(premise.rowsOf(premise.parts() - 1).size()) : 0;
}

bool copyEveryQuestion(data::Transaction &change, const QString &source, const QString &destination,
                       QString *error)
{
    data::Database &db = change.db();
    // Every question is selected before the first copy. Copies appended to destination are
    // therefore never met by the loop, even when destination is source.
    data::RecordSet questions = db.select(chapterQuestions(source));
    // A refused select reports the database's reason before anything is written.
    if (!db.lastError().isEmpty())
        return failed(db.lastError(), error);
    // An empty source runs no iteration and returns true.
    for (questions.moveFirst(); !questions.atEnd(); questions.moveNext()) {
        // Returns false at the first failed copy, with copyQuestion's error. Copies already made
        // are not undone here.
        if (!data::references::copyQuestion(change, data::references::copiedTexts(questions), destination,
                                            nullptr, error))
            return false;
    }
    return true;
}

QString deleteQuestion(const QString &chapter)
{
    // Names are inserted exactly as passed; none of these texts trims or re-cases them.
    return QStringLiteral("Do you really want to delete chapter ") + chapter +
           QStringLiteral("? This process will remove not only the chapter, but all the questions associated "
                          "with this chapter.  This process cannot be undone.");
}

QString renameQuestion(const QString &source, const QString &destination)
{
    return QStringLiteral("Do you really want to rename chapter ") + source + QStringLiteral(" to ") +
           destination + QStringLiteral("? ");
}

QString existingChapterNotice(const QString &stored)
{
    return QStringLiteral("You have a chapter named  ") + stored +
           QStringLiteral(" If you would like to merge these chapters, please click on the Merge Button.");
}

QString createQuestion(const QString &destination)
{
    // CR splits the notice into the statement and the question.
    return QStringLiteral("You have no chapter named ") + destination + QLatin1Char('.') + CR +
           QStringLiteral("Would you like me to create it for you?");
}

QString mergeQuestion(const QString &source, const QString &destination)
{
    return QStringLiteral("Do you really want to merge chapter ") + source + QStringLiteral(" with ") +
           destination + QStringLiteral("? ");
}

QString copyQuestion(const QString &source, const QString &destination)
{
    return QStringLiteral("Are you sure you want to copy the questions from ") + source +
           QStringLiteral(" to ") + destination + QLatin1Char('?');
}

QString copiedNotice(const QString &source, const QString &destination)
{
    // A heading line, then CR, then the sentence naming both chapters.
    return QStringLiteral("Mission Accomplished") + CR +
           QStringLiteral("All questions have been copied from ") + source + QStringLiteral(" to ") +
           destination + QLatin1Char('.');
}

QString mergedNotice(const QString &source, const QString &destination)
{
    return QStringLiteral("All ") + source + QStringLiteral(" questions have been merged with ") +
           destination + QStringLiteral(" questions.");
}

QString mergedIntoNewNotice(const QString &source, const QString &destination)
{
    // Joins the creation line and the merge line with CR, for example " Chapter B has been
    // created." then CR then "All A questions have been merged with B questions.".
    return createdNotice(destination) + CR + mergedNotice(source, destination);
}

QString copiedIntoNewNotice(const QString &source, const QString &destination)
{
    // Builds the copy line here instead of calling copiedNotice, so it has no heading line.
    return createdNotice(destination) + CR + QStringLiteral("All ") + source +
           QStringLiteral(" questions have been copied to ") + destination;
}

QString createdNotice(const QString &destination)
{
    return QStringLiteral(" Chapter ") + destination + QStringLiteral(" has been created.");
}

QString nothingToMergeNotice(const QString &source)
{
    return QStringLiteral("Chapter ") + source +
           QStringLiteral(
               " has no questions, so there was nothing to merge.  It stays on the list as it is.");
}

QString nothingToCopyNotice(const QString &source)
{
    return QStringLiteral("Chapter ") + source +
           QStringLiteral(" has no questions, so there was nothing to copy.");
}

} // namespace contents
