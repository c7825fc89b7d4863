/*
 * Splits the command line into host options and the program's own arguments. StartProgram drives
 * it: ParseHostOptions fills the options and the argument list or sets an error, then an error,
 * --version or --help ends the start with a status, and otherwise the caller goes on. Options take
 * effect as they are read, so a repeated value option keeps its last value and a failed parse
 * leaves the earlier ones set. Conflicts between options are judged after the whole line is read.
 */
#include "host/host_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

// An argument as an error message shows it: on one line, control
// characters as '?'.
std::string Shown(const char* text) {
    std::string shown(text);
    for (char& c : shown) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
        // negative there and be replaced as if they were control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return shown;
}

// The options that take a value, each with an example of one.
constexpr const char* kValueOptions[][2] = {
    {"--video", "sdl"}, {"--script", "FILE"},        {"--record", "FILE"},
    {"--scale", "2"},   {"--scale-mode", "integer"},
};

}  // namespace

const char* OptionValue(const char* arg, const char* name) {
    const size_t n = std::strlen(name);
    // The '=' must follow the name at once, so --scale does not match --scale-mode=fit. An empty
    // value, as in --scale=, gives a pointer to an empty string, not null. The result points into
    // arg.
    return std::strncmp(arg, name, n) == 0 && arg[n] == '=' ? arg + n + 1 : nullptr;
}

bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::vector<char*>* programArgs,
                      std::string* error) {
    programArgs->clear();
    if (argc > 0) {
        programArgs->push_back(argv[0]);
    }
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // The short forms everyone tries first.
        if (std::strcmp(arg, "-h") == 0) {
            arg = "--help";
        } else if (std::strcmp(arg, "-v") == 0) {
            arg = "--version";
        }
        // Anything without two dashes belongs to the program and keeps its order; the pointers are
        // those of argv, not copies. A bare -- counts as a host option and ends as an unknown one.
        if (std::strncmp(arg, "--", 2) != 0) {
            programArgs->push_back(argv[i]);
            continue;
        }
        const char* value = nullptr;
        for (const auto& [name, example] : kValueOptions) {
            // Catches a value option written without '=', as in --scale 2, which would otherwise
            // be reported as unknown.
            if (std::strcmp(arg, name) == 0) {
                *error =
                    std::string(name) + " takes its value after '=', as in " + name + "=" + example;
                return false;
            }
        }
        if (std::strcmp(arg, "--help") == 0) {
            options->help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options->version = true;
        } else if ((value = OptionValue(arg, "--scale-mode")) != nullptr) {
            if (std::strcmp(value, "fit") == 0) {
                options->scaleMode = HostOptions::ScaleMode::Fit;
            } else if (std::strcmp(value, "integer") == 0) {
                options->scaleMode = HostOptions::ScaleMode::Integer;
            } else {
                *error = "--scale-mode is fit or integer, not '" + Shown(value) + "'";
                return false;
            }
        } else if ((value = OptionValue(arg, "--video")) != nullptr) {
            if (std::strcmp(value, "sdl") == 0) {
                options->video = HostOptions::Video::Sdl;
            } else if (std::strcmp(value, "headless") == 0) {
                options->video = HostOptions::Video::Headless;
            } else {
                *error = "--video is sdl or headless, not '" + Shown(value) + "'";
                return false;
            }
        } else if ((value = OptionValue(arg, "--script")) != nullptr ||
                   (value = OptionValue(arg, "--record")) != nullptr) {
            // An empty name is refused because an empty string means no file in the checks after
            // the loop. arg[2], the first letter after the dashes, then tells --script from
            // --record.
            if (*value == '\0') {
                *error = std::string(arg) + " needs a file name";
                return false;
            }
            (arg[2] == 's' ? options->script : options->record) = value;
        } else if ((value = OptionValue(arg, "--scale")) != nullptr) {
            char* end = nullptr;
            const long scale = std::strtol(value, &end, 10);
            // strtol stops at the first character it cannot use, so 2x leaves end on the x and is
            // refused. A number too large for long comes back as the limit of long and fails the
            // range test.
            if (*value == '\0' || *end != '\0' || scale < 1 || scale > 16) {
                *error = "--scale needs a whole number from 1 to 16, not '" + Shown(value) + "'";
                return false;
            }
            options->scale = int(scale);
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            options->fullscreen = true;
        } else if (std::strcmp(arg, "--mute") == 0) {
            options->mute = true;
            options->machine.mute = true;
        } else if (std::strcmp(arg, "--no-mouse-driver") == 0) {
            options->machine.mouseDriver = false;
        } else if (std::strcmp(arg, "--mouse-com1") == 0) {
            options->machine.mouseVector = kCom1Vector;
        } else {
            *error = "unknown host option '" + Shown(arg) + "' (try --help)";
            return false;
        }
    }
    // Checked after the loop so that the order of the options does not matter. Video left at
    // Automatic passes both this test and the next; just an explicit choice can conflict.
    if (!options->script.empty() && options->video == HostOptions::Video::Sdl) {
        *error = "--script runs headless; it cannot be combined with --video=sdl";
        return false;
    }
    if (!options->record.empty() &&
        (!options->script.empty() || options->video == HostOptions::Video::Headless)) {
        *error = "--record records a live session in the SDL window";
        return false;
    }
    return true;
}

