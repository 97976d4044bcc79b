#pragma once

#include "data/query.h"

#include <QString>
#include <QStringList>

// The statements of the study engine, as exact texts. A chapter name (upper-cased
// here) or a searched text is a value bound to the statement's "?", never part of
// its text; "All" in any letter case means the whole bank. The blanks inside and at
// the end of some texts are deliberate: they are part of the statements.
namespace data::statements {

// Table Mark holds a row per position as long as the bank: the window reads the row
// of the position it stands on, and finds the counted ones (anything but "", NULL too)
// through the bank's index of them (app::indexStatements), never by reading them all.
QString marks();
// The mark of one position (no row past the table's end).
Query markAt(int position);
// A counted mark, if any position has one.
QString anyCountedMark();
// Every position mark made uncounted (""), writing only the rows that are not already.
QString clearMarks();
QString chapters();

// The whole bank with its explicit column list, in table order.
QString wholeBank();
QString wholeBankOrdered();  // "Order Questions": the same with one trailing blank
QString wholeBankShuffled(); // "... order by random() "

Query chapterSet(const QString &chapter);
// The whole bank for "All", else the chapter.
Query chapterOrAll(const QString &chapterOrAll);
Query orderChapter(const QString &chapter);
Query shuffleChapter(const QString &chapter);
Query orderSet(const QString &chapterOrAll);
Query shuffleSet(const QString &chapterOrAll);

Query randomChapter(const QString &chapter, int count);
QString randomAll(int count);
Query randomChapters(const QStringList &chapters, int count);

// Review sets of the study window's buttons; the whole-bank forms end in two blanks.
Query questionMemory(const QString &chapterOrAll);
Query unanswered(const QString &chapterOrAll);
Query elephant(const QString &chapterOrAll);
// The whole-bank forms of the menu items, without trailing blanks.
QString questionMemoryWholeBank();
QString elephantWholeBank();

// Level 1 or 2 of the chapter, or of the whole bank for "All".
Query level(int n, const QString &chapterOrAll);

// Question, options and notes containing text; "%" and "_" in it act as wildcards.
Query search(const QString &text);

// The chapter's highest question number as a whole number, in column Highest
// (NULL when the chapter has no questions).
Query highestQuestionNumber(const QString &chapter);
// The bank's highest call number as "Highest": a new question takes the next, so no
// two questions share one, also after deletes.
QString highestCall();
// The row of table Chapters that names chapter, as the chapter sets match it (case aside).
Query chapterNamed(const QString &chapter);
// The questions of chapter that bear the number qnum (blanks around it aside).
Query questionNumbered(const QString &chapter, const QString &qnum);

QString everyQuestion();
QString clearSnoop();
QStringList clearQuestionMemory();
QString clearElephant();

} // namespace data::statements
