// The host options of every program of the emulated PC: the arguments that
// begin with "--", taken out of the command line before the program sees it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

struct HostOptions {
    enum class Video { Automatic, Sdl, Headless };
    Video video = Video::Automatic;
    std::string script;  // --script=FILE
    std::string record;  // --record=FILE
    int scale = 0;       // 0: the largest that fits the display
    // How a window larger than the screen's multiple shows it: fit fills it at
    // 4:3, integer keeps whole multiples between black bars.
    enum class ScaleMode { Fit, Integer };
    ScaleMode scaleMode = ScaleMode::Fit;
    bool fullscreen = false;
    bool mute = false;
    bool help = false;
    bool version = false;
    MachineOptions machine;
};

// The value of "--name=value" when arg is that option, otherwise null.
const char* OptionValue(const char* arg, const char* name);

// Splits argv into host options and the program's own arguments (argv[0]
// first). False with *error set, a one-line message, for an unknown or
// malformed option.
bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::vector<char*>* programArgs,
                      std::string* error);

// The --help text of the host options.
const char* HostOptionsHelp();

// The start of every RunProgram: the host options into *options and the
// program's arguments into *args, null-terminated. For a bad option (2),
// --help or --version (0) the message, the usage with hostHelp and extraHelp
// or the version is written here and the status to end with returned.
std::optional<int> StartProgram(int argc, char** argv, const char* name, const char* hostHelp,
                                const char* extraHelp, HostOptions* options,
                                std::vector<char*>* args);

}  // namespace pc
