/*
 * Holds one table that ties SDL scancodes and page code names to set-1 scan codes, and another
 * with the upper half of code page 437. PcKeyForSdlScancode turns a host key into a PC key,
 * TypesLayoutCharacter tells from that key whether its text depends on the host's layout, and
 * Cp437ForCodePoint turns a character of text into the PC's byte. KeyRows hands out the key table
 * itself. The data is constant and nothing is kept between calls.
 */
#include "host/key_map.h"

#include <SDL2/SDL_scancode.h>

namespace pc {

namespace {

// The window hands on neither the Windows keys nor the menu key; the page
// has no name for the ISO key left of Enter and never sees PrintScreen.
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_ESCAPE, "Escape", 0x01, false},
    {SDL_SCANCODE_1, "Digit1", 0x02, false},
    {SDL_SCANCODE_2, "Digit2", 0x03, false},
    {SDL_SCANCODE_3, "Digit3", 0x04, false},
    {SDL_SCANCODE_4, "Digit4", 0x05, false},
    {SDL_SCANCODE_5, "Digit5", 0x06, false},
    {SDL_SCANCODE_6, "Digit6", 0x07, false},
    {SDL_SCANCODE_7, "Digit7", 0x08, false},
    {SDL_SCANCODE_8, "Digit8", 0x09, false},
    {SDL_SCANCODE_9, "Digit9", 0x0A, false},
    {SDL_SCANCODE_0, "Digit0", 0x0B, false},
    {SDL_SCANCODE_MINUS, "Minus", 0x0C, false},
    {SDL_SCANCODE_EQUALS, "Equal", 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, "Backspace", 0x0E, false},
    {SDL_SCANCODE_TAB, "Tab", 0x0F, false},
    {SDL_SCANCODE_Q, "KeyQ", 0x10, false},
    {SDL_SCANCODE_W, "KeyW", 0x11, false},
    {SDL_SCANCODE_E, "KeyE", 0x12, false},
    {SDL_SCANCODE_R, "KeyR", 0x13, false},
    {SDL_SCANCODE_T, "KeyT", 0x14, false},
    {SDL_SCANCODE_Y, "KeyY", 0x15, false},
    {SDL_SCANCODE_U, "KeyU", 0x16, false},
    {SDL_SCANCODE_I, "KeyI", 0x17, false},
    {SDL_SCANCODE_O, "KeyO", 0x18, false},
    {SDL_SCANCODE_P, "KeyP", 0x19, false},
    {SDL_SCANCODE_LEFTBRACKET, "BracketLeft", 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, "BracketRight", 0x1B, false},
    {SDL_SCANCODE_RETURN, "Enter", 0x1C, false},
    {SDL_SCANCODE_LCTRL, "ControlLeft", 0x1D, false},
    {SDL_SCANCODE_A, "KeyA", 0x1E, false},
    {SDL_SCANCODE_S, "KeyS", 0x1F, false},
    {SDL_SCANCODE_D, "KeyD", 0x20, false},
    {SDL_SCANCODE_F, "KeyF", 0x21, false},
    {SDL_SCANCODE_G, "KeyG", 0x22, false},
    {SDL_SCANCODE_H, "KeyH", 0x23, false},
    {SDL_SCANCODE_J, "KeyJ", 0x24, false},
    {SDL_SCANCODE_K, "KeyK", 0x25, false},
    {SDL_SCANCODE_L, "KeyL", 0x26, false},
    {SDL_SCANCODE_SEMICOLON, "Semicolon", 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, "Quote", 0x28, false},
    {SDL_SCANCODE_GRAVE, "Backquote", 0x29, false},
    {SDL_SCANCODE_LSHIFT, "ShiftLeft", 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, "Backslash", 0x2B, false},
    {SDL_SCANCODE_NONUSHASH, nullptr, 0x2B, false},
    {SDL_SCANCODE_Z, "KeyZ", 0x2C, false},
    {SDL_SCANCODE_X, "KeyX", 0x2D, false},
    {SDL_SCANCODE_C, "KeyC", 0x2E, false},
    {SDL_SCANCODE_V, "KeyV", 0x2F, false},
    {SDL_SCANCODE_B, "KeyB", 0x30, false},
    {SDL_SCANCODE_N, "KeyN", 0x31, false},
    {SDL_SCANCODE_M, "KeyM", 0x32, false},
    {SDL_SCANCODE_COMMA, "Comma", 0x33, false},
    {SDL_SCANCODE_PERIOD, "Period", 0x34, false},
    {SDL_SCANCODE_SLASH, "Slash", 0x35, false},
    {SDL_SCANCODE_RSHIFT, "ShiftRight", 0x36, false},
    {SDL_SCANCODE_KP_MULTIPLY, "NumpadMultiply", 0x37, false},
    {SDL_SCANCODE_LALT, "AltLeft", 0x38, false},
    {SDL_SCANCODE_SPACE, "Space", 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, "CapsLock", 0x3A, false},
    {SDL_SCANCODE_F1, "F1", 0x3B, false},
    {SDL_SCANCODE_F2, "F2", 0x3C, false},
    {SDL_SCANCODE_F3, "F3", 0x3D, false},
    {SDL_SCANCODE_F4, "F4", 0x3E, false},
    {SDL_SCANCODE_F5, "F5", 0x3F, false},
    {SDL_SCANCODE_F6, "F6", 0x40, false},
    {SDL_SCANCODE_F7, "F7", 0x41, false},
    {SDL_SCANCODE_F8, "F8", 0x42, false},
    {SDL_SCANCODE_F9, "F9", 0x43, false},
    {SDL_SCANCODE_F10, "F10", 0x44, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock", 0x45, false},
    {SDL_SCANCODE_SCROLLLOCK, "ScrollLock", 0x46, false},
    {SDL_SCANCODE_KP_7, "Numpad7", 0x47, false},
    {SDL_SCANCODE_KP_8, "Numpad8", 0x48, false},
    {SDL_SCANCODE_KP_9, "Numpad9", 0x49, false},
    {SDL_SCANCODE_KP_MINUS, "NumpadSubtract", 0x4A, false},
    {SDL_SCANCODE_KP_4, "Numpad4", 0x4B, false},
    {SDL_SCANCODE_KP_5, "Numpad5", 0x4C, false},
    {SDL_SCANCODE_KP_6, "Numpad6", 0x4D, false},
    {SDL_SCANCODE_KP_PLUS, "NumpadAdd", 0x4E, false},
    {SDL_SCANCODE_KP_1, "Numpad1", 0x4F, false},
    {SDL_SCANCODE_KP_2, "Numpad2", 0x50, false},
    {SDL_SCANCODE_KP_3, "Numpad3", 0x51, false},
    {SDL_SCANCODE_KP_0, "Numpad0", 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, "NumpadDecimal", 0x53, false},
    {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash", 0x56, false},
    {SDL_SCANCODE_F11, "F11", 0x57, false},
    {SDL_SCANCODE_F12, "F12", 0x58, false},
    {SDL_SCANCODE_KP_ENTER, "NumpadEnter", 0x1C, true},
    {SDL_SCANCODE_RCTRL, "ControlRight", 0x1D, true},
    {SDL_SCANCODE_KP_DIVIDE, "NumpadDivide", 0x35, true},
    {SDL_SCANCODE_PRINTSCREEN, nullptr, 0x37, true},
    {SDL_SCANCODE_RALT, "AltRight", 0x38, true},
    {SDL_SCANCODE_PAUSE, "Pause", 0x46, true},
    {SDL_SCANCODE_HOME, "Home", 0x47, true},
    {SDL_SCANCODE_UP, "ArrowUp", 0x48, true},
    {SDL_SCANCODE_PAGEUP, "PageUp", 0x49, true},
    {SDL_SCANCODE_LEFT, "ArrowLeft", 0x4B, true},
    {SDL_SCANCODE_RIGHT, "ArrowRight", 0x4D, true},
    {SDL_SCANCODE_END, "End", 0x4F, true},
    {SDL_SCANCODE_DOWN, "ArrowDown", 0x50, true},
    {SDL_SCANCODE_PAGEDOWN, "PageDown", 0x51, true},
    {SDL_SCANCODE_INSERT, "Insert", 0x52, true},
    {SDL_SCANCODE_DELETE, "Delete", 0x53, true},
    {SDL_SCANCODE_UNKNOWN, "MetaLeft", 0x5B, true},
    {SDL_SCANCODE_UNKNOWN, "MetaRight", 0x5C, true},
    {SDL_SCANCODE_UNKNOWN, "ContextMenu", 0x5D, true},
};

// Code page 437 from 80h up, as Unicode.
const uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

// Hands out the table itself, not a copy, so the caller must not free it. It has no end marker:
// the count is the limit. A row's code may be null, as for PrintScreen, and its sdl may be
// SDL_SCANCODE_UNKNOWN, as for MetaLeft, so a caller has to test the one it uses.
const KeyRow* KeyRows(size_t* count) {
    *count = sizeof kKeys / sizeof kKeys[0];
    return kKeys;
}

// Searches the table from the top and copies out the first match. On false, key is left as it was,
// so the result must be tested before key is read. Two host keys can give the same PC key: the
// backslash and SDL_SCANCODE_NONUSHASH both give 2Bh.
bool PcKeyForSdlScancode(int sdlScancode, PcKey* key) {
    for (const KeyRow& e : kKeys) {
        // The rows for keys that the window does not hand on hold SDL_SCANCODE_UNKNOWN. Without
        // the second test, a key SDL cannot name would match the first of them and come out as
        // MetaLeft, 5Bh with the prefix.
        if (e.sdl == sdlScancode && e.sdl != SDL_SCANCODE_UNKNOWN) {
            key->scan = e.scan;
            key->extended = e.extended;
            return true;
        }
    }
    return false;
}

bool TypesLayoutCharacter(const PcKey& key) {
    // Prefixed keys share scan numbers with plain ones: 35h is the slash key without the prefix
    // and the numpad's divide key with it. Turning them away here lets the ranges below go by the
    // number alone.
    if (key.extended) {
        return false;
    }
    // The gaps between the ranges are keys that type no layout character: 0Eh and 0Fh are
    // Backspace and Tab, 1Ch and 1Dh Enter and left Ctrl, 2Ah left Shift. From 36h up come right
    // Shift, the numpad, Space and the function keys, with 56h, the ISO key, as the exception. So
    // 10h, KeyQ, gives true and 39h, Space, gives false.
    return (key.scan >= 0x02 && key.scan <= 0x0D) || (key.scan >= 0x10 && key.scan <= 0x1B) ||
           (key.scan >= 0x1E && key.scan <= 0x29) || (key.scan >= 0x2B && key.scan <= 0x35) ||
           key.scan == 0x56;
}

uint8_t Cp437ForCodePoint(uint32_t codePoint) {
    // Printable ASCII has the same numbers in both sets. Control characters and 7Fh are not taken
    // here, and as the table holds none of them, they end as 0.
    if (codePoint >= 0x20 && codePoint < 0x7F) {
        return uint8_t(codePoint);
    }
    for (int i = 0; i < 128; ++i) {
        // The place in the table gives the byte: U+00E9 is at index 2 and becomes 82h. The
        // comparison is made at 32 bits, so a code point above FFFFh is not cut down to a false
        // match.
        if (kCp437High[i] == codePoint) {
            return uint8_t(0x80 + i);
        }
    }
    // Zero cannot be mistaken for a character, since the returns above give 20h or more.
    return 0;
}

}  // namespace pc
