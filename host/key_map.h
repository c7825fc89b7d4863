// The host keyboard as the PC's: SDL's physical scancodes (USB usage codes)
// to set-1 scan codes, one table for every host that reads a real keyboard.
#pragma once

#include <cstdint>

namespace pc {

struct PcKey {
    uint8_t scan = 0;
    bool extended = false;  // sent with the E0 prefix
};

// False for a host key the PC keyboard does not have.
bool PcKeyForSdlScancode(int sdlScancode, PcKey* key);

// True for the keys whose character depends on the host's layout (letters,
// digits, punctuation): their text comes from the host's text input.
bool TypesLayoutCharacter(const PcKey& key);

// The code page 437 character for a Unicode code point, 0 for none.
uint8_t Cp437ForCodePoint(uint32_t codePoint);

}  // namespace pc
