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

QStringList schemaStatements()
{
    QStringList statements;
    for (const QString &table : app::bankTableNames())
        statements.append(app::createTableStatement(table));
    return statements;
}

} // namespace bankgen