const char* HostOptionsHelp() {
    // A string literal, so the pointer stays valid for the whole run. The names and ranges in it
    // are not derived from the parser and must be kept in step with it by hand.
    return "Host options (taken out before the program reads its own switches):\n"
           "  --help, -h           this text\n"
           "  --version, -v        the program's name and version\n"
           "  --video=sdl          a desktop window (the default where a display exists)\n"
           "  --video=headless     no window: the screen is only the framebuffer\n"
           "  --script=FILE        run headless on a virtual clock with input from FILE\n"
           "  --record=FILE        write this session's input to FILE as a script\n"
           "  --scale=N            show the 640 x 480 screen N times as large (1-16)\n"
           "  --scale-mode=fit     a larger window shows the screen as large as fits at\n"
           "                       4:3, smoothed from whole multiples (the default)\n"
           "  --scale-mode=integer only whole multiples, between black bars\n"
           "  --fullscreen         start in fullscreen (Alt+Enter toggles it)\n"
           "  --mute               no beep from the PC speaker, no bell to a terminal\n"
           "  --no-mouse-driver    run as if no mouse driver were installed\n"
           "  --mouse-com1         the mouse on COM1 (vector 0Ch) instead of COM2 (0Bh)\n"
           "In the window: Alt+Enter toggles fullscreen; PrintScreen or F12 writes a PNG\n"
           "screenshot into the current directory (F12 where the desktop keeps PrintScreen\n"
           "for a screenshot tool of its own); closing the window ends the program.\n";
}

std::optional<int> StartProgram(int argc, char** argv, const char* name, const char* hostHelp,
                                const char* extraHelp, HostOptions* options,
                                std::vector<char*>* args) {
    std::string error;
    // Parsing the whole line first means that a bad option wins over --help or --version, wherever
    // it stands.
    if (!ParseHostOptions(argc, argv, options, args, &error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    // Tested before help, so with both given the version is printed and the usage is not.
    if (options->version) {
        std::printf("%s %s\n", name, ORB3D_VERSION);
        return 0;
    }
    if (options->help) {
        std::printf("Usage: %s [host options] [program switches]\n\n%s", name, hostHelp);
        if (extraHelp != nullptr && *extraHelp != '\0') {
            std::printf("\n%s", extraHelp);
        }
        return 0;
    }
    // The null ends the list as it does in argv, but it counts in args->size(), so the number of
    // arguments is one less than that.
    args->push_back(nullptr);
    return std::nullopt;
}
}  // namespace pc
