#pragma once

#include <QString>

namespace data {
class Database;
class RecordSet;
} // namespace data

// The last test as the settings row keeps it, and the two texts of the
// table of contents' last-session box. No widgets.
namespace contents {

struct LastSession
{
    QString correct, incorrect, score, count, chapter, duration, date, time, skin, user;
    QString total; // the number of the question shown when the test was left
};

// Reads the one settings row; a missing row reads as empty texts.
LastSession readLastSession(data::Database &database);

// Eight lines, each ended by a carriage return.
QString lastSessionCaptions();
QString lastSessionValues(const LastSession &session);

// Where a resumed test continues in a freshly loaded set: the 0-based row whose
// Call (whole bank) or QNUM (a chapter) equals total; the first row when no
// row matches; -1 for an empty set.
int resumeRow(const data::RecordSet &set, bool wholeBank, const QString &total);

} // namespace contents
