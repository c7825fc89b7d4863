/*
 * Turns a command line into a host and runs the program on it. Option errors and help end the call
 * before a host exists; otherwise a script, the desktop window or the headless host is chosen, in
 * that order of precedence. Failures found here are printed to stderr and return 2, while a
 * started program's result comes from RunOnMachine.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/host/host_options.h"
#include "platform/host/script_host.h"
#include "platform/host/sdl_host.h"
#include "platform/host/stop_signals.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace pc {

namespace {

// Keeps what follows the last slash, so "bin/demo" gives "demo"; a missing argv[0] gets a fixed
// name.
const char* ProgramName(int argc, char** argv) {
    if (argc < 1 || argv[0] == nullptr) {
        return "orb3d";
    }
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

// A variable that is set but empty counts as no display.
bool DisplayExists() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int RunProgram(int argc, char** argv, ProgramMain main, const char* extraHelp) {
    // A console write that fails (a closed pipe) is ignored, not fatal.
    std::signal(SIGPIPE, SIG_IGN);
    const char* name = ProgramName(argc, argv);
    HostOptions options;
    std::vector<char*> args;
    std::string error;
    if (!ParseHostOptions(argc, argv, &options, &args, &error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf("Usage: %s [host options] [program switches]\n\n%s", name, HostOptionsHelp());
        if (extraHelp != nullptr && *extraHelp != '\0') {
            std::printf("\n%s", extraHelp);
        }
        return 0;
    }
    // The program gets a null-terminated array like main's own, and the terminator is left out of
    // the count: two arguments make three entries and a programArgc of 2.
    args.push_back(nullptr);
    const int programArgc = int(args.size()) - 1;

    // A script decides the host by itself; the video, scale and record options are not consulted
    // on this path.
    if (!options.script.empty()) {
        std::string text;
        std::vector<ScriptCommand> commands;
        // Parsing runs only if the read succeeded, so error holds the message of the step that
        // failed.
        if (!ReadScriptFile(options.script, &text, &error) ||
            !ParseScript(text, options.script, &commands, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        // Only the parsed commands are needed from here on, so the text is dropped before the
        // program runs.
        text = std::string();
        // Declared first, so that the host lets them go at its shutdown.
        StopSignals signals;
        ScriptHost host(ScriptHost::WhenDone::Quit);
        host.SetName(options.script);
        host.SetStopSignals(&signals);
        host.Append(std::move(commands));
        return RunOnMachine(host, options.machine, programArgc, args.data(), main);
    }

    // An explicit Sdl choice is tried even where no display variable is set; Automatic then falls
    // back to headless.
    const bool sdl = options.video == HostOptions::Video::Sdl ||
                     (options.video == HostOptions::Video::Automatic && DisplayExists());
    if (!sdl) {
        HeadlessHost host;
        return RunOnMachine(host, options.machine, programArgc, args.data(), main);
    }
    SdlHostOptions sdlOptions;
    sdlOptions.scale = options.scale;
    sdlOptions.fullscreen = options.fullscreen;
    sdlOptions.mute = options.mute;
    sdlOptions.record = options.record;
    SdlHost host(sdlOptions);
    // The constructor returns no status, so its failure has to be asked for before the program
    // starts.
    if (!host.Ready(&error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 2;
    }
    return RunOnMachine(host, options.machine, programArgc, args.data(), main);
}

}  // namespace pc
