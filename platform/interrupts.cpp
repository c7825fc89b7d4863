/*
 * Keeps a table of 256 handlers, one for each uint8_t number, and calls them directly; an empty
 * entry makes Interrupt do nothing.
 */
#include "platform/interrupts.h"

namespace pc {

namespace {
InterruptHandler vectors[256];
}

InterruptHandler GetVector(uint8_t number) {
    return vectors[number];
}

void SetVector(uint8_t number, InterruptHandler handler) {
    vectors[number] = handler;
}

void IretHandler(Registers&) {}

void Interrupt(uint8_t number, Registers& regs) {
    if (InterruptHandler handler = vectors[number]) {
        handler(regs);
    }
}

}  // namespace pc
