#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/display_env.h"
#include "host/headless_host.h"
#include "host/host_options.h"
#include "host/script_host.h"
#include "host/sdl_host_module.h"
#include "host/stop_signals.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

namespace {

const char* ProgramName(int argc, char** argv) {
    if (argc < 1 || argv[0] == nullptr) {
        return "orb3d";
    }
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

// Where the window's host cannot be loaded the program starts without a
// screen, so that the reason reaches it as its graphics error.
class NoWindowHost : public HeadlessHost {
  public:
    explicit NoWindowHost(std::string why) : why_(std::move(why)) {}
    bool OpenScreen(std::string& whyNot) override {
        whyNot = why_;
        return false;
    }

  private:
    std::string why_;
};

// Headless for want of a display: said once the program opens its screen
// (otherwise a start over ssh looks like a hang), and not at all by a
// program that only prints its usage.
class NoDisplayHost : public HeadlessHost {
  public:
    explicit NoDisplayHost(const char* name) : name_(name) {}
    bool OpenScreen(std::string& whyNot) override {
        if (!said_) {
            std::fprintf(stderr,
                         "%s: no display (DISPLAY and WAYLAND_DISPLAY are unset), so it runs "
                         "headless with no window; Ctrl+C ends it, %s --help lists the options\n",
                         name_, name_);
            said_ = true;
        }
        return HeadlessHost::OpenScreen(whyNot);
    }

  private:
    const char* name_;
    bool said_ = false;
};

}  // namespace

int RunProgram(int argc, char** argv, const ProgramMain& main, const char* extraHelp) {
    // First of all, so that a stop signal at any moment of the run ends it
    // through the exit routines; held until the program has ended.
    StopSignals signals;
    // A console write that fails (a closed pipe) is ignored, not fatal.
    std::signal(SIGPIPE, SIG_IGN);
    const char* name = ProgramName(argc, argv);
    HostOptions options;
    std::vector<char*> args;
    if (const std::optional<int> status =
            StartProgram(argc, argv, name, HostOptionsHelp(), extraHelp, &options, &args)) {
        return *status;
    }
    const int programArgc = int(args.size()) - 1;
    if (!options.script.empty()) {
        return RunScript(name, options.script, options.machine, programArgc, args.data(), main,
                         &signals);
    }

    const bool sdl = options.video == HostOptions::Video::Sdl ||
                     (options.video == HostOptions::Video::Automatic && DisplayNamed());
    if (!sdl) {
        if (options.video == HostOptions::Video::Automatic) {
            NoDisplayHost host(name);
            return RunOnMachine(host, options.machine, programArgc, args.data(), main);
        }
        HeadlessHost host;
        return RunOnMachine(host, options.machine, programArgc, args.data(), main);
    }
    SdlHostOptions sdlOptions;
    sdlOptions.title = name;
    sdlOptions.scale = options.scale;
    sdlOptions.integerScale = options.scaleMode == HostOptions::ScaleMode::Integer;
    sdlOptions.fullscreen = options.fullscreen;
    sdlOptions.mute = options.mute;
    sdlOptions.record = options.record;
    SdlHostModule module;
    if (std::string error; !module.Load(&error)) {
        NoWindowHost host(error);
        return RunOnMachine(host, options.machine, programArgc, args.data(), main);
    }
    std::string error;
    int status = 0;
    const std::unique_ptr<Host> host = module.Create(sdlOptions, &error, &status);
    if (host == nullptr) {
        std::fprintf(stderr, "%s: %s%s\n", name, error.c_str(),
                     status == 1 ? "; --video=headless runs without a window" : "");
        return status;
    }
    return RunOnMachine(*host, options.machine, programArgc, args.data(), main);
}

}  // namespace pc
