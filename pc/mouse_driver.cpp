/*
 * Turns mouse events into a clamped pointer position, button state and per-button press and
 * release counts. Update writes that state as events arrive, and Service hands it to callers
 * through registers. Both share the counts, which a query clears.
 */
#include "pc/mouse_driver.h"

#include <algorithm>

#include "pc/vga.h"

namespace pc {

namespace {

int16_t Clamp(int value, int limit) {
    return int16_t(std::clamp(value, 0, limit - 1));
}

}  // namespace

// Leaves buttons_ alone, so a button held across service 0 is not counted as a new press by the
// next Update.
void MouseDriver::Reset() {
    x_ = kScreenWidth / 2;
    y_ = kScreenHeight / 2;
    showCounter_ = -1;
    for (int b = 0; b < kButtons; ++b) {
        presses_[b] = Count{};
        releases_[b] = Count{};
    }
}

void MouseDriver::Report(Registers& regs, Count& count) {
    regs.ax = buttons_;
    regs.bx = count.count;
    regs.cx = uint16_t(count.x);
    regs.dx = uint16_t(count.y);
    // Only the number is cleared; a second query with no press between returns 0 and the last
    // position again.
    count.count = 0;
}

void MouseDriver::Service(Registers& regs) {
    switch (regs.ax) {
        case 0x00:
            Reset();
            regs.ax = 0xFFFF;
            regs.bx = 2;
            break;
        case 0x01:
            // Hides nest but shows do not: after two hides from 0 the counter is -2 and needs two
            // shows.
            if (showCounter_ < 0) {
                ++showCounter_;
            }
            break;
        case 0x02:
            --showCounter_;
            break;
        case 0x03:
            regs.bx = buttons_;
            regs.cx = uint16_t(x_);
            regs.dx = uint16_t(y_);
            break;
        case 0x04:
            // The signed cast comes first, so CX = 0xFFFF is -1 and clamps to 0, not to the right
            // edge.
            x_ = Clamp(int16_t(regs.cx), kScreenWidth);
            y_ = Clamp(int16_t(regs.dx), kScreenHeight);
            break;
        case 0x05:
        case 0x06: {
            const uint16_t button = regs.bx;
            if (button >= kButtons) {
                regs.ax = buttons_;
                regs.bx = regs.cx = regs.dx = 0;
                break;
            }
            Report(regs, regs.ax == 0x05 ? presses_[button] : releases_[button]);
            break;
        }
        default:
            // Service 0Ch among them: the driver calls no user handler, the
            // program's own handler runs from the serial mouse's vector.
            break;
    }
}

void MouseDriver::Update(const MouseEvent& event) {
    x_ = Clamp(event.x, kScreenWidth);
    y_ = Clamp(event.y, kScreenHeight);
    // With buttons_ 01 and event 11 (binary), changed is 10: only button 1 gains a press. buttons_
    // must keep its old value until here.
    const uint8_t changed = buttons_ ^ event.buttons;
    for (int b = 0; b < kButtons; ++b) {
        if (!(changed & (1 << b))) {
            continue;
        }
        Count& c = (event.buttons & (1 << b)) ? presses_[b] : releases_[b];
        ++c.count;
        c.x = x_;
        c.y = y_;
    }
    buttons_ = event.buttons & 0x07;
}

}  // namespace pc
