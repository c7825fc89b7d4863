// A host for a page in a web browser: the screen is a canvas, keys and the
// mouse come from the page's events, and the program sleeps in its waits
// until a timer or an event wakes it (the wait suspends the wasm stack and
// gives the browser its main thread back).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

namespace pc {

class WebHost : public Host {
  public:
    explicit WebHost(bool mute) : mute_(mute) {}

    bool OpenScreen(std::string& whyNot) override;
    void CloseScreen() override;
    void Present(const Frame& frame) override;
    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    bool PollEvent(HostEvent& event) override;
    void Beep() override;
    void Shutdown() override;
    bool Interactive() const override { return false; }

  private:
    bool TakeEvent(HostEvent& event);

    bool mute_;
    // A key goes to the program alone: what follows it waits for the next wait.
    bool keyHanded_ = false;
    std::vector<uint32_t> rgba_;
    uint32_t shownGeneration_ = 0;
    int16_t shownX_ = -1;
    int16_t shownY_ = -1;
    bool shownPointer_ = false;
    bool shownOnce_ = false;
};

}  // namespace pc
