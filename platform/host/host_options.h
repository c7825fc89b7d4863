// The host options of every program of the emulated PC: the arguments that
// begin with "--", taken out of the command line before the program sees it.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

struct HostOptions {
    enum class Video { Automatic, Sdl, Headless };
    Video video = Video::Automatic;
    std::string script;  // --script=FILE
    std::string record;  // --record=FILE
    int scale = 0;       // 0: the largest that fits the display
    bool fullscreen = false;
    bool mute = false;
    bool help = false;
    MachineOptions machine;
};

// Splits argv into host options and the program's own arguments (argv[0]
// first). False with *error set, a one-line message, for an unknown or
// malformed option.
bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::vector<char*>* programArgs,
                      std::string* error);

// The --help text of the host options.
const char* HostOptionsHelp();

}  // namespace pc
