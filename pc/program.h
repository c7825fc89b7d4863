// The process around a program of the emulated PC: host options, the host,
// the machine, the start-up and exit routines.
#pragma once

#include <functional>

namespace pc {

// What the program runs after the machine is up; argv holds the program's
// own arguments only (host options are taken out first). A program hands
// what it read before the start to its main through the function's captures.
using ProgramMain = std::function<int(int argc, char** argv)>;

// Parses the host options (those beginning with "--"), brings up the host and
// the machine, runs main and then the exit routines; returns the exit status.
// extraHelp is printed after the host options by --help (the program's own
// switches).
int RunProgram(int argc, char** argv, const ProgramMain& main, const char* extraHelp);

}  // namespace pc
