#pragma once

#include <QtGlobal>

#include <ctime>

namespace testing {

// The processor time the calling thread has used, in milliseconds. Other
// programs on a busy machine do not stretch it, as they stretch the wall clock:
// a bound on it catches work that is slow in itself, on any machine.
inline qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

} // namespace testing
