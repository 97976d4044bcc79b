/*
 * Reads the last test from the settings row and builds the last-session box's two eight-line
 * texts, captions and values, which pair line by line. It also decides whether a stored test
 * exists, and finds where a resumed test continues by matching the stored Total against a loaded
 * set.
 */
#include "contents/last_session.h"

#include "data/database.h"
#include "data/record_set.h"
#include "data/settings_row.h"
#include "study/scoring.h"

#include <QStringList>

namespace contents {

namespace {
const QChar kReturn(13);
}

LastSession readLastSession(data::Database &database, QString *error)
{
    const data::RecordSet row = data::selectSettings(database);
    // The error is taken right after the select, so it describes that read.
    if (error)
        *error = database.lastError();
    LastSession s;
    // Each listed column reaches its member through the member pointer, so a column added to
    // kLastTestColumns is filled here too.
    for (const LastTestColumn &c : kLastTestColumns)
        s.*c.member = row.field(QString::fromLatin1(c.column));
    s.skin = row.field(QStringLiteral("skin"));
    // With both name fields empty, the user reads as a single space.
    s.user = row.field(QStringLiteral("First")) + QLatin1Char(' ') + row.field(QStringLiteral("User"));
    return s;
}

bool isSavedTest(const LastSession &session)
{
    return !session.chapter.trimmed().isEmpty() && !session.date.trimmed().isEmpty();
}

QString lastSessionCaptions()
{
    static const QStringList captions{
        QStringLiteral("Last Chapter Accessed -"),
        QStringLiteral("Date Of Access -"),
        QStringLiteral("Time Of Access -"),
        QStringLiteral("Time Duration -"),
        QStringLiteral("Number Of Questions Answered Correctly -"),
        QStringLiteral("Number Of Questions Answered Incorrectly -"),
        QStringLiteral("Score -"),
        QStringLiteral("Last Question Answered -"),
    };
    return captions.join(kReturn) + kReturn;
}

QString lastSessionValues(const LastSession &s)
{
    // No score (no last test, one forgotten, or one left before any answer) shows
    // no percent sign either.
    const QString stored = study::storedScore(s.score, s.correct, s.incorrect);
    // A blank score stays empty; "85" becomes "85%".
    const QString score = stored.trimmed().isEmpty() ? QString() : stored + QLatin1Char('%');
    // Same order as the captions, so count fills the Last Question Answered line.
    const QStringList values{s.chapter, s.date, s.time, s.duration, s.correct, s.incorrect, score, s.count};
    return values.join(kReturn) + kReturn;
}

int resumeRow(const data::RecordSet &set, bool wholeBank, const QString &total)
{
    if (set.recordCount() == 0)
        return -1;
    data::RecordSet walk = set;
    const QString column = wholeBank ? QStringLiteral("Call") : QStringLiteral("QNUM");
    const QString wanted = total.trimmed();
    for (walk.moveFirst(); !walk.atEnd(); walk.moveNext())
        if (!wanted.isEmpty() && walk.field(column).trimmed() == wanted)
            return walk.position();
    return 0;
}

} // namespace contents
