#pragma once

#include <QList>
#include <QString>

namespace data {
class RecordSet;
}

// A chapter chosen from a list of the bank's chapters, followed when the list is
// read again after another program's change: a chapter is its Chapters row, so a
// rename keeps the choice on the same row. No widgets.
namespace contents {

struct ListedChapter
{
    qint64 id = -1;
    QString name;
    bool operator==(const ListedChapter &) const = default;
};

// The rows of a select of ID and Chapter from Chapters, in the set's order.
QList<ListedChapter> listedChapters(const data::RecordSet &chapters);

struct FollowedChoice
{
    enum class Kind {
        Kept,     // "All", nothing, or a name the list still holds
        Renamed,  // its row holds another name now: name
        Unlisted, // no row names it now (deleted, or a name only questions carry)
    };
    Kind kind = Kind::Kept;
    QString name;
};

// What choice (a chapter name matched ignoring case, "All" or empty) is in now:
// the row it named in before (the first of that name) is found in now by its ID;
// without that row, the first row of now with its name keeps it.
FollowedChoice followChoice(const QList<ListedChapter> &before, const QList<ListedChapter> &now,
                            const QString &choice);

} // namespace contents
