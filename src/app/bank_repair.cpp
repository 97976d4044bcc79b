#include "app/bank_repair.h"

#include "app/bank_ids.h"
#include "app/bank_schema.h"
#include "data/change_log.h"
#include "data/database.h"
#include "data/premise.h"
#include "data/question_count.h"
#include "data/settings_row.h"
#include "data/transaction.h"

#include <QFileInfo>
#include <QSet>

namespace app {

namespace {

// The tables a start may make again, none of which holds work that a repair
// could lose: what each holds, and what it is filled with when made.
struct Remade
{
    const char *table;
    const char *holds;
    const char *fill; // an INSERT run after the CREATE, or null
    const char *made; // the end of the notice's line
};

const Remade kRemade[] = {
    {"Settings1", "the settings", nullptr, "has been made again."},
    {"Mark", "the position marks", nullptr, "has been made again."},
    // The chapters the questions are filed under, in the order of their first question.
    {"Chapters", "the chapter list",
     "INSERT INTO Chapters (Chapter) SELECT Chapter FROM Questions WHERE trim(Chapter) <> '' AND "
     "upper(trim(Chapter)) <> 'ALL' GROUP BY upper(Chapter) ORDER BY min(ID)",
     "has been made again from the chapters of the questions."},
    {"Clone", "the saved sessions", nullptr, "has been made again, empty."},
    {"Terms", "the terminology library", nullptr, "has been made again, empty."},
    {"Vocab", "the vocabulary test", nullptr, "has been made again, empty."},
};

int count(data::Database &db, const QString &sql)
{
    return db.select(sql).value(0).toInt();
}

// Runs the statements as one transaction; false (with the bank's reason) when it does not take them.
bool runAll(data::Database &db, const QStringList &statements, QString *unstored)
{
    QString error;
    const bool ok = data::inOneTransaction(
        db, data::Premise::notNeeded(), // the start's repairs
        [&](data::Transaction &change, QString *why) {
            for (const QString &sql : statements) {
                if (!change.execute(sql)) {
                    *why = db.lastError();
                    return false;
                }
            }
            return true;
        },
        &error);
    if (!ok && unstored)
        *unstored = error.isEmpty() ? db.lastError() : error;
    return ok;
}

} // namespace

bool lookUpTable(data::Database &db, const QString &table, bool *found, QString *error)
{
    const data::RecordSet names = db.select(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?)"),
        {table});
    if (!db.lastError().isEmpty()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    *found = names.value(0).toInt() > 0;
    return true;
}

bool missingQuestionColumns(data::Database &db, QStringList *missing, QString *error)
{
    // The table's columns, from its schema alone: no page of its rows is read.
    data::RecordSet columns = db.select(QStringLiteral("SELECT name FROM pragma_table_info('Questions')"));
    if (!db.lastError().isEmpty()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    QSet<QString> present;
    for (columns.moveFirst(); !columns.atEnd(); columns.moveNext())
        present.insert(columns.value(0).toString().toUpper());
    missing->clear();
    for (const QString &column : bankColumns(QStringLiteral("Questions"))) {
        if (!present.contains(column.toUpper()))
            missing->append(column);
    }
    return true;
}

BankCheck checkQuestions(data::Database &db, const QString &file, QString *why)
{
    const QString damaged =
        QStringLiteral("The question bank %1 is damaged: part of it cannot be read.  Put a backup copy of %1 "
                       "in its place and start again.")
            .arg(file);
    const auto unreadable = [&](const QString &error) {
        if (data::isBusyError(error)) {
            *why = error;
            return BankCheck::Busy;
        }
        *why = db.damaged() ? damaged
                            : QStringLiteral("The question bank %1 could not be read: %2").arg(file, error);
        return BankCheck::Unusable;
    };
    bool found = false;
    QString error;
    if (!lookUpTable(db, QStringLiteral("Questions"), &found, &error))
        return unreadable(error);
    if (!found) {
        *why =
            QStringLiteral("The question bank %1 has no table Questions: it holds no questions.").arg(file);
        return BankCheck::Unusable;
    }
    QStringList missing;
    if (!missingQuestionColumns(db, &missing, &error))
        return unreadable(error);
    if (!missing.isEmpty()) {
        *why = QStringLiteral("The table Questions of the question bank %1 has no column%2 %3: it is damaged "
                              "or not a question bank of this program.")
                   .arg(file, missing.size() == 1 ? QString() : QStringLiteral("s"),
                        missing.join(QStringLiteral(", ")));
        return BankCheck::Unusable;
    }
    if (db.damaged()) {
        *why = damaged;
        return BankCheck::Unusable;
    }
    return BankCheck::Sound;
}

bool removeEmptyQuestions(data::Database &db, QStringList *repairs, QString *unstored)
{
    const auto refused = [&] {
        if (unstored)
            *unstored = db.lastError();
        return false;
    };
    data::RecordSet columns = db.select(QStringLiteral("SELECT name FROM pragma_table_info('Questions')"));
    if (!db.lastError().isEmpty())
        return refused();
    QStringList empty;
    for (columns.moveFirst(); !columns.atEnd(); columns.moveNext()) {
        QString name = columns.value(0).toString();
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        empty << QStringLiteral("coalesce(CAST(\"%1\" AS TEXT), '') = ''").arg(name);
    }
    if (empty.isEmpty())
        return true;
    const QString nothing = empty.join(QStringLiteral(" AND "));
    data::RecordSet found = db.select(QStringLiteral("SELECT ID FROM Questions WHERE ") + nothing +
                                      QStringLiteral(" ORDER BY ID"));
    if (!db.lastError().isEmpty())
        return refused();
    if (found.recordCount() == 0)
        return true;
    if (!runAll(db, {QStringLiteral("DELETE FROM Questions WHERE ") + nothing}, unstored))
        return false;
    QStringList ids;
    for (found.moveFirst(); !found.atEnd() && ids.size() < 10; found.moveNext())
        ids << found.field(QStringLiteral("ID"));
    if (found.recordCount() > ids.size())
        ids << QStringLiteral("…");
    const QString named = ids.join(QStringLiteral(", "));
    *repairs << (found.recordCount() == 1
                     ? QStringLiteral("A question row held nothing at all (ID %1) and has been removed.")
                           .arg(named)
                     : QStringLiteral("%1 question rows held nothing at all (ID %2) and have been removed.")
                           .arg(found.recordCount())
                           .arg(named));
    return true;
}

QStringList repairBank(data::Database &db, QString *unstored)
{
    QStringList repairs;

    // Read before anything is written: a table whose pages are damaged stops the repair here
    // (counted on the table itself, not on the chapter index).
    const data::RecordSet counted = db.select(QStringLiteral("SELECT count(*) FROM Questions NOT INDEXED"));
    if (!db.lastError().isEmpty()) {
        if (unstored)
            *unstored = db.lastError();
        return repairs;
    }
    const int questions = counted.value(0).toInt();

    for (const Remade &r : kRemade) {
        const QString table = QString::fromLatin1(r.table);
        bool found = false;
        if (!lookUpTable(db, table, &found, unstored))
            return repairs;
        if (found)
            continue;
        QStringList statements{createTableStatement(table)};
        if (r.fill)
            statements << QString::fromLatin1(r.fill);
        if (!runAll(db, statements, unstored))
            return repairs;
        repairs << QStringLiteral("The table %1 (%2) was missing and %3")
                       .arg(table, QString::fromLatin1(r.holds), QString::fromLatin1(r.made));
    }

    // The chapter list is read by the table of contents before anything else:
    // damage in its pages is damage of the bank, told by the start as such.
    db.select(QStringLiteral("SELECT count(*) FROM Chapters"));
    const data::RecordSet settings = data::selectSettings(db);
    if (!db.lastError().isEmpty()) {
        if (unstored)
            *unstored = db.lastError();
        return repairs;
    }
    if (!removeEmptyQuestions(db, &repairs, unstored))
        return repairs;
    if (settings.recordCount() == 0) {
        QString error;
        const bool made = data::inOneTransaction(
            db, data::Premise::notNeeded(), // the start's repair
            [&](data::Transaction &change, QString *why) {
                if (change.insert(QStringLiteral("Settings1"), data::defaultSettings()))
                    return true;
                *why = db.lastError();
                return false;
            },
            &error);
        if (!made) {
            if (unstored)
                *unstored = error;
            return repairs;
        }
        repairs << QStringLiteral("The settings were missing and have been set to their defaults.");
    } else if (settings.recordCount() > 1) {
        // Every reader and writer takes the first row; the others are never seen.
        if (!runAll(
                db,
                {QStringLiteral("DELETE FROM Settings1 WHERE rowid <> (SELECT min(rowid) FROM Settings1)")},
                unstored))
            return repairs;
        repairs << QStringLiteral("The settings were stored %1 times; the first, which the program uses, "
                                  "has been kept and the others removed.")
                       .arg(settings.recordCount());
    }

    // Positions are marked by ID: the marks 1..N must all be there for a set of N questions.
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
        if (!runAll(db, {grow}, unstored))
            return repairs;
        repairs << QStringLiteral("The position marks were %1 short of the %2 questions and have been added.")
                       .arg(missing)
                       .arg(questions);
    }
    return repairs;
}

namespace {

// The line of a repair the bank did not take, once: a start that waits for another
// program's lock looks again, and a look that got further leaves an earlier line out.
void tellUnstoredRepair(QStringList *repairs, const QString &unstored)
{
    static const QString line =
        QStringLiteral("A repair could not be stored (%1); it will be tried again at the next start.");
    const QString begins = line.left(line.indexOf(QLatin1String("%1")));
    repairs->removeIf([&](const QString &said) { return said.startsWith(begins); });
    if (!unstored.isEmpty())
        *repairs << line.arg(unstored);
}

} // namespace

namespace {

// The indexes, the change log and the question count a bank made before lacks (or lost to another
// program), made in one transaction; told nowhere.
bool makeIndexes(data::Database &db, QString *unstored)
{
    const QStringList log = data::changeLogNames();
    const QStringList count = data::questionCountNames();
    const data::RecordSet there = db.select(
        QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN (?, ?)), "
                       "(SELECT count(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?, ?, ?)), "
                       "(SELECT count(*) FROM sqlite_master WHERE name IN (?, ?, ?))"),
        {indexNames()[0], indexNames()[1], log[0], log[1], log[2], log[3], log[4], log[5], log[6], count[0],
         count[1], count[2]});
    if (!db.lastError().isEmpty()) {
        *unstored = db.lastError();
        return false;
    }
    QStringList missing;
    if (there.value(0).toInt() < indexNames().size())
        missing += indexStatements();
    if (there.value(1).toInt() < log.size())
        missing += changeLogStatements();
    // A part of the count missing: what it kept meanwhile is not to be trusted.
    if (there.value(2).toInt() < count.size())
        missing += questionCountStatements();
    return missing.isEmpty() || runAll(db, missing, unstored);
}

