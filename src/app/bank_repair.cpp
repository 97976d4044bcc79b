#include "app/bank_repair.h"

#include "data/database.h"
#include "data/settings_row.h"
#include "data/transaction.h"

namespace app {

namespace {

// The settings of a new bank; the last test is none, on the whole bank.
const QList<QPair<QString, QString>> &defaultSettings()
{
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

int count(data::Database &db, const QString &sql)
{
    return db.select(sql).value(0).toInt();
}

} // namespace

QStringList repairBank(data::Database &db)
{
    QStringList repairs;

    if (data::selectSettings(db).recordCount() == 0) {
        const bool made = data::inOneTransaction(
            db,
            [&](QString *why) {
                if (db.insert(QStringLiteral("Settings1"), defaultSettings()))
                    return true;
                *why = db.lastError();
                return false;
            },
            nullptr);
        if (made)
            repairs << QStringLiteral("The settings were missing and have been set to their defaults.");
    }

    // Positions are marked by ID: the marks 1..N must all be there for a set of N questions.
    const int questions = count(db, QStringLiteral("SELECT count(*) FROM Questions"));
    const int missing = count(
        db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT count(*) FROM n WHERE i NOT IN (SELECT ID FROM Mark)")
                .arg(questions));
    if (questions > 0 && missing > 0) {
        const QString grow =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Mark (ID, Key, XX) SELECT i, '', '' FROM n WHERE i NOT IN "
                           "(SELECT ID FROM Mark)")
                .arg(questions);
        const bool grown = data::inOneTransaction(
            db,
            [&](QString *why) {
                if (db.execute(grow))
                    return true;
                *why = db.lastError();
                return false;
            },
            nullptr);
        if (grown)
            repairs << QStringLiteral(
                           "The position marks were %1 short of the %2 questions and have been added.")
                           .arg(missing)
                           .arg(questions);
    }
    return repairs;
}

QString repairNotice(const QStringList &repairs)
{
    return QStringLiteral("The question bank has been repaired:") + QChar(13) + repairs.join(QChar(13));
}

} // namespace app
