#pragma once

#include <QString>
#include <QVariantList>

namespace data {

// A statement and the values bound to its "?" parameters, in order. A value the
// student typed or the bank holds (a chapter's name) travels here, as a value,
// never inside the statement's text, so no character of it can cut or change the
// statement. The text alone converts to a query without values.
struct Query
{
    Query() = default;
    Query(const QString &statement) : text(statement) {} // NOLINT: a statement is a query
    Query(const QString &statement, const QVariantList &bound) : text(statement), values(bound) {}

    // The same query with more text after it (an order, a limit); its values stay.
    Query operator+(const QString &more) const { return {text + more, values}; }
    bool operator==(const Query &other) const = default;

    QString text;
    QVariantList values;
};

} // namespace data
