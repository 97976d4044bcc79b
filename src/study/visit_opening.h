#pragma once

#include <QString>
#include <QStringList>

// What opening the visit (study::Visit::open, visit_opening.cpp) returns for the
// study window to show and tell.

namespace data {
class Database;
}

namespace study {

// db reads the visit's questions as the study window shows them: the long texts on
// demand, each row read again as stored when the set comes to stand on it, a question
// told from another that took its ID by chapter and call number unless its own text
// and key are the same (renamed or renumbered, it stays).
void readQuestionsAsShown(data::Database &db);

// What the student is asked when chapter holds no questions (opening it, or after
// deleting its last one).
QString emptyChapterQuestion(const QString &chapter);

struct Opening
{
    enum class Result {
        Begun,        // the set holds the chapter's questions (the whole bank's on "All"), nothing
                      // counted yet: the window shows the first
        Empty,        // the chapter holds no questions: question asks whether to add some
        ChapterGone,  // another program deleted the chapter since the table of contents listed
                      // it: notice, then back to the list read again
        Unread,       // the bank refused the questions: unread and reason, then back to the
                      // table of contents, nothing studied
        MarksRefused, // the counted marks could not be read (unread) or cleared (unstored):
                      // told with reason, and the window closes unopened
    };
    Result result = Result::Unread;
    // The chapter box's rows: the chapters as the bank holds them now.
    QStringList chapters;
    // Empty: the question asked; ChapterGone: the notice.
    QString question, notice;
    // What the bank refused, a read (unread) or a write (unstored), and why.
    QString unread, unstored, reason;
    // Why the settings row could not be taken (the bank refused it, or it is gone): the
    // visit answers in a new bank's mode then, told once.
    QString settingsReason;
};

} // namespace study
