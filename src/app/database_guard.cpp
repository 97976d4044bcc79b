#include "app/database_guard.h"

#include "app/application.h"
#include "app/bank_repair.h"
#include "data/database.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QFileInfo>

namespace app {

namespace {

enum class Moment { Start, AfterStart };

QString busy(const QString &file, Moment moment)
{
    // At the start the program cannot go on without the bank; later only the action waits.
    return moment == Moment::Start
               ? QStringLiteral("Another program is using the question bank %1.  Close it and start again.")
                     .arg(file)
               : QStringLiteral(
                     "Another program is using the question bank %1; please try again in a moment.")
                     .arg(file);
}

QString unusableReason(data::Database &database, const QString &path, Moment moment)
{
    using Failure = data::Database::OpenFailure;
    const QString file = QFileInfo(path).fileName();
    if (database.isOpen()) {
        QString why;
        switch (checkQuestions(database, file, &why)) {
        case BankCheck::Sound:
            return {};
        case BankCheck::Busy:
            return busy(file, moment);
        case BankCheck::Unusable:
            return why;
        }
    }
    switch (database.openFailure()) {
    case Failure::None:
        break;
    case Failure::Missing:
        return QStringLiteral("The question bank %1 is missing from the program's folder.").arg(file);
    case Failure::NotAFile:
        return QStringLiteral("The question bank %1 is not a file.").arg(file);
    case Failure::NotADatabase:
        return QStringLiteral("The file %1 is not an SQLite database: it is damaged or not a question bank.")
            .arg(file);
    case Failure::Empty:
        // Said plainly what brings a bank back: the student's own copy, or a new one.
        return QStringLiteral("The file %1 is empty: it holds no question bank.  Put a backup copy of your "
                              "question bank in its place, or delete the file and build the program again "
                              "to get a new bank.")
            .arg(file);
    case Failure::ReadOnly:
        return QStringLiteral("The question bank %1 cannot be written: it or its folder is read-only.")
            .arg(file);
    case Failure::Busy:
        return busy(file, moment);
    case Failure::Other:
        break;
    }
    return QStringLiteral("The question bank %1 could not be opened: %2").arg(file, database.lastError());
}

} // namespace

QString cannotOpenNotice(const QString &reason)
{
    return QString::fromLatin1(kCannotOpenDatabase) + QChar(13) + reason;
}

QString bankUnusableReason(data::Database &database, const QString &path)
{
    return unusableReason(database, path, Moment::Start);
}

bool connectOrQuit(data::Database &database)
{
    const QString path = platform::Paths::databaseFile();
    database.open(path);
    const QString reason = bankUnusableReason(database, path);
    if (reason.isEmpty())
        return true;
    database.close();
    platform::dialogs().notice(cannotOpenNotice(reason));
    quit(1);
    return false;
}

QString connectAfterStart(data::Database &database)
{
    const QString path = platform::Paths::databaseFile();
    database.open(path, openWaitMs);
    // A bank found damaged since the start opens nothing more: the windows open
    // keep what they show, and refuse to write.
    const QString reason = unusableReason(database, path, Moment::AfterStart);
    if (!reason.isEmpty())
        database.close();
    return reason;
}

bool connectOrTell(data::Database &database, const QString &what)
{
    const QString reason = connectAfterStart(database);
    if (!reason.isEmpty())
        platform::dialogs().notice(what + QStringLiteral(" could not be opened: ") + reason);
    return reason.isEmpty();
}

} // namespace app
