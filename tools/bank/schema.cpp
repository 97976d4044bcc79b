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
    return statements;
}

} // namespace bankgen
