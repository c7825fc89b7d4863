/*
 * Keeps one alarm for the process, set anew at each grant from the total bytes less the seconds
 * spent.
 */
#include "model/import_clock.h"

#include <unistd.h>

#include "model/child_reader.h"

ImportClock::ImportClock(int maxSeconds) : maxSeconds_(maxSeconds) {
    clock_gettime(CLOCK_MONOTONIC, &start_);
}

void ImportClock::Grant(uint64_t bytes) {
    bytes_ += bytes;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t spent = int64_t(now.tv_sec - start_.tv_sec);
    const int64_t left = ImportSeconds(bytes_, maxSeconds_) - spent;
    // alarm(0) would cancel the pending alarm, so time already used up still sets one second.
    alarm(static_cast<unsigned>(left > 0 ? left : 1));
}
