// A host with no screen and no input on the real clock (--video=headless):
// the program runs and draws into the framebuffer, timer ticks arrive, and
// SIGINT or SIGTERM ends it as closing a window would.
#pragma once

#include <csignal>

#include "platform/host.h"

namespace pc {

class HeadlessHost : public Host {
  public:
    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    void Shutdown() override;

  private:
    void Release();

    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    bool installed_ = false;
};

}  // namespace pc
