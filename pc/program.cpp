/*
 * Runs a program's main between machine start and stop; exit routines run while the host is still
 * up.
 */
#include "pc/program.h"

#include <cstdio>

#include "pc/machine.h"

namespace pc {

int RunOnMachine(Host& host, const MachineOptions& options, int argc, char** argv,
                 const ProgramMain& main) {
    TheMachine().Start(host, options);
    const int status = main(argc, argv);
    RunExitRoutines();
    std::fflush(stdout);
    TheMachine().Stop();
    return status;
}

}  // namespace pc
