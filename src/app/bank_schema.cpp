#include "app/bank_schema.h"

#include "data/change_log.h"
#include "data/question_count.h"

#include <QList>

namespace app {

namespace {

struct Table
{
    const char *name;
    QStringList columns;
};

const QList<Table> &tables()
{
    static const QList<Table> all = {
        {"Questions", {"ID",       "Question", "Answer", "QNUM",     "A",      "B",     "C",        "D",
                       "Chapter",  "Picture",  "Call",   "E",        "picbox", "X",     "Memo",     "FF",
                       "Elephant", "Snoop",    "Photo",  "D_Strip1", "Video",  "Teach", "Remember", "XX"}},
        {"Settings1", {"ID",    "fontmain", "fontbold", "fontItal", "fontColor", "backcolor", "balloon",
                       "skin",  "Images",   "state",    "Call",     "Correct",   "Incorrect", "Score",
                       "Count", "Total",    "Chapter",  "Date1",    "Time1",     "User",      "First"}},
        {"Mark", {"ID", "Key", "XX"}},
        {"Chapters", {"ID", "Chapter", "Line"}},
        {"Clone",
         {"Date",     "Time",     "ID",      "Question", "Answer", "QNUM",    "A",        "B",     "C",
          "D",        "Chapter",  "Picture", "Call",     "E",      "picbox",  "X",        "Memo",  "Page",
          "FF",       "Elephant", "Snoop",   "Clone",    "Right",  "Wrong",   "Bookmark", "Total", "Score",
          "D_Strip1", "Video",    "Teach",   "Remember", "XX",     "MarkLast"}},
        {"Recall", {"ID", "Correct", "Incorrect", "Score", "Count", "Chapter", "Call", "QNUM"}},
        {"Terms", {"ID", "terms", "def", "chapter"}},
        {"Vocab", {"ID", "Terms", "Def", "Extra"}},
    };
    return all;
}

QString columnType(const QString &table, const QString &column)
{
    if (column == QLatin1String("ID"))
        return tablesGivingIdsOnce().contains(table) ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                     : QStringLiteral("INTEGER PRIMARY KEY");
    if (table == QLatin1String("Settings1") &&
        (column == QLatin1String("fontColor") || column == QLatin1String("backcolor")))
        return QStringLiteral("INTEGER");
    return QStringLiteral("TEXT");
}

} // namespace

QStringList tablesGivingIdsOnce()
{
    // Mark's IDs are positions, written as such; Settings1 is one row; a Vocab row is
    // held by its ID, and its delete checks the word; nothing reads Recall.
    return {QStringLiteral("Questions"), QStringLiteral("Chapters"), QStringLiteral("Clone"),
            QStringLiteral("Terms")};
}

QString chapterIndexName()
{
    return QStringLiteral("QuestionsByChapter");
}

QStringList indexNames()
{
    return {chapterIndexName(), QStringLiteral("MarkCounted")};
}

QStringList indexStatements()
{
    // Only the counted marks are in the second: a visit's few, not the table's row per
    // question, and a statement that finds or clears them reads only those.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"Questions\" (UPPER(Chapter))")
                .arg(chapterIndexName()),
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"Mark\" (\"ID\") WHERE \"XX\" IS NOT ''")
                .arg(indexNames()[1])};
}

int changeLogKept()
{
    return 50000;
}

QStringList changeLogStatements()
{
    const QStringList names = data::changeLogNames();
    // An update that leaves a row as it was is no change: it writes no page (SQLite
    // leaves an identical row alone), so an answer stored again costs no commit.
    QStringList changed;
    for (const QString &column : bankColumns(QStringLiteral("Questions")))
        changed << QStringLiteral("old.\"%1\" IS NOT new.\"%1\"").arg(column);
    return {
        data::changeLogTableStatement(),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" AFTER INSERT ON \"Questions\" BEGIN INSERT INTO "
                       "\"%2\" (\"ID\", \"Op\") VALUES (new.\"ID\", 'I'); END")
            .arg(names[1], names[0]),
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS \"%1\" AFTER UPDATE ON \"Questions\" WHEN %3 BEGIN INSERT INTO "
            "\"%2\" (\"ID\", \"Op\") SELECT old.\"ID\", 'D' WHERE old.\"ID\" IS NOT new.\"ID\" "
            "UNION ALL SELECT new.\"ID\", CASE WHEN old.\"ID\" IS new.\"ID\" THEN 'U' ELSE 'I' END; "
            "END")
            .arg(names[2], names[0], changed.join(QStringLiteral(" OR "))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" AFTER DELETE ON \"Questions\" BEGIN INSERT INTO "
                       "\"%2\" (\"ID\", \"Op\") VALUES (old.\"ID\", 'D'); END")
            .arg(names[3], names[0]),
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS \"%1\" AFTER INSERT ON \"%2\" WHEN new.\"Seq\" % 1000 = 0 "
            "BEGIN DELETE FROM \"%2\" WHERE \"Seq\" <= new.\"Seq\" - %3; END")
            .arg(names[4], names[0])
            .arg(changeLogKept()),
        // What a reader finds after its mark is every change since: an entry of the kept
        // range is neither removed nor rewritten, whoever tries.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" BEFORE DELETE ON \"%2\" WHEN old.\"Seq\" > "
                       "(SELECT max(\"Seq\") FROM \"%2\") - %3 BEGIN SELECT RAISE(IGNORE); END")
            .arg(names[5], names[0])
            .arg(changeLogKept()),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" BEFORE UPDATE ON \"%2\" BEGIN SELECT "
                       "RAISE(IGNORE); END")
            .arg(names[6], names[0])};
}

QStringList questionCountStatements()
{
    const QStringList names = data::questionCountNames();
    // Counted before the insert, so a row put in place of one with the same ID (INSERT
    // OR REPLACE) or passed over (INSERT OR IGNORE) adds nothing; an insert refused
    // takes its trigger's change back with it. An ID the insert gives reads -1 there.
    return QStringList{data::questionCountTableStatement()} + data::questionCountFillStatements() +
           QStringList{
               QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" BEFORE INSERT ON \"Questions\" WHEN "
                              "new.\"ID\" IS NULL OR new.\"ID\" = -1 OR NOT EXISTS (SELECT 1 FROM "
                              "\"Questions\" WHERE \"ID\" = new.\"ID\") BEGIN UPDATE \"%2\" SET \"Rows\" = "
                              "\"Rows\" + 1; END")
                   .arg(names[1], names[0]),
               QStringLiteral(
                   "CREATE TRIGGER IF NOT EXISTS \"%1\" AFTER DELETE ON \"Questions\" BEGIN UPDATE "
                   "\"%2\" SET \"Rows\" = \"Rows\" - 1; END")
                   .arg(names[2], names[0])};
}

QStringList bankTableNames()
{
    QStringList names;
    for (const Table &table : tables())
        names.append(QString::fromLatin1(table.name));
    return names;
}

QStringList bankColumns(const QString &table)
{
    for (const Table &t : tables()) {
        if (table == QLatin1String(t.name))
            return t.columns;
    }
    return {};
}

QString createTableStatement(const QString &table)
{
    const QStringList columns = bankColumns(table);
    if (columns.isEmpty())
        return {};
    QStringList definitions;
    for (const QString &column : columns)
        definitions.append(QLatin1Char('"') + column + QLatin1String("\" ") + columnType(table, column));
    return QLatin1String("CREATE TABLE \"") + table + QLatin1String("\" (") +
           definitions.join(QLatin1String(", ")) + QLatin1Char(')');
}

} // namespace app
