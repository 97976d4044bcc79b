/*
 * Names the columns of the single settings row in table Settings1, reads that row, and supplies a
 * new bank's default for each column when there is none. storeSettings reads the row first and
 * writes it only when it was read and exists, through updateRow, so the write is one committed
 * change carrying the caller's premise.
 */
#include "data/settings_row.h"

#include "data/database.h"
#include "data/row_writes.h"

namespace data {

QStringList settingsColumns()
{
    // The select names exactly these columns in this order, ID first; defaultSettings holds the
    // same columns without ID.
    return {QStringLiteral("ID"),        QStringLiteral("fontmain"),  QStringLiteral("fontbold"),
            QStringLiteral("fontItal"),  QStringLiteral("fontColor"), QStringLiteral("backcolor"),
            QStringLiteral("balloon"),   QStringLiteral("skin"),      QStringLiteral("Images"),
            QStringLiteral("state"),     QStringLiteral("Call"),      QStringLiteral("Correct"),
            QStringLiteral("Incorrect"), QStringLiteral("Score"),     QStringLiteral("Count"),
            QStringLiteral("Total"),     QStringLiteral("Chapter"),   QStringLiteral("Date1"),
            QStringLiteral("Time1"),     QStringLiteral("User"),      QStringLiteral("First")};
}

QString settingsStatement()
{
    // Gives "select ID, fontmain, fontbold, ... First from Settings1".
    return QStringLiteral("select ") + settingsColumns().join(QStringLiteral(", ")) +
           QStringLiteral(" from Settings1");
}

RecordSet selectSettings(Database &database)
{
    return database.select(settingsStatement());
}

const QList<QPair<QString, QString>> &defaultSettings()
{
    // Built once on first call and returned by reference, so callers never copy the list.
    static const QList<QPair<QString, QString>> row{
        {QStringLiteral("fontmain"), QStringLiteral("System")},
        {QStringLiteral("fontbold"), QStringLiteral("0")},
        {QStringLiteral("fontItal"), QStringLiteral("10")},
        {QStringLiteral("fontColor"), QStringLiteral("0")},
        {QStringLiteral("backcolor"), QStringLiteral("0")},
        {QStringLiteral("balloon"), QStringLiteral("00:00")},
        {QStringLiteral("skin"), QStringLiteral("Tessarine 2")},
        {QStringLiteral("Images"), QStringLiteral("")},
        {QStringLiteral("state"), QStringLiteral("Use Answer Button")},
        {QStringLiteral("Call"), QStringLiteral("")},
        {QStringLiteral("Correct"), QStringLiteral("0")},
        {QStringLiteral("Incorrect"), QStringLiteral("0")},
        {QStringLiteral("Score"), QStringLiteral("0")},
        {QStringLiteral("Count"), QStringLiteral("0")},
        {QStringLiteral("Total"), QStringLiteral("0")},
        {QStringLiteral("Chapter"), QStringLiteral("All")},
        {QStringLiteral("Date1"), QStringLiteral("")},
        {QStringLiteral("Time1"), QStringLiteral("")},
        {QStringLiteral("User"), QStringLiteral("Studiary")},
        {QStringLiteral("First"), QStringLiteral("Student")},
    };
    return row;
}

QString defaultSetting(const QString &column)
{
    // A linear walk over 20 entries; "SKIN" finds "Tessarine 2".
    for (const auto &[name, value] : defaultSettings())
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    // A column with no default, ID among them, gives an empty string.
    return {};
}

QString settingOf(const RecordSet &row, const QString &column)
{
    // With no current row, every column falls back to its default rather than reading a field of
    // an empty set.
    return row.hasCurrentRow() ? row.field(column) : defaultSetting(column);
}

bool storeSettings(Database &database, const QList<QPair<QString, QVariant>> &columns, Premise &premise,
                   QString *error)
{
    RecordSet row = selectSettings(database);
    // A row that could not be read is no missing row: nothing was stored.
    if (!database.lastError().isEmpty()) {
        if (error)
            *error = database.lastError();
        return false;
    }
    // Without the row the settings have nowhere to go: the student must hear that
    // they were not kept (the start makes the row again).
    if (!row.hasCurrentRow()) {
        if (error)
            *error = QString::fromLatin1(kNoSettingsRow);
        return false;
    }
    // The read happens outside the update's transaction; updateRow begins its own change and
    // checks the premise there.
    return updateRow(database, row, columns, premise, error);
}

bool storeSettings(Database &database, const QList<QPair<QString, QVariant>> &columns, Premise &&premise,
                   QString *error)
{
    // Binds the temporary premise to a named reference so the first overload can take it.
    return storeSettings(database, columns, premise, error);
}

} // namespace data
