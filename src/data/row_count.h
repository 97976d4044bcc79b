#pragma once

#include "data/record_set.h"

namespace data {

// The number of rows of a statement, where nothing else of them is read. A
// record set converts to it, so a select and a count can fill the same variable.
class RowCount
{
public:
    RowCount() = default;
    explicit RowCount(int count) : m_count(count) {}
    RowCount(const RecordSet &set) : m_count(set.recordCount()) {}

    int recordCount() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace data