QString rebuiltLine(const QStringList &tables)
{
    const QString named = tables.size() == 1 ? tables.first()
                                             : tables.mid(0, tables.size() - 1).join(QStringLiteral(", ")) +
                                                   QStringLiteral(" and ") + tables.last();
    return (tables.size() == 1 ? QStringLiteral("The table %1 was") : QStringLiteral("The tables %1 were"))
               .arg(named) +
           QStringLiteral(
               " made anew, so that the ID of a deleted row is never given again; every row was kept.");
}

} // namespace

QString repairNotice(const QStringList &repairs)
{
    return QStringLiteral("The question bank has been repaired:") + QChar(13) + repairs.join(QChar(13));
}

StartBank openAndRepair(data::Database &db, const QString &path, int busyTimeoutMs, QStringList *repairs,
                        const std::function<void()> &beforeLongRepair)
{
    if (!db.isOpen() && !db.open(path, busyTimeoutMs))
        return db.openFailure() == data::Database::OpenFailure::Busy ? StartBank::Busy : StartBank::Unusable;
    db.setBusyTimeout(busyTimeoutMs);
    // Without its questions, whole, the bank cannot serve; nothing else is worth mending,
    // and nothing is written into a file that is damaged or not a bank of ours.
    QString why;
    QString unstored;
    const BankCheck check = checkQuestions(db, QFileInfo(path).fileName(), &why);
    if (check == BankCheck::Sound) {
        *repairs += repairBank(db, &unstored);
        QStringList rebuilt;
        if (unstored.isEmpty() && giveIdsOnce(db, &unstored, &rebuilt, beforeLongRepair) &&
            !rebuilt.isEmpty())
            *repairs << rebuiltLine(rebuilt);
        if (unstored.isEmpty())
            makeIndexes(db, &unstored);
        // The tables made anew left the old ones' pages free: the file would stay twice
        // its size. A bank held meanwhile keeps them, harmlessly, until a later VACUUM.
        if (!rebuilt.isEmpty() && !db.damaged())
            static_cast<void>(db.executeWithoutPremise(QStringLiteral("VACUUM")));
    }
    db.setBusyTimeout(data::Database::BusyTimeoutMs);
    // A bank that cannot serve is told by the table of contents, not as a repair.
    const bool unusable = check == BankCheck::Unusable || db.damaged();
    tellUnstoredRepair(repairs, check == BankCheck::Sound && !unusable ? unstored : QString());
    if (check == BankCheck::Busy || data::isBusyError(unstored))
        return StartBank::Busy;
    if (unusable)
        return StartBank::Unusable;
    return StartBank::Ready;
}

} // namespace app
