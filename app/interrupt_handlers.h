// The four interrupt handlers through which all input arrives: timer,
// keyboard, serial mouse and DOS critical error. The first three chain to the
// previous owner of their vector and then only post into events.theQueue.
#pragma once

#include <cstdint>

#include "pc/interrupts.h"

// The hooked vectors and what the handlers keep between interrupts.
struct InterruptState {
    // Chosen on the command line: no mouse at all, and the serial port's
    // vector (pc::kCom1Vector for COM1).
    uint8_t noMouse = 0;
    uint16_t mouseIrqVector = pc::kCom2Vector;

    // What each handler replaced; it chains to it, unhooking puts it back.
    pc::InterruptHandler savedTimerVector = nullptr;
    pc::InterruptHandler savedKeyboardVector = nullptr;
    pc::InterruptHandler savedMouseVector = nullptr;
    pc::InterruptHandler savedCriticalVector = nullptr;

    // Counted ticks since the last MSG_TICK / MSG_SLOW_TICK; a message is
    // posted when a count exceeds its limit.
    uint16_t tickCount = 0;
    uint16_t slowTickCount = 0;
    uint16_t tickLimit = 20;
    uint16_t slowTickLimit = 40;
    // Low byte of the last critical disk error code.
    uint16_t lastCriticalError = 0;

    // Each flag only keeps its own handler from entering itself again.
    uint8_t timerBusy = 0;
    uint8_t keyboardBusy = 0;
    uint8_t mouseBusy = 0;
    uint8_t criticalBusy = 0;

    // The command line's defaults, nothing saved, nothing counted, no
    // handler busy. The vectors themselves are left as they are.
    void Reset();
};
extern InterruptState interrupts;

void TimerHandler(pc::Registers& regs);
void KeyboardHandler(pc::Registers& regs);
void MouseHandler(pc::Registers& regs);
// Returns the action code "fail" in AL so that the failing DOS call comes
// back to its caller.
void CriticalErrorHandler(pc::Registers& regs);
constexpr uint8_t kCriticalFail = 3;

// The keyboard handler's translation of a BIOS code, given the extended
// shift state (pc::kShiftAlt, pc::kShiftCtrl).
uint16_t TranslateKey(uint16_t code, uint16_t shiftState);

// Hooks 8, 9 and 24h (events.lastKey = 0 with the keyboard) and saves,
// without changing, the mouse vector.
void HookInterrupts();
// Saves the mouse vector and points it at MouseHandler.
void HookMouseInterrupt();
// For 8, 9, the mouse vector and 24h, in this order, puts the saved vector
// back where the vector still points at our handler; others are left alone.
void UnhookInterrupts();
// A mouse driver answers at vector 33h: the vector is set and is no bare
// interrupt return.
bool MouseDriverInstalled();
