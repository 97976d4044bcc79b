#pragma once

#include "data/database.h"
#include "data/premise.h"
#include "data/transaction.h"

namespace testing {

// One write of a test as a change of its own, committed at once. The test writes as
// another program would, decided on nothing the program showed: no premise.
template <class Write> bool writeNow(data::Database &db, Write write)
{
    data::Transaction change(db, data::Premise::notNeeded());
    return change.begun() && write(change) && change.commit();
}

} // namespace testing
