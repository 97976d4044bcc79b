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

// The settings columns that keep the last test, each with its member and the
// study window's field that shows it (null: Total, which is chosen per set); the
// counters are stored from the visit itself (study::Counters::stored).
// data::references::lastTestColumns() names the same columns, which a deleted
// chapter's last test forgets.
struct LastTestColumn
{
    const char *column;
    QString LastSession::*member;
    const char16_t *field;
};

inline constexpr LastTestColumn kLastTestColumns[] = {
    {"Correct", &LastSession::correct, u"txtCorrect"},
    {"Incorrect", &LastSession::incorrect, u"txtIncorrect"},
    {"Score", &LastSession::score, u"txtScore"},
    {"Count", &LastSession::count, u"txtCount1"},
    {"balloon", &LastSession::duration, u"txtTimer2"},
    {"Date1", &LastSession::date, u"lblDate"},
    {"Time1", &LastSession::time, u"lblTime"},
    {"Total", &LastSession::total, nullptr},
    {"Chapter", &LastSession::chapter, u"txtChapterLook"},
};

// Reads the one settings row; a missing row reads as empty texts. A read the
// bank refused is no empty row: error (when given) then says why.
LastSession readLastSession(data::Database &database, QString *error = nullptr);

// Whether the row holds a test the study window stored: one with a chapter and
// the date it was taken. A bank as shipped, and a settings row made again, name
// a chapter (where the table of contents opens) but no date: no test was taken.
bool isSavedTest(const LastSession &session);

// Eight lines, each ended by a carriage return.
QString lastSessionCaptions();
QString lastSessionValues(const LastSession &session);

// Where a resumed test continues in a freshly loaded set: the 0-based row whose
// Call (whole bank) or QNUM (a chapter) equals total; the first row when no
// row matches; -1 for an empty set.
int resumeRow(const data::RecordSet &set, bool wholeBank, const QString &total);

} // namespace contents
