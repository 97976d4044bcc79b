#include "bank/schema.h"

namespace bankgen {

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
        return QStringLiteral("INTEGER PRIMARY KEY");
    if (table == QLatin1String("Settings1") &&
        (column == QLatin1String("fontColor") || column == QLatin1String("backcolor")))
        return QStringLiteral("INTEGER");
    return QStringLiteral("TEXT");
}

} // namespace

QStringList tableNames()
{
    QStringList names;
    for (const Table &table : tables())
        names.append(QString::fromLatin1(table.name));
    return names;
}

QStringList columns(const QString &table)
{
    for (const Table &t : tables()) {
        if (table == QLatin1String(t.name))
            return t.columns;
    }
    return {};
}

QStringList schemaStatements()
{
    QStringList statements;
    for (const Table &table : tables()) {
        const QString name = QString::fromLatin1(table.name);
        QStringList definitions;
        for (const QString &column : table.columns)
            definitions.append(QLatin1Char('"') + column + QLatin1String("\" ") + columnType(name, column));
        statements.append(QLatin1String("CREATE TABLE \"") + name + QLatin1String("\" (") +
                          definitions.join(QLatin1String(", ")) + QLatin1Char(')'));
    }
    return statements;
}

} // namespace bankgen
