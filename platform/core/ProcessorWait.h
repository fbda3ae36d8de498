#pragma once
// The time the calling thread has waited for a processor so far (the
// kernel's run-queue delay), in milliseconds; 0 where the kernel does not
// tell it. What measures how long a thread went without serving events, or
// how long it took to reach a point, takes this wait off: on a loaded
// machine the thread is ready but not running, which is not the code's
// fault.

#include <cstdio>

inline long long ThreadProcessorWaitMs()
{
    unsigned long long run = 0, wait = 0;
    FILE *f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f)
        return 0;
    const int read = std::fscanf(f, "%llu %llu", &run, &wait);
    std::fclose(f);
    return read == 2 ? static_cast<long long>(wait / 1000000) : 0;
}
