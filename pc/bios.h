// BIOS services of the emulated PC: the keyboard (interrupt 16h) and the
// timer tick count kept by the BIOS's own handler at vector 8.
#pragma once

#include <cstdint>

namespace pc {

// Keyboard services 10h (wait for and take a key), 11h (look without taking:
// false when the buffer is empty) and 12h (extended shift state).
uint16_t BiosReadKey();
bool BiosPeekKey(uint16_t* code);
uint16_t BiosShiftState();
constexpr uint16_t kShiftCtrl = 1 << 2;
constexpr uint16_t kShiftAlt = 1 << 3;

// Ticks counted since start, about 18.2 a second.
uint32_t BiosTickCount();

}  // namespace pc
