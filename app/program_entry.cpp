#include "app/program_entry.h"

#include "app/application.h"
#include "platform/dos.h"
#include "platform/graphics.h"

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
    theApp = app;
    theApp->Run();
    const int status = theApp->exitCode;
    delete theApp;
    return status;
}
