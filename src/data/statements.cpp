/*
 * Builds the study engine's SQL as exact texts, or as a Query of text plus the values bound to its
 * "?" marks in order. Chapter filters are matched as UPPER(Chapter) = ? with the chapter
 * upper-cased here, so a chapter name is matched regardless of its letter case. Functions taking
 * chapterOrAll give the whole-bank text for "All" and the filtered query otherwise, and the
 * ordered, shuffled and limited forms add their clauses after the filter.
 */
#include "data/statements.h"

#include "data/values.h"

namespace data::statements {

namespace {

// The value a chapter name is matched by: upper-cased as UPPER() upper-cases the column.
QVariant matched(const QString &chapter)
{
    // Both sides upper-cased: "Algebra" and "ALGEBRA" match the same rows.
    return upperAscii(chapter);
}

// The two leading blanks are part of the statement text; the whole-bank review forms end in two
// blanks to match.
const QString chapterFilter = QStringLiteral("  And UPPER(Chapter) = ?");

// The questions of a chapter, selected by head as each statement words it.
Query ofChapter(QLatin1String head, const QString &chapter)
{
    // The chapter becomes the first bound value, so any "?" appended later must have its value
    // appended after it.
    return {QString(head) + QLatin1String(" WHERE UPPER(Chapter) = ?"), {matched(chapter)}};
}

} // namespace

QString marks()
{
    return QStringLiteral("select ID, Key, XX from Mark");
}

Query markAt(int position)
{
    // The position is bound, not formatted into the text.
    return {marks() + QStringLiteral(" where ID = ?"), {position}};
}

QString anyCountedMark()
{
    return QStringLiteral("select ID from Mark where XX is not '' limit 1");
}

QString clearMarks()
{
    // A NULL mark is not "" either: "is not" catches it where "<>" would not.
    return QStringLiteral("update Mark set XX='' where XX is not ''");
}

QString chapters()
{
    return QStringLiteral("select ID, Chapter, Line from Chapters");
}

QString wholeBank()
{
    return QStringLiteral(
        "select ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, E, picbox, X, "
        "Memo, FF, Elephant, Snoop, Photo, D_Strip1, Video, Teach, Remember, XX from Questions");
}

QString wholeBankOrdered()
{
    // Same rows as wholeBank; only the trailing blank differs.
    return wholeBank() + QLatin1Char(' ');
}

QString wholeBankShuffled()
{
    return wholeBank() + QStringLiteral(" order by random() ");
}

Query chapterSet(const QString &chapter)
{
    return ofChapter(QLatin1String("SELECT * FROM Questions"), chapter);
}

Query chapterOrAll(const QString &chapterOrAll)
{
    return isAll(chapterOrAll) ? Query(wholeBank()) : chapterSet(chapterOrAll);
}

Query orderChapter(const QString &chapter)
{
    return ofChapter(QLatin1String("select * from Questions"), chapter);
}

Query shuffleChapter(const QString &chapter)
{
    // The random order comes after the chapter filter, so only the chapter's questions are
    // shuffled.
    return orderChapter(chapter) + QStringLiteral(" order by random()");
}

Query orderSet(const QString &chapterOrAll)
{
    return isAll(chapterOrAll) ? Query(wholeBankOrdered()) : orderChapter(chapterOrAll);
}

Query shuffleSet(const QString &chapterOrAll)
{
    return isAll(chapterOrAll) ? Query(wholeBankShuffled()) : shuffleChapter(chapterOrAll);
}

Query randomChapter(const QString &chapter, int count)
{
    // format0 writes count into the text; 20 gives "... order by random() limit 20".
    return orderChapter(chapter) + QStringLiteral(" order by random() limit ") + format0(count);
}

QString randomAll(int count)
{
    return QStringLiteral("select * from Questions order by random() limit ") + format0(count);
}

// Chapters {"a", "b"} give "in (?,?)" bound to their upper-cased names, one mark per chapter in
// the same order.
Query randomChapters(const QStringList &chapters, int count)
{
    QStringList marks;
    QVariantList names;
    for (const QString &chapter : chapters) {
        marks.append(QStringLiteral("?"));
        names.append(matched(chapter));
    }
    return {QStringLiteral("select * from questions where UPPER(chapter) in (") +
                marks.join(QLatin1Char(',')) + QStringLiteral(")") +
                QStringLiteral("order by random() limit ") + format0(count),
            names};
}

namespace {

Query review(const QString &base, const QString &chapterOrAll)
{
    if (isAll(chapterOrAll))
        return base + QStringLiteral("  ");
    return {base + chapterFilter, {matched(chapterOrAll)}};
}

// Each review base already has its own WHERE, so a chapter filter joins it with And.
const QString memoryBase = QStringLiteral("SELECT * FROM Questions WHERE UPPER(X) = 'X'");
const QString unansweredBase = QStringLiteral("SELECT * FROM Questions WHERE UPPER(Remember) = 'R'");
const QString elephantBase = QStringLiteral("SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'");

} // namespace

Query questionMemory(const QString &chapterOrAll)
{
    return review(memoryBase, chapterOrAll);
}

Query unanswered(const QString &chapterOrAll)
{
    return review(unansweredBase, chapterOrAll);
}

Query elephant(const QString &chapterOrAll)
{
    return review(elephantBase, chapterOrAll);
}

QString questionMemoryWholeBank()
{
    return memoryBase;
}

QString elephantWholeBank()
{
    return elephantBase;
}

Query level(int n, const QString &chapterOrAll)
{
    // n goes into the text as a quoted digit, since FF is compared as text: level(2, "All") gives
    // "... WHERE UPPER(FF) = '2'".
    const QString base =
        QStringLiteral("SELECT * FROM Questions WHERE UPPER(FF) = '") + format0(n) + QLatin1Char('\'');
    if (isAll(chapterOrAll))
        return base;
    return {base + chapterFilter, {matched(chapterOrAll)}};
}

Query search(const QString &text)
{
    // The text is bound inside "%" on both sides, so "root" matches any of the six columns
    // containing it; the same pattern is bound to all six marks.
    const QString p = QLatin1Char('%') + text + QLatin1Char('%');
    return {
        QStringLiteral("SELECT * FROM Questions WHERE (Question) Like ?  Or  (A) Like ? Or  (B) Like ? Or  "
                       "(C) Like ? Or  (D) Like ? Or (Memo) Like ?"),
        {p, p, p, p, p, p}};
}

Query highestQuestionNumber(const QString &chapter)
{
    // QNUM is stored as text, which would rank "9" above "37".
    return ofChapter(QLatin1String("select max(cast(QNUM as integer)) as Highest from Questions"), chapter);
}

Query chapterNamed(const QString &chapter)
{
    // Matched by the same upper-cased comparison as the question sets use.
    return ofChapter(QLatin1String("select Chapter from Chapters"), chapter);
}

Query questionNumbered(const QString &chapter, const QString &qnum)
{
    Query query = ofChapter(QLatin1String("select ID from Questions"), chapter);
    // The chapter's value is bound first and qnum's second, in the order of the two marks.
    query.text += QLatin1String(" AND trim(QNUM) = ?");
    // Trimmed on both sides, so " 12 " in the table matches "12" asked.
    query.values.append(qnum.trimmed());
    return query;
}

QString highestCall()
{
    // Call is stored as text too.
    return QStringLiteral("select max(cast(Call as integer)) as Highest from Questions");
}

QString everyQuestion()
{
    return QStringLiteral("SELECT * FROM Questions");
}

QString clearSnoop()
{
    return QStringLiteral("update Questions set Snoop=''");
}

QStringList clearQuestionMemory()
{
    // Two statements, run in this order: marks cleared, then every question set back to R, the
    // value unanswered() selects.
    return {QStringLiteral("update Questions set X=''"), QStringLiteral("update Questions set Remember='R'")};
}

QString clearElephant()
{
    return QStringLiteral("update Questions set Elephant=''");
}

} // namespace data::statements
