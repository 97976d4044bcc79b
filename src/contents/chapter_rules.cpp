#include "contents/chapter_rules.h"

#include "data/database.h"
#include "data/record_set.h"
#include "data/statements.h"
#include "data/values.h"

namespace contents {

namespace {

const QString CR(QChar(13));
const QString kChapter = QStringLiteral("Chapter");

bool failed(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

bool fileCurrentRow(data::RecordSet &set, const QString &chapter, const QString &number, QString *error)
{
    if (!set.edit() || !set.setField(kChapter, chapter) ||
        (!number.isNull() && !set.setField(QStringLiteral("QNUM"), number)) || !set.update())
        return failed(set.lastError(), error);
    return true;
}

// The value a chapter name is matched by: upper-cased as UPPER() upper-cases the column.
QVariant matched(const QString &name)
{
    return data::upperAscii(name);
}

} // namespace

const QList<QString> &coreChapters()
{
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
    return {QStringLiteral("SELECT * FROM Chapters WHERE UPPER(Chapter) =  ?"), {matched(chapter)}};
}

data::Query sameChapterRows(const QString &name)
{
    return {QStringLiteral("SELECT * FROM Chapters WHERE UPPER(TRIM(Chapter)) = ?"),
            {matched(name.trimmed())}};
}

QString chapterAsStored(data::Database &db, const QString &typed, QString *error)
{
    const data::RecordSet row = db.select(sameChapterRows(typed));
    if (error)
        *error = db.lastError();
    return row.hasCurrentRow() ? row.field(kChapter).trimmed() : QString();
}

QString chapterNameRefusal(data::Database &db, const QString &typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return QString::fromLatin1(kTypeNewName);
    if (data::isAll(name))
        return QString::fromLatin1(kAllIsNoChapterName);
    const data::RecordSet same = db.select(sameChapterRows(name));
    if (same.hasCurrentRow())
        return existingChapterNotice(same.field(kChapter));
    return QString();
}

int lastNumber(data::Database &db, const QString &chapter)
{
    const data::RecordSet last =
        db.select(QStringLiteral("SELECT MAX(CAST(QNUM AS INTEGER)) AS Last FROM Questions WHERE "
                                 "UPPER(Chapter) = ?"),
                  {matched(chapter)});
    return qMax(0, last.field(QStringLiteral("Last")).toInt());
}

int lastCall(data::Database &db)
{
    const data::RecordSet last = db.select(data::statements::highestCall());
    return qMax(0, last.field(QStringLiteral("Highest")).toInt());
}

bool isListedChoice(data::Database &db, const QString &name)
{
    return data::isAll(name) || db.select(chapterRows(name)).hasCurrentRow();
}

QList<QPair<QString, QString>> copiedQuestion(const data::RecordSet &questions, const QString &chapter,
                                              const QString &number, const QString &call)
{
    QList<QPair<QString, QString>> row;
    for (const char *column : {"Question", "Answer", "A", "B", "C", "D", "Memo"}) {
        const QString name = QString::fromLatin1(column);
        row.append({name, questions.field(name)});
    }
    // The answered marker travels; a source without one (filed by another
    // program) gives a copy that counts as unanswered, as a new question does.
    const QString remember = questions.field(QStringLiteral("Remember"));
    const QString marker = data::upperAscii(remember.trimmed());
    row.append({QStringLiteral("Remember"), marker == QLatin1String("X") || marker == QLatin1String("R")
                                                ? remember
                                                : QStringLiteral("R")});
    row.append({QStringLiteral("Call"), call});
    row.append({QStringLiteral("QNUM"), number});
    row.append({kChapter, chapter});
    return row;
}

bool deleteEveryRow(data::RecordSet &set, QString *error)
{
    // A deleted row leaves the set on no row; the next move reaches its follower.
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        if (!set.deleteRecord())
            return failed(set.lastError(), error);
    }
    return true;
}

bool deleteFirstRow(data::RecordSet &set, QString *error)
{
    set.moveFirst();
    if (set.atEnd())
        return true;
    return set.deleteRecord() || failed(set.lastError(), error);
}

bool renameEveryRow(data::RecordSet &set, const QString &chapter, QString *error)
{
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        if (!fileCurrentRow(set, chapter, QString(), error))
            return false;
    }
    return true;
}

