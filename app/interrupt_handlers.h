// The four interrupt handlers through which all input arrives: timer,
// keyboard, serial mouse and DOS critical error. The first three chain to the
// previous owner of their vector and then only post into theQueue.
#pragma once

#include <cstdint>

#include "platform/interrupts.h"

// Chosen on the command line: no mouse at all, and the serial port's vector.
extern uint8_t noMouse;
extern uint16_t mouseIrqVector;  // pc::kCom2Vector by default, pc::kCom1Vector for COM1

// What each handler replaced; it chains to it, unhooking puts it back.
extern pc::InterruptHandler savedTimerVector;
extern pc::InterruptHandler savedKeyboardVector;
extern pc::InterruptHandler savedMouseVector;
extern pc::InterruptHandler savedCriticalVector;

// Counted ticks since the last MSG_TICK / MSG_SLOW_TICK; a message is posted
// when a count exceeds its limit.
extern uint16_t tickCount;
extern uint16_t slowTickCount;
extern uint16_t tickLimit;      // 20
extern uint16_t slowTickLimit;  // 40
// Low byte of the last critical disk error code.
extern uint16_t lastCriticalError;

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

// Hooks 8, 9 and 24h (lastKey = 0 with the keyboard) and the fatal exit, and
// saves, without changing, the mouse vector.
void HookInterrupts();
// Saves the mouse vector and points it at MouseHandler.
void HookMouseInterrupt();
// For 8, 9, the mouse vector and 24h, in this order, puts the saved vector
// back where the vector still points at our handler; others are left alone.
void UnhookInterrupts();
// A mouse driver answers at vector 33h: the vector is set and is no bare
// interrupt return.
bool MouseDriverInstalled();
