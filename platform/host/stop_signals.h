// SIGINT and SIGTERM turned into a request to end the program, which a host
// answers at the program's next wait as it would the closing of a window:
// the exit routines run and the status is 0.
#pragma once

#include <csignal>

namespace pc {

class StopSignals {
  public:
    // Takes both signals over; only one StopSignals may hold them at a time.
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
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    bool installed_ = false;
};

}  // namespace pc
