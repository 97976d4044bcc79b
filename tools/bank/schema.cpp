#include "bank/schema.h"

#include "app/bank_schema.h"

namespace bankgen {

QStringList tableNames()
{
    return app::bankTableNames();
}

QStringList columns(const QString &table)
{
    return app::bankColumns(table);
}

QStringList schemaStatements(bool idsGivenOnce)
{
    QStringList statements;
    for (const QString &table : app::bankTableNames()) {
        QString statement = app::createTableStatement(table);
        if (!idsGivenOnce)
            statement.remove(QStringLiteral(" AUTOINCREMENT"));
        statements.append(statement);
    }
    // A bank made before the chapter index gets it from the start.
    if (idsGivenOnce)
        statements += app::indexStatements();
    return statements;
}

} // namespace bankgen
