// The host keyboard as the PC's: the physical keys, as SDL's scancodes (USB
// usage codes) and as the page's KeyboardEvent.code names, to set-1 scan
// codes. One table for every host that reads a real keyboard: the page's is
// generated from it when the page is built (tools/make_key_table.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

struct PcKey {
    uint8_t scan = 0;
    bool extended = false;  // sent with the E0 prefix
};

// One key: SDL's scancode (0, SDL_SCANCODE_UNKNOWN, for a key the window
// does not hand on) and the page's code name (null for one the page does not
// hand on), and the PC's scan code.
struct KeyRow {
    int sdl;
    const char* code;
    uint8_t scan;
    bool extended;
};

// The whole table, count rows.
const KeyRow* KeyRows(size_t* count);

// False for a host key the PC keyboard does not have.
bool PcKeyForSdlScancode(int sdlScancode, PcKey* key);

// True for the keys whose character depends on the host's layout (letters,
// digits, punctuation): their text comes from the host's text input.
bool TypesLayoutCharacter(const PcKey& key);

// The code page 437 character for a Unicode code point, 0 for none.
uint8_t Cp437ForCodePoint(uint32_t codePoint);

}  // namespace pc
