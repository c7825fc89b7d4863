// What the DOS services (dos.h) keep between their calls. The machine holds
// the one instance.
#pragma once

#include <vector>

#include "pc/dos.h"

namespace pc {

struct DosState {
    // The routines DosAtExit registered, the newest last.
    std::vector<ExitRoutine> exitRoutines;
    // The second half of an extended key that DosGetch returns next, or -1.
    int pendingScan = -1;
};

}  // namespace pc
