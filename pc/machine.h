// The emulated PC as a whole: the vector table's owners (BIOS timer and
// keyboard, the mouse driver, DOS's critical-error default), the clock, and
// the delivery of host events as interrupts. Everything runs on the main
// thread; a handler is only ever entered from a wait of the program.
//
// The machine also holds what outlives a Start: the VGA adapter, the
// graphics library's state, the vector table, the display hooks and the DOS
// services' state. Reset gives every part its start value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/bios_keyboard.h"
#include "pc/display.h"
#include "pc/dos_state.h"
#include "pc/graphics_state.h"
#include "pc/host.h"
#include "pc/interrupts.h"
#include "pc/mouse_driver.h"
#include "pc/program.h"
#include "pc/vga.h"

namespace pc {

struct MachineOptions {
    // Without a driver vector 33h is a bare interrupt return.
    bool mouseDriver = true;
    // The serial vector the mouse interrupts at: kCom2Vector, or kCom1Vector.
    uint8_t mouseVector = kCom2Vector;
    // The console's bell is not written to a terminal (a file or a pipe still
    // gets every one).
    bool mute = false;
};

// The timer's rate: 1193182 Hz divided by 65536, about 18.2 a second.
constexpr uint64_t TickTime(uint64_t tick) {
    return tick * 65536'000'000ull / 1193182ull;
}

class Machine {
  public:
    // Brings the machine up on host: every vector as the BIOS, DOS and the
    // mouse driver leave it, an empty key buffer, the clock at tick 0, and
    // initgraph and closegraph opening and closing the host's screen.
    void Start(Host& host, const MachineOptions& options);
    // Shuts the host down, and with it the screen the graphics library
    // opened, and takes the machine away.
    void Stop();
    bool running() const { return host_ != nullptr; }
    // Host::ChecksInvariants of the running host; false when none runs.
    bool checksInvariants() const { return host_ != nullptr && host_->ChecksInvariants(); }
    // Stops the machine, then puts every part as the program finds it at its
    // start: every vector null, no display hooks, no exit routines, a black
    // screen, the graphics library's settings as initgraph leaves them with
    // no screen open, and no drop handler.
    void Reset();

    Host& host() { return *host_; }
    const MachineOptions& options() const { return options_; }
    BiosKeyboard& keyboard() { return keyboard_; }
    MouseDriver& mouse() { return mouse_; }

    // One interrupt at the vector of the event (keyboard or mouse), with the
    // event latched where the BIOS or the driver reads it.
    void Deliver(const HostEvent& event);
    // One interrupt at the timer vector.
    void DeliverTick();
    const KeyEvent& latchedKey() const { return latchedKey_; }
    const MouseEvent& latchedMouse() const { return latchedMouse_; }

    // Timer interrupts delivered so far, and the ones the BIOS's handler counted.
    uint32_t ticks() const { return ticks_; }
    uint32_t biosTicks() const { return biosTicks_; }
    void CountBiosTick() { ++biosTicks_; }
    // When on the host's clock the next timer interrupt is due.
    uint64_t NextTickTime() const { return origin_ + TickTime(ticks_ + 1); }

    enum class Waited { Interrupt, Deadline, Quit };
    // One step of a wait: delivers the ticks that are due, else waits for the
    // host until deadline and delivers what it gives (all of it that is
    // already there, up to a change of the mouse buttons, which is a wait of
    // its own). Quit once the host has asked the program to end. Every
    // wait of the program (pump, delays, key waits, BIOS service 10h) comes
    // here, so this is the one place a host must yield.
    Waited WaitOnce(uint64_t deadline, WaitKind why);

    // Hands the host the current picture and the driver's pointer.
    void Present();

    void Beep();
    // Tells the host whether the program waits for typed text (Host::WantText).
    void WantText(bool wanted);
    // Tells the host of a file written for the user to keep (Host::Offer).
    void Offer(const std::string& path);

    // Called, like an interrupt handler, with the path of each file the user
    // drops on the screen; none by default, and Start keeps it.
    using DropHandler = void (*)(const char* path);
    void SetDropHandler(DropHandler handler) { dropHandler_ = handler; }

    Vga& vga() { return vga_; }
    GraphicsState& graphics() { return graphics_; }
    DosState& dos() { return dos_; }
    InterruptHandler vector(uint8_t number) const { return vectors_[number]; }
    void SetVector(uint8_t number, InterruptHandler handler) { vectors_[number] = handler; }
    const DisplayHooks& displayHooks() const { return displayHooks_; }
    void SetDisplayHooks(const DisplayHooks& hooks) { displayHooks_ = hooks; }

  private:
    bool DeliverDueTicks();
    // A mouse event whose buttons differ from the last one delivered.
    bool ChangesButtons(const HostEvent& event) const;
    // The display hooks of a running machine: the host's screen.
    static bool OpenHostScreen(const char** whyNot);
    static void CloseHostScreen();

    Host* host_ = nullptr;
    MachineOptions options_;
    BiosKeyboard keyboard_;
    MouseDriver mouse_;
    KeyEvent latchedKey_;
    MouseEvent latchedMouse_;
    // Taken from the host but left for the next wait: a change of the
    // buttons that came after other events.
    std::optional<HostEvent> heldBack_;
    uint32_t ticks_ = 0;
    uint32_t biosTicks_ = 0;
    uint64_t origin_ = 0;
    bool quit_ = false;
    DropHandler dropHandler_ = nullptr;
    // Why the host's screen did not open, readable until the next open.
    std::string whyNoScreen_;

    // On a cache line, as the adapter was when it stood alone: the fills and
    // copies of the picture are a few per cent slower off one.
    alignas(64) Vga vga_;
    GraphicsState graphics_;
    DosState dos_;
    InterruptHandler vectors_[256] = {};
    DisplayHooks displayHooks_;
};

// The one machine; a plain global, as nothing runs on it before main.
extern Machine theMachine;
inline Machine& TheMachine() {
    return theMachine;
}

// The exit routines registered with DosAtExit, newest first; each runs once.
void RunExitRoutines();
void ForgetExitRoutines();

// Runs main on a machine brought up on host, then the exit routines, then
// shuts the host down; returns main's status. DosExit ends the same way.
int RunOnMachine(Host& host, const MachineOptions& options, int argc, char** argv,
                 const ProgramMain& main);

}  // namespace pc
