#include "data/settings_row.h"

#include "data/database.h"

namespace data {

QStringList settingsColumns()
{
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
    return QStringLiteral("select ") + settingsColumns().join(QStringLiteral(", ")) +
           QStringLiteral(" from Settings1");
}

RecordSet selectSettings(Database &database)
{
    return database.select(settingsStatement());
}

} // namespace data
