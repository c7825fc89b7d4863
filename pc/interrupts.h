// Interrupt vectors of the emulated PC. Interrupts are delivered on the main
// thread, one handler call per event, only at the wait points of pump.h, so a
// handler never runs in the middle of ordinary code: masking interrupts needs
// nothing more than not waiting.
#pragma once

#include <cstdint>

namespace pc {

// The registers a service call or an interrupt passes in and out.
struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
    uint16_t flags = 0;  // kZeroFlag, kCarryFlag as a service leaves them
    uint8_t al() const { return static_cast<uint8_t>(ax & 0xFF); }
    uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
    void setAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
};

constexpr uint16_t kCarryFlag = 0x0001;
constexpr uint16_t kZeroFlag = 0x0040;

// A handler is entered with the registers of the interrupt; hardware
// interrupts carry none of interest. Chaining is calling the saved handler.
using InterruptHandler = void (*)(Registers& regs);

// Vectors in use: 08h timer, 09h keyboard, 0Bh/0Ch serial mouse, 16h BIOS
// keyboard services, 24h critical error, 33h mouse driver.
constexpr uint8_t kTimerVector = 0x08;
constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint8_t kCom2Vector = 0x0B;
constexpr uint8_t kCom1Vector = 0x0C;
constexpr uint8_t kBiosKeyboardVector = 0x16;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint8_t kMouseDriverVector = 0x33;

// DOS functions 35h and 25h. An unused vector is null.
InterruptHandler GetVector(uint8_t number);
void SetVector(uint8_t number, InterruptHandler handler);

// The handler of a vector that does nothing but return; GetVector gives it
// for a vector whose service is absent (a mouse vector without a driver).
void IretHandler(Registers& regs);

// Calls the handler at a vector as an interrupt would; a null vector does nothing.
void Interrupt(uint8_t number, Registers& regs);

}  // namespace pc
