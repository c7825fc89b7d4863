// The BIOS's keyboard: the shift state it keeps from the make and break codes
// it sees at vector 9, the translation of a key into the 16-bit code of the
// enhanced services (scan code high, character low) and the key buffer.
#pragma once

#include <cstdint>

#include "pc/bios.h"
#include "pc/host.h"

namespace pc {

// Bits of the extended shift state (service 12h).
constexpr uint16_t kShiftRight = 1 << 0;
constexpr uint16_t kShiftLeft = 1 << 1;
constexpr uint16_t kShiftScrollLock = 1 << 4;
constexpr uint16_t kShiftNumLock = 1 << 5;
constexpr uint16_t kShiftCapsLock = 1 << 6;
constexpr uint16_t kShiftInsert = 1 << 7;
constexpr uint16_t kShiftLeftCtrl = 1 << 8;
constexpr uint16_t kShiftLeftAlt = 1 << 9;
constexpr uint16_t kShiftRightCtrl = 1 << 10;
constexpr uint16_t kShiftRightAlt = 1 << 11;

class BiosKeyboard {
  public:
    // A ring of 16 words, one always free, as in the BIOS data area.
    static constexpr int kBufferWords = 16;
    static constexpr int kCapacity = kBufferWords - 1;

    void Reset();

    // What the BIOS's vector 9 handler does with one latched key: false when
    // the key had a code and the buffer was full (the BIOS beeps then).
    bool HandleKey(const KeyEvent& key);

    bool Peek(uint16_t* code) const;
    bool Take(uint16_t* code);
    bool Store(uint16_t code);
    int count() const { return (tail_ - head_ + kBufferWords) % kBufferWords; }

    uint16_t ShiftState() const;

    // The code the enhanced services give for a key with this shift state, or
    // -1 when the key puts nothing into the buffer.
    static int CodeFor(uint8_t scan, bool extended, uint16_t shiftState);

  private:
    void TakeLocks(const KeyEvent& key);
    bool ComposesDigit(const KeyEvent& key) const;

    uint16_t buffer_[kBufferWords] = {};
    int head_ = 0;
    int tail_ = 0;
    uint16_t state_ = 0;
    int compose_ = -1;  // the Alt+keypad number being typed, -1 for none
};

}  // namespace pc
