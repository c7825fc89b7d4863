/*
 * The handler only sets a flag, which Requested reads. The constructor saves the old actions and
 * which signals were blocked, and Release uses both to undo it, unless a stop has come. The flag
 * is shared by the whole process.
 */
#include "host/stop_signals.h"

namespace pc {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so that a signal arriving during the loop is not lost.
    stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigset_t ours;
    sigemptyset(&ours);
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], nullptr, &old_[i]);
        // Started with hang-ups ignored (nohup), the program outlives its terminal.
        if (kSignals[i] == SIGHUP && old_[i].sa_handler == SIG_IGN) {
            // Skipping also keeps it out of ours, so its blocking is left alone.
            continue;
        }
        sigaction(kSignals[i], &action, nullptr);
        sigaddset(&ours, kSignals[i]);
    }
    sigset_t before;
    // Only now, with the handlers in place: a pending signal is delivered here.
    sigprocmask(SIG_UNBLOCK, &ours, &before);
    sigemptyset(&blocked_);
    for (int signal : kSignals) {
        if (sigismember(&before, signal) == 1) {
            sigaddset(&blocked_, signal);
        }
    }
    installed_ = true;
}

StopSignals::~StopSignals() {
    Release();
}

bool StopSignals::Requested() {
    return stopRequested != 0;
}

void StopSignals::Release() {
    // Makes the destructor harmless after an explicit Release.
    if (!installed_) {
        return;
    }
    installed_ = false;
    if (stopRequested) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (int signal : kSignals) {
            sigaction(signal, &ignore, nullptr);
        }
        return;
    }
    sigprocmask(SIG_BLOCK, &blocked_, nullptr);
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], &old_[i], nullptr);
    }
}

}  // namespace pc
