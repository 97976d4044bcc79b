#pragma once

#include "data/references.h"

#include <cstdio>

namespace testing {

// A test run whose program wrote a reference outside its registered writers fails,
// whatever the test checked: the refusal is told on stderr, and a run that passed
// returns 1.
inline int failedOnRefusedReferenceWrites(int failed)
{
    const int refused = data::references::ReferenceWrite::refused();
    if (refused == 0)
        return failed;
    std::fprintf(stderr,
                 "FAIL!  : %d write(s) of a reference outside a registered writer were refused "
                 "(data/references.h); see the critical messages above\n",
                 refused);
    return failed != 0 ? failed : 1;
}

} // namespace testing
