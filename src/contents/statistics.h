#pragma once

#include "data/query.h"

#include <QString>
#include <QStringList>

namespace data {
class Database;
}

// The question-bank statistics of the table of contents, without widgets: the
// counts of one choice (a chapter, or "All" for the whole bank), the texts the
// window shows and the statements that produce them.
namespace contents {

struct ChoiceCounts
{
    qint64 bank = 0;       // every question of the bank
    qint64 chapter = 0;    // the questions of the chosen chapter name
    qint64 wrong = 0;      // of the choice, last judged answer wrong (X = "X")
    qint64 unanswered = 0; // of the choice, Remember = "R" and not marked wrong
    qint64 answered = 0;   // of the choice, marked wrong or Remember = "X"; never below wrong
};

struct Statistics
{
    bool all = false;
    ChoiceCounts counts;
    QStringList wrongQuestions; // texts of the wrongly answered questions, table order
    QString error;              // why the bank refused a read; empty when all was read

    // The number of questions of the choice: the bank for "All", else the chapter.
    qint64 choiceCount() const { return all ? counts.bank : counts.chapter; }

    // The hidden fields of the window, as whole numbers in text.
    QString wrongText() const;      // txtN
    QString rightText() const;      // txtTC: answered less wrong, never below 0
    QString answeredText() const;   // txtCC
    QString percentText() const;    // txtXX
    QString unansweredText() const; // txtUn
};

// The wrongly answered questions of the choice.
data::Query wrongStatement(const QString &choice);

// 100 less the share of wrong answers among the answered ones, as a whole
// number between 0 and 100; "0" when nothing was answered.
QString percentRightText(qint64 wrong, qint64 answered);

// The statistics text; shownName is the choice as shown above the chapter list.
QString statisticsText(const QString &shownName, const Statistics &statistics);

// Reads the statistics of choice (a chapter name or "All"): the counts, taken
// together in one pass over the choice's questions, the number of questions the bank
// keeps (Database::count) beside a chapter's, and the wrong questions' texts. A read the
// bank refuses (another program holds it, a damaged page) is never counted as
// no rows: error says why, and the counts are not to be shown.
Statistics readStatistics(data::Database &database, const QString &choice);

} // namespace contents
