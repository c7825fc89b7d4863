// A host with no screen and no input on the real clock (--video=headless):
// the program runs and draws into the framebuffer, timer ticks arrive, and
// a stop signal (held by the caller's StopSignals) ends it as closing a
// window would.
#pragma once

#include "pc/host.h"

namespace pc {

class HeadlessHost : public Host {
  public:
    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
};

}  // namespace pc
