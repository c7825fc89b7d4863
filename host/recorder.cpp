/*
 * Turns live key and mouse events into script lines, with a tick line before one when the timer
 * has moved on. A second BiosKeyboard is fed the keys that are not raw, so that the shift state at
 * each press can pick the key's name. Key and Mouse write through Line, which does nothing before
 * Open or after Close.
 */
#include "host/recorder.h"

#include <cerrno>
#include <cstring>

#include "host/script.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t kAltScan = 0x38;

bool IsModifierOrLock(uint8_t scan, bool extended) {
    return scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38 || scan == 0x3A ||
           scan == 0x45 || (scan == 0x46 && !extended);
}

bool IsKeypadDigit(const KeyEvent& key) {
    return !key.extended && key.scan >= 0x47 && key.scan <= 0x52 && key.scan != 0x4A &&
           key.scan != 0x4E;
}

// The scan must have passed IsKeypadDigit: 0x4B is index 4, '4', while '-' and '+' just fill the
// places of 0x4A and 0x4E.
char KeypadDigit(uint8_t scan) {
    static const char kPad[] = "789-456+1230";
    return kPad[scan - 0x47];
}

}  // namespace

Recorder::~Recorder() {
    Close();
}

bool Recorder::Open(const std::string& path, std::string* error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    shadow_.Reset();
    std::fputs("# recorded by orb3d --record; replay with --script\n", file_);
    std::fflush(file_);
    return true;
}

void Recorder::Line(const char* text) {
    if (file_ == nullptr) {
        return;
    }
    const uint32_t ticks = machine_->ticks();
    if (ticks != lastTicks_) {
        // At tick 120, after a line written at tick 100, this gives tick 20.
        std::fprintf(file_, "tick %u\n", ticks - lastTicks_);
        lastTicks_ = ticks;
    }
    std::fprintf(file_, "%s\n", text);
    std::fflush(file_);
}

void Recorder::Key(const KeyEvent& key) {
    char line[64];
    if (key.raw) {
        std::snprintf(line, sizeof line, "key 0x%04X", key.rawCode);
        Line(line);
        return;
    }
    // Taken before HandleKey, so it is the state the key was pressed in; the two locks come from
    // the event, not from the shadow.
    uint16_t state =
        uint16_t((shadow_.ShiftState() & ~(kShiftNumLock | kShiftCapsLock)) |
                 (key.numLock ? kShiftNumLock : 0) | (key.capsLock ? kShiftCapsLock : 0));
    shadow_.HandleKey(key);
    uint16_t ignored = 0;
    while (shadow_.Take(&ignored)) {
    }
    if (key.release) {
        // The digits are held back until no Alt is down any more, then written as one line.
        if (key.scan == kAltScan && !compose_.empty() && !(shadow_.ShiftState() & kShiftAlt)) {
            std::snprintf(line, sizeof line, "key AltKP:%s", compose_.substr(0, 3).c_str());
            compose_.clear();
            Line(line);
        }
        return;
    }
    if (IsModifierOrLock(key.scan, key.extended)) {
        return;
    }
    if ((state & kShiftAlt) && !(state & kShiftCtrl) && (state & kShiftNumLock) &&
        IsKeypadDigit(key)) {
        compose_ += KeypadDigit(key.scan);
        return;
    }
    if (key.text == KeyEvent::Text::None && !(state & (kShiftAlt | kShiftCtrl))) {
        return;
    }
    const int usCode = BiosKeyboard::CodeFor(key.scan, key.extended, state);
    // A character the US table does not give is written as a code: scan 0x15 typing 'z' (0x7A)
    // becomes key 0x157A.
    if (key.text == KeyEvent::Text::Given && !(state & (kShiftAlt | kShiftCtrl)) &&
        (usCode < 0 || (usCode & 0xFF) != key.character)) {
        std::snprintf(line, sizeof line, "key 0x%04X", unsigned(key.scan << 8 | key.character));
        Line(line);
        return;
    }
    const std::string name = KeyNameFor(key, state);
    if (!name.empty()) {
        std::snprintf(line, sizeof line, "key %s", name.c_str());
        Line(line);
    } else if (usCode >= 0) {
        std::snprintf(line, sizeof line, "key 0x%04X", unsigned(usCode));
        Line(line);
    }
}

void Recorder::Mouse(const MouseEvent& mouse) {
    char line[32];
    // The move goes first, since press and release lines carry no position.
    if (mouse.x != mouse_.x || mouse.y != mouse_.y) {
        std::snprintf(line, sizeof line, "move %d %d", mouse.x, mouse.y);
        Line(line);
    }
    if ((mouse.buttons ^ mouse_.buttons) & 1) {
        Line((mouse.buttons & 1) ? "press" : "release");
    }
    mouse_ = mouse;
}

void Recorder::Close() {
    if (file_ == nullptr) {
        return;
    }
    // The time after the last event is recorded too.
    const uint32_t ticks = machine_->ticks();
    if (ticks != lastTicks_) {
        std::fprintf(file_, "tick %u\n", ticks - lastTicks_);
    }
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace pc
