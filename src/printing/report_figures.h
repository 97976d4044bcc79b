#pragma once

#include "data/query.h"

#include <QList>
#include <QObject>
#include <QString>

namespace data {
class Database;
}

// The progress reports without widgets: the figures they count in the bank,
// the summary of the last test and the lines of a wrongly answered question.
namespace printing {

// The stored last test, as the table of contents shows it.
struct LastTest
{
    QString chapter;
    QString date;
    QString time;
    QString duration;
    QString correct;
    QString incorrect;
    QString score;
    QString count; // the number of questions answered
};

// The questions of a chapter, or of the whole bank for "All", counted in the bank itself.
qint64 questionCount(data::Database &database, const QString &chapterOrAll);
// The wrongly answered questions (X = "X") of a chapter, or of the whole bank for "All".
qint64 wrongAnswerCount(data::Database &database, const QString &chapterOrAll);

// The set of a report: the wrongly answered questions of the chapter in table order.
data::Query wrongAnswersStatement(const QString &chapterOrAll);

// The results report's last page. chapterTotal is the number of questions of
// the last test's chapter; bankTotal and wrongSinceReset are shown as given.
QString resultsSummary(const LastTest &last, qint64 chapterTotal, const QString &wrongSinceReset,
                       const QString &bankTotal);

// A report that takes the study window's set keeps on the window (as this
// property) the counters it left there. While they are unchanged nothing was
// answered since, and leaving the window keeps the stored last test as it is.
inline constexpr char kCountersOfReport[] = "countersOfReport";
QString countersKey(const QString &count, const QString &correct, const QString &incorrect);
// Whether study's counters, given as countersKey, are still those its last report left.
bool countersAsReportLeftThem(const QObject &study, const QString &key);

// One line of a printed question and the empty text lines that follow it.
struct BlockLine
{
    QString text;
    int extraLines = 0;
};

// What a wrongly answered question shows; item is its number in the printout.
struct WrongAnswer
{
    QString item;
    QString question;
    QString a, b, c, d;
    QString chosen;     // the letter last chosen
    QString answer;     // the correct letter as stored
    QString answerText; // the text of the option it names, empty when it names none
    QString notes;
};

// The eight lines of a wrongly answered question.
QList<BlockLine> wrongAnswerLines(const WrongAnswer &q);

} // namespace printing
