/*
 * Runs an application and destroys it, and registers the routine that closes graphics at exit.
 */
#include "app/program_entry.h"

#include "app/application.h"
#include "pc/dos.h"
#include "pc/graphics.h"

namespace {

void LeaveProgram() {
    if (!pc::DosKeyWaiting()) {
        closegraph();
    }
    pc::DosPrint("OK, Exited\n");
}

}  // namespace

void InstallLeaveRoutine() {
    pc::DosAtExit(LeaveProgram);
}

int RunApplication(Application* app) {
    app->Run();
    // Read before the delete, which ends the object holding it.
    const int status = app->exitCode;
    delete app;
    return status;
}
