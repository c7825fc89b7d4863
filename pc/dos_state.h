// What the DOS services (dos.h) keep between their calls. The machine holds
// the one instance.
#pragma once

#include <string>
#include <vector>

#include "pc/dos.h"

namespace pc {

struct DosState {
    // The routines DosAtExit registered, the newest last.
    std::vector<ExitRoutine> exitRoutines;
    // The second half of an extended key that DosGetch returns next, or -1.
    int pendingScan = -1;
    // What the console showed since the screen last went to text mode, as
    // the text screen holds it (its last kTextScreenBytes): a shell that
    // gets a terminal window of its own shows it there first.
    std::string textScreen;
};

inline constexpr size_t kTextScreenBytes = 4000;

}  // namespace pc
