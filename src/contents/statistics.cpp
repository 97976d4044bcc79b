#include "contents/statistics.h"

#include "data/database.h"
#include "data/statements.h"
#include "data/values.h"

namespace contents {

namespace {

const QChar kReturn(13);

// The whole-bank forms end in two blanks, the chapter forms add the filter.
data::Query filtered(const QString &base, const QString &choice, const QString &wholeBankEnd)
{
    if (data::isAll(choice))
        return base + wholeBankEnd;
    return {base + QStringLiteral("  And UPPER(Chapter) = ?"), {data::upperAscii(choice)}};
}

} // namespace

QString Statistics::wrongText() const
{
    return data::format0(counts.wrong);
}
QString Statistics::rightText() const
{
    return data::format0(qMax<qint64>(0, counts.answered - counts.wrong));
}
QString Statistics::answeredText() const
{
    return data::format0(counts.answered);
}
QString Statistics::percentText() const
{
    return percentRightText(counts.wrong, counts.answered);
}
QString Statistics::unansweredText() const
{
    return data::format0(counts.unanswered);
}

data::Query wrongStatement(const QString &choice)
{
    return filtered(QStringLiteral("SELECT * FROM Questions WHERE UPPER(X) = 'X'"), choice,
                    QStringLiteral("  "));
}

QString percentRightText(qint64 wrong, qint64 answered)
{
    if (answered <= 0)
        return QStringLiteral("0");
    // More wrong than answered cannot come from readStatistics; never below 0.
    return data::format0(qMax(0.0, 100.0 - (double(qMin(wrong, answered)) / double(answered)) * 100.0));
}

QString statisticsText(const QString &shownName, const Statistics &s)
{
    const QString one(kReturn);
    const QString two = one + one;
    const QString n = data::format0(s.choiceCount());

    QString text = shownName + QStringLiteral(" has ") + n +
                   (n == QLatin1String("1") ? QStringLiteral(" question.") : QStringLiteral(" questions.")) +
                   two;
    if (s.counts.wrong == 0) {
        text += QStringLiteral("You have not answered any question incorrectly in chapter ") + shownName +
                QLatin1Char('.') + two;
    } else if (s.all) {
        text += s.wrongText() + QStringLiteral("  Incorectly Answered Questions.") + one;
        text += s.rightText() + QStringLiteral("  Correctly Answered Questions.") + two;
    } else {
        text += s.wrongText() + QStringLiteral("  Incorrectly Answered Questions.") + one;
        text += s.rightText() + QStringLiteral("  Correctly Answered Questions.") + one;
    }
    text += QString(36, QLatin1Char('-')) + one;
    text += s.answeredText() + QStringLiteral("  Total Questions Answered.") + two;
    text += s.unansweredText() + QStringLiteral(" Unanswered Questions.") + two;
    if (s.counts.answered != 0)
        text += s.percentText() + QStringLiteral("%  From All Questions Answered") + two;
    text += QStringLiteral("There are ") + data::format0(s.counts.bank) +
            QStringLiteral(" Questions in Quorvane Veldrin Rostage Studiary Version 1.0.") + two;
    return text;
}

Statistics readStatistics(data::Database &db, const QString &choice)
{
    Statistics s;
    s.all = data::isAll(choice);
    // The counts in one statement, any letter case: one pass over the choice's
    // questions (a chapter's found by the chapter index). A question marked wrong
    // counts as answered whatever its Remember says (the marker clear leaves X), so
    // wrong, right and answered agree: right is answered and not marked wrong, and
    // unanswered leaves the wrong ones out.
    const QString chapter = QStringLiteral("UPPER(Chapter) = ?1");
    const QString inChoice = s.all ? QStringLiteral("1") : chapter;
    const QString notWrong = QStringLiteral(" AND UPPER(X) IS NOT 'X'");
    const data::RecordSet counts = db.select(
        QStringLiteral("SELECT count(*) AS counted, count(CASE WHEN ") + chapter +
            QStringLiteral(" THEN 1 END) AS chapter, count(CASE WHEN UPPER(Remember) = 'R'") + notWrong +
            QStringLiteral(" THEN 1 END) AS unanswered, count(CASE WHEN UPPER(Remember) = 'X'") + notWrong +
            QStringLiteral(" THEN 1 END) AS rightly FROM Questions WHERE ") + inChoice,
        {data::upperAscii(choice)});
    s.counts.chapter = counts.field(QStringLiteral("chapter")).toLongLong();
    s.counts.unanswered = counts.field(QStringLiteral("unanswered")).toLongLong();
    const qint64 rightly = counts.field(QStringLiteral("rightly")).toLongLong();
    if (!counts.lastError().isEmpty() || !db.lastError().isEmpty()) {
        s.error = db.lastError().isEmpty() ? counts.lastError() : db.lastError();
        return s;
    }
    // The whole bank's number: "All" has just counted every question; a chapter's
    // statistics take the number the bank keeps (counted row by row where it keeps none).
    if (s.all) {
        s.counts.bank = counts.field(QStringLiteral("counted")).toLongLong();
    } else {
        s.counts.bank = db.count(data::statements::wholeBank()).recordCount();
        if (!db.lastError().isEmpty()) {
            s.error = db.lastError();
            return s;
        }
    }

    const data::Query listed = wrongStatement(choice);
    data::RecordSet wrong =
        db.select({QStringLiteral("SELECT Question FROM (") + listed.text + QLatin1Char(')'), listed.values});
    if (!db.lastError().isEmpty()) {
        s.error = db.lastError();
        return s;
    }
    s.wrongQuestions.reserve(wrong.recordCount());
    for (wrong.moveFirst(); !wrong.atEnd(); wrong.moveNext())
        s.wrongQuestions.append(wrong.field(QStringLiteral("Question")));
    // The wrong count is the list's, so the figures add up to what is listed.
    s.counts.wrong = s.wrongQuestions.size();
    s.counts.answered = s.counts.wrong + rightly;
    return s;
}

} // namespace contents
