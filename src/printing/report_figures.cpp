/*
 * Computes the figures and text of the progress reports from the question bank. Both counters
 * share one helper that runs a whole-bank COUNT query and narrows it to a chapter unless
 * data::isAll accepts the chapter argument. resultsSummary builds the last-test page from stored
 * strings and the given totals. countersKey and countersAsReportLeftThem compare a joined counter
 * string with the one a report stored as a property on the study window. wrongAnswerLines lays out
 * one question as text lines, each with the number of empty lines after it.
 */
#include "printing/report_figures.h"

#include "data/database.h"
#include "data/statements.h"
#include "data/values.h"
#include "study/scoring.h"

#include <QVariant>

namespace printing {

namespace {

const QChar kReturn(13);

// wholeBank must end in a WHERE condition, because the chapter filter is appended to it as " AND
// ...".
qint64 count(data::Database &db, const QString &wholeBank, const QString &chapterOrAll)
{
    if (data::isAll(chapterOrAll))
        return db.select(wholeBank).value(0).toLongLong();
    // The chapter is bound as a parameter and both sides are upper-cased, so the chapter matches
    // whatever its case.
    return db.select(wholeBank + QStringLiteral(" AND UPPER(Chapter) = ?"), {data::upperAscii(chapterOrAll)})
        .value(0)
        .toLongLong();
}

} // namespace

qint64 questionCount(data::Database &db, const QString &chapterOrAll)
{
    // "WHERE 1" matches every row and gives count a condition to append its AND clause to.
    return count(db, QStringLiteral("SELECT COUNT(*) FROM Questions WHERE 1"), chapterOrAll);
}

qint64 wrongAnswerCount(data::Database &db, const QString &chapterOrAll)
{
    return count(db, QStringLiteral("SELECT COUNT(*) FROM Questions WHERE UPPER(X) = 'X'"), chapterOrAll);
}

data::Query wrongAnswersStatement(const QString &chapterOrAll)
{
    if (data::isAll(chapterOrAll))
        return data::statements::questionMemoryWholeBank() + QLatin1Char(' ');
    return data::statements::questionMemory(chapterOrAll);
}

QString resultsSummary(const LastTest &last, qint64 chapterTotal, const QString &wrongSinceReset,
                       const QString &bankTotal)
{
    // Answered is the sum of the stored counts read as numbers: "7" correct and "3" incorrect give
    // 10.
    const qint64 answered = qint64(data::val(last.incorrect)) + qint64(data::val(last.correct));
    const QString one(kReturn);
    // Two line breaks in a row leave an empty line between groups of the summary.
    const QString two = one + one;
    // The not-answered figure is clamped at zero: a chapter total of 8 with 10 answered shows 0
    // rather than -2.
    return QStringLiteral("Chapter Name: ") + last.chapter + two + QStringLiteral("Date Of Access:  ") +
           last.date + one + QStringLiteral("Time Of Access: ") + last.time + one +
           QStringLiteral("Time Duration:  ") + last.duration + two +
           QStringLiteral("Number Of Questions Answered Correctly: ") + last.correct + one +
           QStringLiteral("Number Of Questions Answered Incorrectly:  ") + last.incorrect + two +
           QStringLiteral("Total Number Of Questions Answered:  ") + data::format0(answered) + one +
           QStringLiteral("Total Number Of Questions Not Answered:  ") +
           data::format0(qMax<qint64>(0, chapterTotal - answered)) + two + QStringLiteral("Score:  ") +
           study::storedScore(last.score, last.correct, last.incorrect) + one +
           QStringLiteral("Last Question Answered:  ") + last.count + two + last.chapter +
           QStringLiteral(" Has A Total Of ") + data::format0(chapterTotal) + QStringLiteral(" Questions.") +
           one + QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: ") +
           wrongSinceReset + two + QStringLiteral("Total Number Of Questions In Application:") + bankTotal +
           one;
}

QString countersKey(const QString &count, const QString &correct, const QString &incorrect)
{
    // Each part is trimmed so padding does not change the key: " 12", "7 " and "5" give "12/7/5".
    return count.trimmed() + QLatin1Char('/') + correct.trimmed() + QLatin1Char('/') + incorrect.trimmed();
}

bool countersAsReportLeftThem(const QObject &study, const QString &key)
{
    const QVariant left = study.property(kCountersOfReport);
    // A window that no report has marked has no valid property, so its counters never count as
    // unchanged.
    return left.isValid() && left.toString() == key;
}

QList<BlockLine> wrongAnswerLines(const WrongAnswer &q)
{
    // The question and option D are each followed by one empty line, and the notes by two, which
    // separates the options and the answer from the next question.
    return {
        {q.item + QStringLiteral(") ") + q.question, 1},
        {QStringLiteral("A) ") + q.a, 0},
        {QStringLiteral("B) ") + q.b, 0},
        {QStringLiteral("C) ") + q.c, 0},
        {QStringLiteral("D) ") + q.d, 1},
        {QStringLiteral("You Selected--> ") + q.chosen, 1},
        {QStringLiteral("The Correct Answer--> ") + q.answer + QStringLiteral("  -  ") + q.answerText, 1},
        {QStringLiteral("Notes: ") + q.notes, 2},
    };
}

} // namespace printing
