#pragma once

#include "data/record_set.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {

class Premise;

class Database;

// The columns of the one settings row, in the order every settings select names them.
QStringList settingsColumns();
QString settingsStatement();
RecordSet selectSettings(Database &database);
// The settings row of a new bank, column by column (the last test none, on the whole
// bank): the start makes a missing row with them, and a window that finds none uses them.
const QList<QPair<QString, QString>> &defaultSettings();
// A new bank's value of column (names match ignoring case).
QString defaultSetting(const QString &column);
// The value of column in the row selectSettings read, or the new bank's when there is none.
QString settingOf(const RecordSet &row, const QString &column);
// Why settings were not stored in a bank that lost its settings row.
inline constexpr const char *kNoSettingsRow =
    "The question bank holds no settings row; it is made again at the next start.";

// Writes columns of the settings row and commits. False, with error saying why,
// when the bank refused them, the row could not be read or there is none.
// A setting is the student's choice of now: its callers say that it needs no premise
// (Premise::notNeeded()), and a last test is stored inside the change that read it.
bool storeSettings(Database &database, const QList<QPair<QString, QVariant>> &columns, Premise &premise,
                   QString *error);
bool storeSettings(Database &database, const QList<QPair<QString, QVariant>> &columns, Premise &&premise,
                   QString *error);

} // namespace data
