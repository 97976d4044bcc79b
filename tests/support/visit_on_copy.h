#pragma once

#include "data/database.h"
#include "data/query.h"
#include "study/visit.h"
#include "support/bank_copies.h"
#include "support/other_writer.h"

#include <QString>
#include <QtTest>

#include <optional>

namespace testing {

// A test case's visit, without a window, on a bank of its own (a copy at path, made by
// testing::BankCopies) through a connection of its own.
struct VisitOnCopy
{
    QString path;
    data::Database db;
    study::Visit visit;

    // A new copy of banks' bank, with before (when given) committed on it by another
    // connection ("foreign") first, opened through db. The case fails when it could not.
    void open(BankCopies &banks, const QString &before = {})
    {
        path = banks.copy();
        QVERIFY(!path.isEmpty());
        if (!before.isEmpty())
            verifyOtherWrites(QStringLiteral("foreign"), path, before);
        QVERIFY(db.open(path));
    }

    // The visit on chapter, its set the rows statement reads, standing on row and
    // showing it.
    void standOn(const QString &chapter, const data::Query &statement, int row)
    {
        visit.scope().choose(chapter, std::nullopt);
        visit.set().take(db.select(statement));
        QVERIFY2(db.lastError().isEmpty(), qPrintable(db.lastError()));
        visit.set().rows().moveTo(row);
        visit.shown().shownAnother(&visit.set().rows());
    }
};

} // namespace testing
