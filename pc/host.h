// The narrow interface between the emulated PC and whatever gives it a
// screen, a keyboard, a mouse and a clock. A host only pushes input and shows
// frames; the machine decides when interrupts are delivered.
#pragma once

#include <cstdint>
#include <string>

#include "pc/dirty_map.h"

namespace pc {

// One key going down or up, as the keyboard controller would latch it at
// port 60h: a set-1 scan code, with the E0 prefix of the grey keys as a flag.
struct KeyEvent {
    uint8_t scan = 0;
    bool extended = false;
    bool release = false;
    // The character the host's keyboard layout gives for this press, when the
    // host knows it; otherwise the BIOS's own US table decides.
    enum class Text : uint8_t { FromTable, Given, None };
    Text text = Text::FromTable;
    uint8_t character = 0;  // code page 437, with Text::Given
    // The host's lock keys, which the BIOS takes over before it looks at the key.
    bool numLock = false;
    bool capsLock = false;
    // A code put straight into the BIOS key buffer (scripts' 0xHHHH).
    bool raw = false;
    uint16_t rawCode = 0;
};

// The pointer in screen pixels and the buttons held (bit 0 left, 1 right, 2 middle).
struct MouseEvent {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t buttons = 0;
};

struct HostEvent {
    // Drop: the user dropped a file on the screen.
    enum class Kind { Key, Mouse, Quit, Drop };
    Kind kind = Kind::Quit;
    KeyEvent key;
    MouseEvent mouse;
    std::string path;  // Drop
};

// What the host shows: the palette indices of the screen, with the mouse
// driver's arrow above them where the driver says it is visible.
struct Frame {
    const uint8_t* pixels = nullptr;  // 640 x 480, row by row
    uint32_t generation = 0;          // grows whenever the pixels may have changed
    // Where the pixels may have changed since the previous frame was handed
    // over; null when anything may have. A host that shows every frame whole
    // need not look.
    const DirtyMap* changed = nullptr;
    int16_t pointerX = 0;
    int16_t pointerY = 0;
    bool pointerShown = false;
};

// Why the machine waits: for input (a script moves on to its next line only
// here), inside a delay, or for a key.
enum class WaitKind { Input, Delay, Key };

class Host {
  public:
    virtual ~Host() = default;

    // Graphics mode on and off; false with *whyNot set when no screen can be had.
    virtual bool OpenScreen(std::string& whyNot) {
        (void)whyNot;
        return true;
    }
    virtual void CloseScreen() {}
    virtual void Present(const Frame& frame) { (void)frame; }

    // Microseconds on the clock the machine runs by, from an arbitrary start.
    virtual uint64_t Now() = 0;
    // Blocks until an event is there (true) or Now() has reached deadline (false).
    virtual bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) = 0;
    // An event that is already there, without waiting or starting anything new.
    virtual bool PollEvent(HostEvent& event) {
        (void)event;
        return false;
    }
    virtual void Beep() {}
    // Around a command shell: give the terminal and the user's attention back.
    virtual void Suspend() {}
    virtual void Resume() {}
    // The program is ending; the host releases what it holds.
    virtual void Shutdown() {}
    // True when key waits read the terminal too (not under a script).
    virtual bool Interactive() const { return true; }
    // True when the host shows a window on a desktop, where a terminal
    // window can be opened for a shell.
    virtual bool OnDesktop() const { return false; }
    // True where the program checks, after each message it handles, that the
    // message left the drawing state and the pointer's show counter as it
    // found them, and ends at once naming the message where one did not: the
    // hosts of tests and scripted runs.
    virtual bool ChecksInvariants() const { return false; }
    // The program waits for typed text (an edit field has the focus) or no
    // longer does: a host without a keyboard of its own shows one meanwhile.
    virtual void WantText(bool wanted) { (void)wanted; }
    // The program has written a file at path for its user to keep (a
    // picture): where the user sees the files, as on a desktop, it stays
    // there; a page hands it to the browser as a download instead.
    virtual void Offer(const std::string& path) { (void)path; }
};

}  // namespace pc
