/*
 * Presents the screen once, then waits tick by tick until an interrupt is delivered or the program
 * quits.
 */
#include "pc/pump.h"

#include <cstdio>
#include <cstdlib>

#include "pc/dos.h"
#include "pc/machine.h"

namespace pc {

void WaitForInterrupt() {
    Machine& machine = TheMachine();
    if (!machine.running()) {
        std::fputs("WaitForInterrupt: no machine is running, nothing could ever arrive\n", stderr);
        std::abort();
    }
    machine.Present();
    for (;;) {
        // The deadline is computed afresh on each pass, so a wait that delivered nothing simply
        // starts again.
        switch (machine.WaitOnce(machine.NextTickTime(), WaitKind::Input)) {
            case Machine::Waited::Interrupt:
                return;
            case Machine::Waited::Quit:
                DosExit(0);
            case Machine::Waited::Deadline:
                break;
        }
    }
}

}  // namespace pc
