#include "events/fatal_exit.h"

#include "platform/dos.h"

void (*fatalExitHook)() = nullptr;

void FatalExit(const char* text) {
    if (fatalExitHook != nullptr) {
        fatalExitHook();
    }
    pc::DosPrint(text);
    pc::DosPrint("\n\a");
    pc::DosExit(kFatalExitStatus);
}
