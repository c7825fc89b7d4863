/*
 * Gives the monotonic clock in microseconds and sleeps until a deadline, or reports Quit when a
 * stop is requested.
 */
#include "host/headless_host.h"

#include <time.h>

#include <cerrno>

#include "host/stop_signals.h"

namespace pc {

uint64_t HeadlessHost::Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1'000'000 + uint64_t(ts.tv_nsec) / 1000;
}

bool HeadlessHost::WaitEvent(HostEvent& event, uint64_t deadline, WaitKind) {
    for (;;) {
        // Tested before the deadline, so a stop request is reported even when the deadline has
        // already passed.
        if (StopSignals::Requested()) {
            event.kind = HostEvent::Kind::Quit;
            return true;
        }
        const uint64_t now = Now();
        if (now >= deadline) {
            return false;
        }
        const uint64_t wait = deadline - now;
        timespec ts{time_t(wait / 1'000'000), long(wait % 1'000'000) * 1000};
        // A signal cuts the sleep short; the loop then sees the request.
        nanosleep(&ts, nullptr);
    }
}

}  // namespace pc
