/*
 * Records SIGINT and SIGTERM in one process-wide flag, which the handler sets and Requested reads.
 * Construction clears the flag before installing the handler, so an earlier request does not carry
 * over.
 */
#include "platform/host/stop_signals.h"

namespace pc {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

StopSignals::StopSignals() {
    stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    installed_ = true;
}

StopSignals::~StopSignals() {
    Release();
}

bool StopSignals::Requested() {
    return stopRequested != 0;
}

void StopSignals::Release() {
    if (!installed_) {
        return;
    }
    // Cleared first, so the destructor does nothing after an explicit Release and cannot undo its
    // choice below.
    installed_ = false;
    if (stopRequested) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, nullptr);
        sigaction(SIGTERM, &ignore, nullptr);
        return;
    }
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
}

}  // namespace pc
