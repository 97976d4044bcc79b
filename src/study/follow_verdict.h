#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What reading the study window's set again means, decided from the rows before and
// after alone: which rows are still the questions the visit read, which are gone,
// what became of the visit's chapter and of the question on screen, and what becomes
// of typing that waits. The window reads the bank and applies the verdict.
namespace study {

// One question of the set as the window holds it (before) or the bank holds it now.
struct FollowRow
{
    qint64 id = 0;
    QString chapter;
    QString qnum;
    QString call;
    quint64 print = 0; // fingerprint of the question's own text; 0 when not known
};

// A row of table Chapters.
struct ChapterRow
{
    qint64 id = 0;
    QString name;
};

// This program's own change of a chapter, as the table of contents tells it.
enum class OwnChange { None, Renamed, Merged, Deleted };

// Typing on screen that waits: an edit of the stored question shown, or a new question.
enum class Typing { None, StoredEdit, NewQuestion };

struct FollowInput
{
    std::vector<FollowRow> before; // the set as the window holds it, in set order
    std::vector<FollowRow> after;  // the rows the bank holds now for those IDs, in set order
    // A set given in part: before holds only the rows of the set at these rows
    // (ascending) of its setSize, after the rows the bank holds now for them; every
    // other row is known unchanged (the bank's change log names none of them). The part
    // holds every row that changed, the row stood on, and the first unchanged row of
    // the visit's chapter and of each chapter a changed row left. Empty: before is
    // the whole set, and the indexes below and in the verdict are of it alike.
    std::vector<int> rowsOfSet;
    int setSize = 0;
    int standing = 0; // the row of the set it stands on
    // The visit's chapter: the Chapters row it opened (id 0 when none is known) and the
    // name it had; an empty name or "All" is no chapter.
    ChapterRow visit;
    // The bank's chapters now; none when the bank refused the read.
    std::optional<std::vector<ChapterRow>> chapters;
    // Whether the bank holds a question under the visit's chapter row's name now;
    // none when not known.
    std::optional<bool> visitHoldsQuestions;
    OwnChange own = OwnChange::None;
    QString ownSource, ownDestination;
    // The stored question on screen (0: none; rs does not stand on it), and what the
    // student sees of it, its place left out (seenColumns without placeColumns), as
    // shown and as the bank holds it now.
    qint64 shownId = 0;
    QStringList shownSeen, shownSeenNow;
    Typing typing = Typing::None;
    // The Chapter field while typing waits or a new question is begun; null otherwise.
    QString typingChapter;
};

struct FollowVerdict
{
    // Rows of after that are not the question before (their ID now holds another
    // record): they leave the set with the rows gone. Of a set given in part, their
    // rows in the whole of after (the set less the rows the bank no longer holds).
    std::vector<int> reused;
    // For each row of after that stays (after less reused, in order), its row before.
    std::vector<int> keptFrom;
    // Rows of the set (before) no longer in it, ascending.
    std::vector<int> gone;
    // The chapter name to tell the first row gone under (what its chapter became).
    QString goneChapter;

    enum class Chapter { None, Same, Renamed, Gone };
    Chapter chapter = Chapter::None;
    ChapterRow visit; // the visit's chapter now (its name and row) unless gone

    enum class Shown {
        NotStored, // no stored question on screen
        Same,      // unchanged, its place too
        Moved,     // only its chapter or numbers changed
        Changed,   // what the student sees of it changed
        Gone,      // deleted, or its ID holds another record
    };
    Shown shown = Shown::NotStored;
    // The row of the set kept (keptFrom's index) to stand on: the shown question, or
    // the follower of the row stood on; -1 when nothing is left.
    int at = -1;

    enum class TypingFate { None, Stays, BecomesNew };
    TypingFate typing = TypingFate::None;
    // The Chapter field's chapter is no chapter of the bank: it opens for another.
    bool chapterFieldOpens = false;
    // The Chapter field's new text (it named the visit's chapter, renamed or merged
    // since, empty when it is gone; or the chapter of this program's own rename or
    // merge), when it changes.
    std::optional<QString> typingChapterNow;
};

FollowVerdict followVerdict(const FollowInput &in);

// The columns of a question the student sees (texts, options, key, picture, video,
// level, notes, teach text, chapter and numbers): a change of these is a change of
// the question. Answer markers (X, Snoop, Remember, E, Elephant, XX) are not among them.
const QStringList &seenColumns();
// Of those, the question's place: they change under it by renaming, merging and
// renumbering while it stays the same question.
const QStringList &placeColumns();

} // namespace study
