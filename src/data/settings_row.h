#pragma once

#include "data/record_set.h"

#include <QString>
#include <QStringList>

namespace data {

class Database;

// The columns of the one settings row, in the order every settings select names them.
QStringList settingsColumns();
QString settingsStatement();
RecordSet selectSettings(Database &database);

} // namespace data
