/*
 * Turns BIOS keyboard interrupts and the machine's tick counter into plain function calls.
 */
#include "pc/bios.h"

#include "pc/interrupts.h"
#include "pc/machine.h"

namespace pc {

uint16_t BiosReadKey() {
    Registers regs;
    regs.ax = 0x1000;
    Interrupt(kBiosKeyboardVector, regs);
    return regs.ax;
}

bool BiosPeekKey(uint16_t* code) {
    Registers regs;
    regs.ax = 0x1100;
    // Preset to mean empty: unless the handler clears the flag, this returns false and leaves
    // *code untouched.
    regs.flags = kZeroFlag;
    Interrupt(kBiosKeyboardVector, regs);
    if (regs.flags & kZeroFlag) {
        return false;
    }
    *code = regs.ax;
    return true;
}

uint16_t BiosShiftState() {
    Registers regs;
    regs.ax = 0x1200;
    Interrupt(kBiosKeyboardVector, regs);
    return regs.ax;
}

uint32_t BiosTickCount() {
    return TheMachine().biosTicks();
}

}  // namespace pc
