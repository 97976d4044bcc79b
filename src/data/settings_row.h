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
// Writes columns of the settings row and commits. False, with error saying why,
// when the bank refused them or the row could not be read. A bank without the
// row has nowhere to keep them: nothing is written, and that is no failure.
bool storeSettings(Database &database, const QList<QPair<QString, QVariant>> &columns, QString *error);

} // namespace data
