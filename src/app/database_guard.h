#pragma once

namespace data {
class Database;
}

namespace app {

inline constexpr const char *kCannotOpenDatabase = "Cannot open the database.  Aborting.";

// Opens the question bank for a window. When the file cannot be opened, says
// so and ends the program at once; the caller must then return without
// touching the database.
bool connectOrQuit(data::Database &database);

} // namespace app
