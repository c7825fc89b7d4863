// A host as a window is: everything that came while the program was busy is
// there at once at its next wait, as one burst. The clock moves only to the
// deadlines the program waits for.
#pragma once

#include <cstdint>
#include <deque>

#include "pc/host.h"

class BurstHost : public pc::Host {
  public:
    static pc::HostEvent Mouse(int16_t x, int16_t y, uint8_t buttons) {
        pc::HostEvent e;
        e.kind = pc::HostEvent::Kind::Mouse;
        e.mouse.x = x;
        e.mouse.y = y;
        e.mouse.buttons = buttons;
        return e;
    }

    uint64_t Now() override { return now; }
    bool WaitEvent(pc::HostEvent& event, uint64_t deadline, pc::WaitKind) override {
        if (PollEvent(event)) {
            return true;
        }
        now = deadline;
        ++idleWaits;
        return false;
    }
    bool PollEvent(pc::HostEvent& event) override {
        if (events.empty()) {
            return false;
        }
        event = events.front();
        events.pop_front();
        return true;
    }
    bool Interactive() const override { return false; }

    uint64_t now = 0;
    std::deque<pc::HostEvent> events;
    // Waits that found nothing to give: the machine had all of it by then.
    int idleWaits = 0;
};
