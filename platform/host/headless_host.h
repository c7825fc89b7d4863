// A host with no screen and no input on the real clock (--video=headless):
// the program runs and draws into the framebuffer, timer ticks arrive, and
// SIGINT or SIGTERM ends it as closing a window would.
#pragma once

#include "platform/host.h"
#include "platform/host/stop_signals.h"

namespace pc {

class HeadlessHost : public Host {
  public:
    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    void Shutdown() override;

  private:
    StopSignals signals_;
};

}  // namespace pc
