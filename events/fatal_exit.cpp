/*
 * Ends the program on an error, calling the hook, when there is one, before it prints.
 */
#include "events/fatal_exit.h"

#include "events/message_queue.h"
#include "pc/dos.h"

void FatalExit(const char* text) {
    if (events.fatalExitHook != nullptr) {
        events.fatalExitHook();
    }
    pc::DosPrint(text);
    pc::DosPrint("\n\a");
    pc::DosExit(kFatalExitStatus);
}