bool renameFirstRow(data::RecordSet &set, const QString &chapter, QString *error)
{
    set.moveFirst();
    if (set.atEnd())
        return true;
    return fileCurrentRow(set, chapter, QString(), error);
}

bool moveEveryQuestion(data::RecordSet &set, const QString &chapter, int first, QString *error)
{
    int number = first;
    for (set.moveFirst(); !set.atEnd(); set.moveNext()) {
        if (!fileCurrentRow(set, chapter, QString::number(number++), error))
            return false;
    }
    return true;
}

bool copyEveryQuestion(data::Database &db, data::RecordSet &questions, const QString &chapter, int first,
                       int firstCall, QString *error)
{
    int number = first;
    int call = firstCall;
    for (questions.moveFirst(); !questions.atEnd(); questions.moveNext()) {
        if (!db.insert(
                QStringLiteral("Questions"),
                copiedQuestion(questions, chapter, QString::number(number++), QString::number(call++))))
            return failed(db.lastError(), error);
    }
    return true;
}

bool renameLastTestChapter(data::Database &db, const QString &source, const QString &chapter, QString *error)
{
    const data::Query sql(QStringLiteral("UPDATE Settings1 SET Chapter = ? WHERE UPPER(Chapter) = ?"),
                          {chapter, matched(source)});
    return db.execute(sql) || failed(db.lastError(), error);
}

QString lastTestQuestion(data::Database &db, const QString &chapter)
{
    const data::RecordSet settings = db.select(QStringLiteral("SELECT Chapter, Total FROM Settings1"));
    if (!settings.hasCurrentRow() || data::isAll(chapter) ||
        data::upperAscii(settings.field(kChapter)) != data::upperAscii(chapter))
        return QString();
    // As Resume Test finds it: the first question of that number in table order, else the first.
    const QString questions = QStringLiteral("SELECT ID FROM Questions WHERE UPPER(Chapter) = ?");
    const QString total = settings.field(QStringLiteral("Total")).trimmed();
    if (!total.isEmpty()) {
        const data::RecordSet numbered = db.select(
            questions + QStringLiteral(" AND TRIM(QNUM) = ? ORDER BY ID LIMIT 1"), {matched(chapter), total});
        if (numbered.hasCurrentRow())
            return numbered.field(QStringLiteral("ID"));
    }
    return db.select(questions + QStringLiteral(" ORDER BY ID LIMIT 1"), {matched(chapter)})
        .field(QStringLiteral("ID"));
}

bool moveLastTest(data::Database &db, const QString &source, const QString &destination, const QString &id,
                  QString *error)
{
    data::Query sql(QStringLiteral("UPDATE Settings1 SET Chapter = ?"), {destination});
    if (!id.isEmpty()) {
        sql.text += QStringLiteral(", Total = (SELECT QNUM FROM Questions WHERE ID = ?)");
        sql.values << id.toLongLong();
    }
    sql.text += QStringLiteral(" WHERE UPPER(Chapter) = ?");
    sql.values << matched(source);
    return (db.execute(sql) || failed(db.lastError(), error)) &&
           moveSessionRows(db, source, destination, error);
}

bool moveSessionRows(data::Database &db, const QString &source, const QString &destination, QString *error)
{
    // A saved row finds its question by the bank-wide number, which a rename or a
    // merge leaves alone; a row whose question is gone keeps the number it had.
    const data::Query sql(
        QStringLiteral("UPDATE Clone SET Chapter = ?1, QNUM = COALESCE((SELECT q.QNUM FROM Questions q WHERE "
                       "TRIM(Clone.Call) <> '' AND TRIM(q.Call) = TRIM(Clone.Call) AND UPPER(q.Chapter) = ?2 "
                       "ORDER BY q.ID LIMIT 1), QNUM) WHERE UPPER(Chapter) IN (?3, ?2)"),
        {destination, matched(destination), matched(source)});
    return db.execute(sql) || failed(db.lastError(), error);
}

QString deleteQuestion(const QString &chapter)
{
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
    return createdNotice(destination) + CR + mergedNotice(source, destination);
}

QString copiedIntoNewNotice(const QString &source, const QString &destination)
{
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
