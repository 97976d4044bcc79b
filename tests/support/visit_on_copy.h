#pragma once

#include "data/database.h"
#include "study/visit.h"

#include <QString>

namespace testing {

// A test case's visit, without a window, on a bank of its own (a copy at path, made by
// testing::BankCopies) through a connection of its own.
struct VisitOnCopy
{
    QString path;
    data::Database db;
    study::Visit visit;
};

} // namespace testing
