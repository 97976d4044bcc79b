#pragma once

#include <QString>
#include <QStringList>

// The statements of the study engine, as exact texts. Chapter names are upper-cased
// and escaped here; "All" in any letter case means the whole bank. The blanks inside
// and at the end of some texts are deliberate: they are part of the statements.
namespace data::statements {

QString marks();
// Every position mark made uncounted (""), writing only the rows that are not already.
QString clearMarks();
QString chapters();

// The whole bank with its explicit column list, in table order.
QString wholeBank();
QString wholeBankOrdered();  // "Order Questions": the same with one trailing blank
QString wholeBankShuffled(); // "... order by random() "

QString chapterSet(const QString &chapter);
// The whole bank for "All", else the chapter.
QString chapterOrAll(const QString &chapterOrAll);
QString orderChapter(const QString &chapter);
QString shuffleChapter(const QString &chapter);
QString orderSet(const QString &chapterOrAll);
QString shuffleSet(const QString &chapterOrAll);

QString randomChapter(const QString &chapter, int count);
QString randomAll(int count);
QString randomChapters(const QStringList &chapters, int count);

// Review sets of the study window's buttons; the whole-bank forms end in two blanks.
QString questionMemory(const QString &chapterOrAll);
QString unanswered(const QString &chapterOrAll);
QString elephant(const QString &chapterOrAll);
// The whole-bank forms of the menu items, without trailing blanks.
QString questionMemoryWholeBank();
QString elephantWholeBank();

// Level 1 or 2 of the chapter, or of the whole bank for "All".
QString level(int n, const QString &chapterOrAll);

// Question, options and notes containing text; "%" and "_" in it act as wildcards.
QString search(const QString &text);

// The chapter's highest question number as a whole number, in column Highest
// (NULL when the chapter has no questions).
QString highestQuestionNumber(const QString &chapter);
// The bank's highest call number as "Highest": a new question takes the next, so no
// two questions share one, also after deletes.
QString highestCall();
// The row of table Chapters that names chapter, as the chapter sets match it (case aside).
QString chapterNamed(const QString &chapter);

QString everyQuestion();
QString clearSnoop();
QStringList clearQuestionMemory();
QString clearElephant();

} // namespace data::statements
