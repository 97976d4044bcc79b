/*
 * Turns a Chapters record set into (ID, name) pairs and decides where a chosen chapter went when
 * the list is read again: first by the ID its name had before, then by its name alone.
 */
#include "contents/choice_follow.h"

#include "data/record_set.h"
#include "data/values.h"

namespace contents {

namespace {

const ListedChapter *named(const QList<ListedChapter> &rows, const QString &upper)
{
    for (const ListedChapter &row : rows) {
        if (data::upperAscii(row.name) == upper)
            return &row;
    }
    return nullptr;
}

} // namespace

QList<ListedChapter> listedChapters(const data::RecordSet &chapters)
{
    QList<ListedChapter> rows;
    rows.reserve(chapters.recordCount());
    data::RecordSet walk = chapters;
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext()) {
        bool isNumber = false;
        // An ID that does not read as a number becomes -1, which followChoice never follows by ID.
        const qint64 id = walk.field(QStringLiteral("ID")).toLongLong(&isNumber);
        rows.append({isNumber ? id : -1, walk.field(QStringLiteral("Chapter"))});
    }
    return rows;
}

FollowedChoice followChoice(const QList<ListedChapter> &before, const QList<ListedChapter> &now,
                            const QString &choice)
{
    if (choice.isEmpty() || data::isAll(choice))
        return {FollowedChoice::Kind::Kept, choice};
    const QString upper = data::upperAscii(choice);
    if (const ListedChapter *was = named(before, upper); was && was->id >= 0) {
        for (const ListedChapter &row : now) {
            if (row.id != was->id)
                continue;
            // Example: before holds (4, "Salvage"), now holds (4, "Salvage Ops"), and the choice
            // is "salvage"; row 4 gives Renamed "Salvage Ops". A change of letter case alone also
            // counts as a rename.
            if (row.name == was->name)
                return {FollowedChoice::Kind::Kept, choice};
            return {FollowedChoice::Kind::Renamed, row.name};
        }
    }
    // A row made again under the same name (a sync tool writing the table anew) is the same chapter.
    if (named(now, upper))
        return {FollowedChoice::Kind::Kept, choice};
    return {FollowedChoice::Kind::Unlisted, choice};
}

} // namespace contents
