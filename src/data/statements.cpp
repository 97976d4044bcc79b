#include "data/statements.h"

#include "data/values.h"

namespace data::statements {

namespace {

QString quotedChapter(const QString &chapter)
{
    return EscapeSQLData(upperAscii(chapter));
}

const QString chapterFilter = QStringLiteral("  And UPPER(Chapter) = '");

// The questions of a chapter, selected by head as each statement words it.
QString ofChapter(QLatin1String head, const QString &chapter)
{
    return QString(head) + QLatin1String(" WHERE UPPER(Chapter) = '") + quotedChapter(chapter) +
           QLatin1Char('\'');
}

} // namespace

QString marks()
{
    return QStringLiteral("select ID, Key, XX from Mark");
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
    return wholeBank() + QLatin1Char(' ');
}

QString wholeBankShuffled()
{
    return wholeBank() + QStringLiteral(" order by random() ");
}

QString chapterSet(const QString &chapter)
{
    return ofChapter(QLatin1String("SELECT * FROM Questions"), chapter);
}

QString chapterOrAll(const QString &chapterOrAll)
{
    return isAll(chapterOrAll) ? wholeBank() : chapterSet(chapterOrAll);
}

QString orderChapter(const QString &chapter)
{
    return ofChapter(QLatin1String("select * from Questions"), chapter);
}

QString shuffleChapter(const QString &chapter)
{
    return orderChapter(chapter) + QStringLiteral(" order by random()");
}

QString orderSet(const QString &chapterOrAll)
{
    return isAll(chapterOrAll) ? wholeBankOrdered() : orderChapter(chapterOrAll);
}

QString shuffleSet(const QString &chapterOrAll)
{
    return isAll(chapterOrAll) ? wholeBankShuffled() : shuffleChapter(chapterOrAll);
}

QString randomChapter(const QString &chapter, int count)
{
    return orderChapter(chapter) + QStringLiteral(" order by random() limit ") + format0(count);
}

QString randomAll(int count)
{
    return QStringLiteral("select * from Questions order by random() limit ") + format0(count);
}

QString randomChapters(const QStringList &chapters, int count)
{
    QStringList names;
    for (const QString &chapter : chapters)
        names.append(quotedChapter(chapter));
    return QStringLiteral("select * from questions where UPPER(chapter) in ('") +
           names.join(QStringLiteral("','")) + QStringLiteral("')") +
           QStringLiteral("order by random() limit ") + format0(count);
}

namespace {

QString review(const QString &base, const QString &chapterOrAll)
{
    if (isAll(chapterOrAll))
        return base + QStringLiteral("  ");
    return base + chapterFilter + quotedChapter(chapterOrAll) + QLatin1Char('\'');
}

const QString memoryBase = QStringLiteral("SELECT * FROM Questions WHERE UPPER(X) = 'X'");
const QString unansweredBase = QStringLiteral("SELECT * FROM Questions WHERE UPPER(Remember) = 'R'");
const QString elephantBase = QStringLiteral("SELECT * FROM Questions WHERE UPPER(Elephant) = 'X'");

} // namespace

QString questionMemory(const QString &chapterOrAll)
{
    return review(memoryBase, chapterOrAll);
}

QString unanswered(const QString &chapterOrAll)
{
    return review(unansweredBase, chapterOrAll);
}

QString elephant(const QString &chapterOrAll)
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

QString level(int n, const QString &chapterOrAll)
{
    const QString base =
        QStringLiteral("SELECT * FROM Questions WHERE UPPER(FF) = '") + format0(n) + QLatin1Char('\'');
    if (isAll(chapterOrAll))
        return base;
    return base + chapterFilter + quotedChapter(chapterOrAll) + QLatin1Char('\'');
}

QString search(const QString &text)
{
    const QString p = QLatin1Char('%') + EscapeSQLData(text) + QLatin1Char('%');
    return QStringLiteral("SELECT * FROM Questions WHERE (Question) Like '") + p +
           QStringLiteral("'  Or  (A) Like '") + p + QStringLiteral("' Or  (B) Like '") + p +
           QStringLiteral("' Or  (C) Like '") + p + QStringLiteral("' Or  (D) Like '") + p +
           QStringLiteral("' Or (Memo) Like '") + p + QLatin1Char('\'');
}

QString highestQuestionNumber(const QString &chapter)
{
    // QNUM is stored as text, which would rank "9" above "37".
    return ofChapter(QLatin1String("select max(cast(QNUM as integer)) as Highest from Questions"), chapter);
}

QString chapterNamed(const QString &chapter)
{
    return ofChapter(QLatin1String("select Chapter from Chapters"), chapter);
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
    return {QStringLiteral("update Questions set X=''"), QStringLiteral("update Questions set Remember='R'")};
}

QString clearElephant()
{
    return QStringLiteral("update Questions set Elephant=''");
}

} // namespace data::statements
