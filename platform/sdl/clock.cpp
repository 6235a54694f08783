// The clock of the SDL back end: the system's monotonic clock, usable before
// the kit is started; Sleep(0) gives up the rest of the time slice.
#include <sched.h>
#include <time.h>

#include "platform.h"

int64_t QueryMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void Sleep(uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec wait{};
    wait.tv_sec = time_t(milliseconds / 1000);
    wait.tv_nsec = long(milliseconds % 1000) * 1000000L;
    timespec left{};
    // A signal may cut the wait short; sleep on for what is left.
    while (nanosleep(&wait, &left) != 0) wait = left;
}
