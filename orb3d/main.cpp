// The program's entry: the exit routine, the first argument, the application
// and its run.
#include <cstdio>
#include <cstring>

#include "app/interrupt_handlers.h"
#include "app/program_entry.h"
#include "app/run_time_hooks.h"
#include "orb3d/graph_application.h"
#include "platform/dos.h"
#include "platform/interrupts.h"
#include "platform/program.h"

namespace {

constexpr const char* kUsageHelp =
    "Program switches (only the first is looked at):\n"
    "  /NOMOUSE      run without the mouse\n"
    "  /MOUSECOM1    the mouse is on COM1 (vector 0Ch)\n"
    "  /MOUSECOM2    the mouse is on COM2 (vector 0Bh, the default)\n"
    "  /? /H /HELP   print the usage line and end\n";

int OrbMain(int argc, char** argv) {
    InstallFloatingPointHandler();
    InstallLeaveRoutine();

    if (argc > 1) {
        const char* option = argv[1];
        if (std::strcmp(option, "/NOMOUSE") == 0) {
            interrupts.noMouse = 1;
        } else if (std::strcmp(option, "/MOUSECOM1") == 0) {
            interrupts.mouseIrqVector = pc::kCom1Vector;
        } else if (std::strcmp(option, "/MOUSECOM2") == 0) {
            interrupts.mouseIrqVector = pc::kCom2Vector;
        } else if (std::strcmp(option, "/?") == 0 || std::strcmp(option, "/H") == 0 ||
                   std::strcmp(option, "/HELP") == 0) {
            char usage[512];
            std::snprintf(usage, sizeof usage,
                          "\n Usage: %s [/NOMOUSE /MOUSECOM1 /MOUSECOM2]\n"
                          " orb3d - a 3-D house viewer\n",
                          argv[0]);
            pc::DosPrint(usage);
            return 0;
        }
    }

    return RunApplication(new GraphApplication(kGraphItemCapacity, kGraphTitle));
}

}  // namespace

int main(int argc, char** argv) {
    return pc::RunProgram(argc, argv, OrbMain, kUsageHelp);
}
