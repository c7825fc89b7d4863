// The program's process in a web build: the page's host, or a scripted run
// when the arguments name a script (the same scripts as the desktop build).
// What only makes sense for a desktop window is not offered.
#include <emscripten.h>

#include <cstdio>
#include <cstring>

#include "host/host_options.h"
#include "host/script_host.h"
#include "host/web_host.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

namespace {

constexpr const char* kWebHostHelp =
    "Host options (taken out before the program reads its own switches):\n"
    "  --help               this text\n"
    "  --script=FILE        run on a virtual clock with input from FILE\n"
    "  --mute               no beep from the PC speaker\n"
    "  --no-mouse-driver    run as if no mouse driver were installed\n"
    "  --mouse-com1         the mouse on COM1 (vector 0Ch) instead of COM2 (0Bh)\n"
    "The page takes the screen scale from its address (?scale=N); Alt+Enter\n"
    "toggles fullscreen.\n";

// The desktop window's options, which a page has no use for.
const char* WindowOnlyOption(int argc, char** argv) {
    static const char* const kWindowOnly[] = {"--video", "--record", "--scale", "--fullscreen"};
    for (int i = 1; i < argc; ++i) {
        for (const char* name : kWindowOnly) {
            const size_t n = std::strlen(name);
            if (std::strncmp(argv[i], name, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '=')) {
                return name;
            }
        }
    }
    return nullptr;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramMain& main, const char* extraHelp) {
    const char* name = argc > 0 && argv[0] != nullptr ? argv[0] : "orb3d";
    if (const char* option = WindowOnlyOption(argc, argv)) {
        std::fprintf(stderr, "%s: %s belongs to the desktop window, not to a page\n", name, option);
        return 2;
    }
    HostOptions options;
    std::vector<char*> args;
    if (const std::optional<int> status =
            StartProgram(argc, argv, name, kWebHostHelp, extraHelp, &options, &args)) {
        return *status;
    }
    const int programArgc = int(args.size()) - 1;
    if (!options.script.empty()) {
        return RunScript(name, options.script, options.machine, programArgc, args.data(), main,
                         nullptr);
    }
    WebHost host(options.mute);
    const int status = RunOnMachine(host, options.machine, programArgc, args.data(), main);
    // main's first wait returned to the browser long ago; nobody is left
    // to end the runtime when it returns now.
    emscripten_force_exit(status);
    return status;
}

}  // namespace pc
