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
// open, a missing table Questions or column of it, or damage met; empty when it
// can serve.
QString bankUnusableReason(data::Database &database, const QString &path);

// The start's own check, for the table of contents as the start opens it: opens
// the question bank, and when it cannot serve says so and why and ends the
// program at once; the caller must then return without touching the database.
bool connectOrQuit(data::Database &database);

// Opens the question bank for a window or an action after the start. Another
// program's lock is waited for as a read waits (openWaitMs). Returns why the
// bank could not be opened, in words ("Another program is using the question
// bank …; please try again in a moment.", or that it is damaged, once a read
// met damage), or an empty text when it is open. Nothing ends: the program and
// the study visit go on.
QString connectAfterStart(data::Database &database);
// The same, telling a failure at once: "<what> could not be opened: <why>".
// False then: a window's opening closes the window again and returns.
bool connectOrTell(data::Database &database, const QString &what);

// How long an opening after the start waits for another program's lock: as
// long as any read waits (data::Database::BusyTimeoutMs); tests shorten it.
inline int openWaitMs = 5000;

} // namespace app
