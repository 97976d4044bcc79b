#include "app/database_guard.h"

#include "app/application.h"
#include "app/bank_repair.h"
#include "data/database.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QFileInfo>

namespace app {

namespace {

QString busy(const QString &file)
{
    return QStringLiteral("Another program is using the question bank %1.  Close it and start again.")
        .arg(file);
}

} // namespace

QString cannotOpenNotice(const QString &reason)
{
    return QString::fromLatin1(kCannotOpenDatabase) + QChar(13) + reason;
}

QString bankUnusableReason(data::Database &database, const QString &path)
{
    using Failure = data::Database::OpenFailure;
    const QString file = QFileInfo(path).fileName();
    if (database.isOpen()) {
        bool found = false;
        QString error;
        if (!lookUpTable(database, QStringLiteral("Questions"), &found, &error))
            return isBusyError(error)
                       ? busy(file)
                       : QStringLiteral("The question bank %1 could not be read: %2").arg(file, error);
        if (found)
            return {};
        return QStringLiteral("The question bank %1 has no table Questions: it holds no questions.")
            .arg(file);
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
        return QStringLiteral("The file %1 is empty: it holds no question bank.").arg(file);
    case Failure::ReadOnly:
        return QStringLiteral("The question bank %1 cannot be written: it or its folder is read-only.")
            .arg(file);
    case Failure::Busy:
        return busy(file);
    case Failure::Other:
        break;
    }
    return QStringLiteral("The question bank %1 could not be opened: %2").arg(file, database.lastError());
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

} // namespace app
