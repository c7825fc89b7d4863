// SIGINT, SIGTERM and SIGHUP (a closed terminal) turned into a request to end
// the program, which a host answers at the program's next wait as it would
// the closing of a window: the exit routines run and the status is 0.
#pragma once

#include <csignal>

namespace pc {

class StopSignals {
  public:
    // Takes the signals over and lets them through where they were blocked,
    // so that one already pending is a request at once; SIGHUP stays ignored
    // where it was. Only one StopSignals may hold them at a time.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A signal has come since construction.
    static bool Requested();
    // Gives the signals back as they were before. Once a stop was requested
    // the program is ending: a repeated signal is ignored instead, so that
    // it cannot cut the exit routines short.
    void Release();

  private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction old_[3]{};
    sigset_t blocked_{};  // those of kSignals that were blocked before
    bool installed_ = false;
};

}  // namespace pc
