#include "app/run_time_hooks.h"

#include <csignal>

#include "app/graphics_startup.h"
#include "pc/dos.h"

void InstallFloatingPointHandler() {
    std::signal(SIGFPE, FloatingPointError);
}

// The signal is raised synchronously by the faulting instruction of the
// program itself, which cannot be resumed. A modal box would run the event
// loop, and wait for input, inside the handler, so the text goes to the
// console instead and the program ends as after any fatal error.
void FloatingPointError(int) {
    std::signal(SIGFPE, SIG_DFL);
    pc::DosPrint("Floating point error\n");
    FatalExit("");
}

int MathError(MathErrorRecord* record) {
    if (record->type != kMathDomain) {
        return 0;
    }
    pc::DosPrint(record->name);
    pc::DosPrint("\n");
    pc::DosPutChar('\a');
    record->result = 1.0;
    return 1;
}
