#pragma once

#include <QString>

namespace data {
class Database;
}

namespace app {

inline constexpr const char *kCannotOpenDatabase = "Cannot open the database.  Aborting.";

// The message of a bank that cannot serve: the fixed first line, then on a line
// of its own why, so "the bank is damaged" is told from "try again".
QString cannotOpenNotice(const QString &reason);

// Why the bank at path cannot serve through database: the reason of its failed
// open, or a missing table Questions; empty when it can serve.
QString bankUnusableReason(data::Database &database, const QString &path);

// Opens the question bank for a window. When the file cannot be opened, or it
// holds no questions table, says so and why, and ends the program at once; the
// caller must then return without touching the database.
bool connectOrQuit(data::Database &database);

} // namespace app
