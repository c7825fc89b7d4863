// The program's process in a web build: the page's host, or a scripted run
// when the arguments name a script (the same scripts as the desktop build).
// What only makes sense for a desktop window is not offered.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/host_options.h"
#include "platform/host/script_host.h"
#include "platform/host/web_host.h"
#include "platform/machine.h"
#include "platform/program.h"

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

int RunProgram(int argc, char** argv, ProgramMain main, const char* extraHelp) {
    const char* name = argc > 0 && argv[0] != nullptr ? argv[0] : "orb3d";
    if (const char* option = WindowOnlyOption(argc, argv)) {
        std::fprintf(stderr, "%s: %s belongs to the desktop window, not to a page\n", name, option);
        return 2;
    }
    HostOptions options;
    std::vector<char*> args;
    std::string error;
    if (!ParseHostOptions(argc, argv, &options, &args, &error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("Usage: %s [host options] [program switches]\n\n%s", name, kWebHostHelp);
        if (extraHelp != nullptr && *extraHelp != '\0') {
            std::printf("\n%s", extraHelp);
        }
        return 0;
    }
    args.push_back(nullptr);
    const int programArgc = int(args.size()) - 1;

    if (options.script.empty()) {
        WebHost host(options.mute);
        const int status = RunOnMachine(host, options.machine, programArgc, args.data(), main);
        // main's first wait returned to the browser long ago; nobody is left
        // to end the runtime when it returns now.
        emscripten_force_exit(status);
        return status;
    }
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", name, options.script.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> commands;
    if (!ParseScript(text.str(), options.script, &commands, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    ScriptHost host(ScriptHost::WhenDone::Quit);
    host.SetName(options.script);
    host.Append(std::move(commands));
    return RunOnMachine(host, options.machine, programArgc, args.data(), main);
}

}  // namespace pc
