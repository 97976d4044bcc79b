#pragma once

#include "data/record_set.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {

class Database;

// The columns of the one settings row, in the order every settings select names them.
QStringList settingsColumns();
QString settingsStatement();
RecordSet selectSettings(Database &database);
// Why settings were not stored in a bank that lost its settings row.
inline constexpr const char *kNoSettingsRow =
    "The question bank holds no settings row; it is made again at the next start.";

// Writes columns of the settings row and commits. False, with error saying why,
// when the bank refused them, the row could not be read or there is none.
bool storeSettings(Database &database, const QList<QPair<QString, QVariant>> &columns, QString *error);

} // namespace data
