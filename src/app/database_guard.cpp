#include "app/database_guard.h"

#include "app/application.h"
#include "data/database.h"
#include "platform/paths.h"
#include "platform/services.h"

namespace app {

bool connectOrQuit(data::Database &database)
{
    if (database.open(platform::Paths::databaseFile()))
        return true;
    platform::dialogs().notice(QString::fromLatin1(kCannotOpenDatabase));
    quit(1);
    return false;
}

} // namespace app
