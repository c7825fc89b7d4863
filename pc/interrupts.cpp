/*
 * Reads, replaces and calls entries of the machine's 256-slot vector table; a uint8_t number
 * cannot index past its end.
 */
#include "pc/interrupts.h"

#include "pc/machine.h"

namespace pc {

InterruptHandler GetVector(uint8_t number) {
    return TheMachine().vector(number);
}

void SetVector(uint8_t number, InterruptHandler handler) {
    TheMachine().SetVector(number, handler);
}

void IretHandler(Registers&) {}

void Interrupt(uint8_t number, Registers& regs) {
    if (InterruptHandler handler = TheMachine().vector(number)) {
        handler(regs);
    }
}

}  // namespace pc
