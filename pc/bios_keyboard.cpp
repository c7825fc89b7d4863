#include "pc/bios_keyboard.h"

namespace pc {

namespace {

// Codes of one key: plain, with Shift, with Ctrl, with Alt; 0 for none.
struct KeyCodes {
    uint16_t normal, shift, ctrl, alt;
};

// The keys without the E0 prefix that are neither letters, F1 to F10, nor
// part of the keypad's cursor block, by set-1 scan code.
struct ScanKeyCodes {
    uint8_t scan;
    KeyCodes codes;
};

const ScanKeyCodes kMainKeys[] = {
    {0x01, {0x011B, 0x011B, 0x011B, 0x0100}}, {0x02, {0x0231, 0x0221, 0x0000, 0x7800}},
    {0x03, {0x0332, 0x0340, 0x0300, 0x7900}}, {0x04, {0x0433, 0x0423, 0x0000, 0x7A00}},
    {0x05, {0x0534, 0x0524, 0x0000, 0x7B00}}, {0x06, {0x0635, 0x0625, 0x0000, 0x7C00}},
    {0x07, {0x0736, 0x075E, 0x071E, 0x7D00}}, {0x08, {0x0837, 0x0826, 0x0000, 0x7E00}},
    {0x09, {0x0938, 0x092A, 0x0000, 0x7F00}}, {0x0A, {0x0A39, 0x0A28, 0x0000, 0x8000}},
    {0x0B, {0x0B30, 0x0B29, 0x0000, 0x8100}}, {0x0C, {0x0C2D, 0x0C5F, 0x0C1F, 0x8200}},
    {0x0D, {0x0D3D, 0x0D2B, 0x0000, 0x8300}}, {0x0E, {0x0E08, 0x0E08, 0x0E7F, 0x0E00}},
    {0x0F, {0x0F09, 0x0F00, 0x9400, 0xA500}}, {0x1A, {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00}},
    {0x1B, {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00}}, {0x1C, {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}},
    {0x27, {0x273B, 0x273A, 0x0000, 0x2700}}, {0x28, {0x2827, 0x2822, 0x0000, 0x2800}},
    {0x29, {0x2960, 0x297E, 0x0000, 0x2900}}, {0x2B, {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00}},
    {0x33, {0x332C, 0x333C, 0x0000, 0x3300}}, {0x34, {0x342E, 0x343E, 0x0000, 0x3400}},
    {0x35, {0x352F, 0x353F, 0x0000, 0x3500}}, {0x37, {0x372A, 0x372A, 0x9600, 0x3700}},
    {0x39, {0x3920, 0x3920, 0x3920, 0x3920}}, {0x4A, {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}},
    {0x4E, {0x4E2B, 0x4E2B, 0x9000, 0x4E00}}, {0x56, {0x565C, 0x567C, 0x0000, 0x0000}},
    {0x57, {0x8500, 0x8700, 0x8900, 0x8B00}}, {0x58, {0x8600, 0x8800, 0x8A00, 0x8C00}},
};

KeyCodes MainKeyCodes(uint8_t scan) {
    for (const ScanKeyCodes& k : kMainKeys) {
        if (k.scan == scan) {
            return k.codes;
        }
    }
    if (scan >= 0x3B && scan <= 0x44) {  // F1 to F10
        return {uint16_t(scan << 8), uint16_t((scan + 0x19) << 8), uint16_t((scan + 0x23) << 8),
                uint16_t((scan + 0x2D) << 8)};
    }
    return {0, 0, 0, 0};
}

// The letters by scan code, for the rows Q to P, A to L and Z to M.
char LetterOf(uint8_t scan) {
    static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
    if (scan < 0x10 || scan > 0x32) {
        return 0;
    }
    return kRows[scan - 0x10];
}

bool IsCursorBlock(uint8_t scan) {
    return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E;
}

// The keypad's digit keys and '.' in scan order from 47h; 0 for 4Ah and 4Eh.
char KeypadCharOf(uint8_t scan) {
    static const char kPad[] =
        "789\0"
        "456\0"
        "1230.";
    return kPad[scan - 0x47];
}

// Ctrl with a cursor key, in scan order from 47h (the grey keys add E0h).
uint8_t CtrlCursorScan(uint8_t scan) {
    static const uint8_t kCtrl[] = {0x77, 0x8D, 0x84, 0,    0x73, 0x8F, 0x74,
                                    0,    0x75, 0x91, 0x76, 0x92, 0x93};
    return kCtrl[scan - 0x47];
}

bool IsModifier(uint8_t scan) {
    return scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38;
}

}  // namespace

void BiosKeyboard::Reset() {
    head_ = tail_ = 0;
    state_ = 0;
    compose_ = -1;
}

bool BiosKeyboard::Peek(uint16_t* code) const {
    if (head_ == tail_) {
        return false;
    }
    *code = buffer_[head_];
    return true;
}

bool BiosKeyboard::Take(uint16_t* code) {
    if (!Peek(code)) {
        return false;
    }
    head_ = (head_ + 1) % kBufferWords;
    return true;
}

bool BiosKeyboard::Store(uint16_t code) {
    const int next = (tail_ + 1) % kBufferWords;
    if (next == head_) {
        return false;
    }
    buffer_[tail_] = code;
    tail_ = next;
    return true;
}

uint16_t BiosKeyboard::ShiftState() const {
    uint16_t s = state_;
    if (s & (kShiftLeftCtrl | kShiftRightCtrl)) {
        s |= kShiftCtrl;
    }
    if (s & (kShiftLeftAlt | kShiftRightAlt)) {
        s |= kShiftAlt;
    }
    return s;
}

int BiosKeyboard::CodeFor(uint8_t scan, bool extended, uint16_t shiftState) {
    const bool alt = shiftState & kShiftAlt;
    const bool ctrl = shiftState & kShiftCtrl;
    const bool shift = shiftState & (kShiftLeft | kShiftRight);
    // The BIOS looks at Alt first, then Ctrl, then Shift.
    auto pick = [&](KeyCodes c) -> int {
        const uint16_t code = alt ? c.alt : ctrl ? c.ctrl : shift ? c.shift : c.normal;
        return code == 0 ? -1 : code;
    };
    if (extended) {
        if (IsCursorBlock(scan) && scan != 0x4C) {
            const uint16_t grey = uint16_t(scan << 8) | 0xE0;
            return pick({grey, grey, uint16_t((CtrlCursorScan(scan) << 8) | 0xE0),
                         uint16_t((scan + 0x50) << 8)});
        }
        if (scan == 0x1C) {
            return pick({0xE00D, 0xE00D, 0xE00A, 0xA600});
        }
        if (scan == 0x35) {
            return pick({0xE02F, 0xE02F, 0x9500, 0xA400});
        }
        return -1;
    }
    if (const char letter = LetterOf(scan)) {
        const bool caps = shiftState & kShiftCapsLock;
        const char upper = char(letter - 'a' + 'A');
        const uint16_t high = uint16_t(scan << 8);
        return pick({uint16_t(high | uint8_t(caps ? upper : letter)),
                     uint16_t(high | uint8_t(caps ? letter : upper)),
                     uint16_t(high | uint8_t(upper - 0x40)), high});
    }
    if (IsCursorBlock(scan)) {
        const uint16_t high = uint16_t(scan << 8);
        const bool digits = bool(shiftState & kShiftNumLock) != shift;
        const uint16_t plain = digits ? uint16_t(high | uint8_t(KeypadCharOf(scan))) : high;
        const uint16_t ctrlCode = uint16_t(CtrlCursorScan(scan) << 8);
        const uint16_t altCode = scan == 0x4C ? 0 : uint16_t((scan + 0x50) << 8);
        if (alt) {
            return altCode == 0 ? -1 : altCode;
        }
        if (ctrl) {
            return ctrlCode;
        }
        return plain;
    }
    return pick(MainKeyCodes(scan));
}

void BiosKeyboard::TakeLocks(const KeyEvent& key) {
    state_ = uint16_t((state_ & ~(kShiftNumLock | kShiftCapsLock)) |
                      (key.numLock ? kShiftNumLock : 0) | (key.capsLock ? kShiftCapsLock : 0));
}

// Alt with a keypad digit types a decimal character code, finished when Alt
// goes up. With NumLock off the keypad keys are cursor keys and give their
// Alt codes instead, the same as the grey ones.
bool BiosKeyboard::ComposesDigit(const KeyEvent& key) const {
    const uint16_t s = ShiftState();
    return !key.extended && IsCursorBlock(key.scan) && key.scan != 0x53 && (s & kShiftAlt) &&
           !(s & kShiftCtrl) && (s & kShiftNumLock);
}

bool BiosKeyboard::HandleKey(const KeyEvent& key) {
    if (key.raw) {
        return Store(key.rawCode);
    }
    TakeLocks(key);
    if (IsModifier(key.scan)) {
        uint16_t bit = 0;
        switch (key.scan) {
            case 0x2A:
                bit = kShiftLeft;
                break;
            case 0x36:
                bit = kShiftRight;
                break;
            case 0x1D:
                bit = key.extended ? kShiftRightCtrl : kShiftLeftCtrl;
                break;
            default:
                bit = key.extended ? kShiftRightAlt : kShiftLeftAlt;
                break;
        }
        const bool wasAlt = ShiftState() & kShiftAlt;
        state_ = key.release ? uint16_t(state_ & ~bit) : uint16_t(state_ | bit);
        if (wasAlt && !(ShiftState() & kShiftAlt) && compose_ >= 0) {
            const uint16_t code = uint16_t(compose_);
            compose_ = -1;
            // Code 0 is what Ctrl-Break leaves in the buffer: a number that
            // comes to 0 types nothing.
            return code == 0 ? true : Store(code);
        }
        return true;
    }
    if (key.release) {
        return true;
    }
    if (key.scan == 0x3A || key.scan == 0x45 || (key.scan == 0x46 && !key.extended)) {
        return true;  // the lock keys: their state comes with every event
    }
    if (ComposesDigit(key)) {
        // The BIOS keeps the number in a byte, so it is taken modulo 256.
        compose_ = ((compose_ < 0 ? 0 : compose_ * 10) + (KeypadCharOf(key.scan) - '0')) % 256;
        return true;
    }
    const uint16_t s = ShiftState();
    if (key.extended && key.scan == 0x46) {
        return (s & kShiftCtrl) ? Store(0x0000) : true;  // Ctrl-Break
    }
    if (key.scan == 0x52 && !(s & (kShiftAlt | kShiftCtrl))) {
        state_ ^= kShiftInsert;
    }
    if (key.text == KeyEvent::Text::None && !(s & (kShiftAlt | kShiftCtrl))) {
        return true;
    }
    if (key.text == KeyEvent::Text::Given && !(s & (kShiftAlt | kShiftCtrl))) {
        return Store(uint16_t((key.scan << 8) | key.character));
    }
    const int code = CodeFor(key.scan, key.extended, s);
    return code < 0 ? true : Store(uint16_t(code));
}

}  // namespace pc
