/*
 * Runs without screen or input: a wait ends at its deadline on the monotonic clock or when SIGINT
 * or SIGTERM has set a shared flag. The constructor saves the previous signal actions, and Release
 * puts them back.
 */
#include "platform/host/headless_host.h"

#include <time.h>

#include <cerrno>

namespace pc {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

HeadlessHost::HeadlessHost() {
    stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    installed_ = true;
}

HeadlessHost::~HeadlessHost() {
    Release();
}

void HeadlessHost::Shutdown() {
    Release();
}

void HeadlessHost::Release() {
    // Shutdown and the destructor both come here; the flag makes the second call do nothing.
    if (installed_) {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        installed_ = false;
    }
}

uint64_t HeadlessHost::Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1'000'000 + uint64_t(ts.tv_nsec) / 1000;
}

bool HeadlessHost::WaitEvent(HostEvent& event, uint64_t deadline, WaitKind) {
    for (;;) {
        // Tested before the deadline and not cleared, so later waits also report Quit.
        if (stopRequested) {
            event.kind = HostEvent::Kind::Quit;
            return true;
        }
        const uint64_t now = Now();
        if (now >= deadline) {
            return false;
        }
        // Microseconds split for nanosleep: 1,500,000 becomes 1 s and 500,000,000 ns.
        const uint64_t wait = deadline - now;
        timespec ts{time_t(wait / 1'000'000), long(wait % 1'000'000) * 1000};
        // A signal cuts the sleep short; the loop then sees the request.
        nanosleep(&ts, nullptr);
    }
}

}  // namespace pc
