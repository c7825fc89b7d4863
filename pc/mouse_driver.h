// The mouse driver: the state its hardware handler keeps from the serial
// mouse and the services it offers at vector 33h.
#pragma once

#include <cstdint>

#include "pc/host.h"
#include "pc/interrupts.h"

namespace pc {

class MouseDriver {
  public:
    static constexpr int kButtons = 3;

    // Service 0: pointer in the middle of the screen, hidden, counts cleared.
    void Reset();
    // The services of vector 33h, by AX.
    void Service(Registers& regs);
    // The hardware handler's work for one report of the mouse.
    void Update(const MouseEvent& event);

    int16_t x() const { return x_; }
    int16_t y() const { return y_; }
    uint8_t buttons() const { return buttons_; }
    // 0 is visible; every hide takes one off, every show adds one up to 0.
    int showCounter() const { return showCounter_; }
    bool visible() const { return showCounter_ >= 0; }

  private:
    struct Count {
        uint16_t count = 0;
        int16_t x = 0;
        int16_t y = 0;
    };
    void Report(Registers& regs, Count& count);

    int16_t x_ = 0;
    int16_t y_ = 0;
    uint8_t buttons_ = 0;
    int showCounter_ = -1;
    Count presses_[kButtons];
    Count releases_[kButtons];
};

}  // namespace pc
