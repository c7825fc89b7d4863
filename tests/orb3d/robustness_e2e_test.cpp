// The real program against input that once crashed or stalled it: keys
// typed ahead of a close, many windows at once, a display that cannot be
// reached, a closed console, and signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "fresh_toolkit.h"
#include "scripted_run.h"
#include "viewer/graph_window.h"

namespace {

const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"};

std::vector<std::string> NewGraphs(int n) {
    std::vector<std::string> script;
    for (int i = 0; i < n; ++i) {
        script.insert(script.end(), kNewGraph.begin(), kNewGraph.end());
    }
    return script;
}

std::vector<std::string> Then(std::vector<std::string> script,
                              const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

TEST(TypeAhead, KeysAheadOfACloseCloseTheWindowOnce) {
    // Both key messages read the last key: two close requests for one window.
    const scripted::Result alone = scripted::Run(Then(NewGraphs(1), {"dump one.dump"}));
    const scripted::Result twice =
        scripted::Run(Then(NewGraphs(2), {"key A Ctrl+F4", "tick 1", "dump one.dump"}));
    EXPECT_EQ(twice.status, 0) << twice.err;
    ASSERT_TRUE(alone.Dump("one.dump").has_value());
    ASSERT_TRUE(twice.Dump("one.dump").has_value());
    EXPECT_TRUE(*twice.Dump("one.dump") == *alone.Dump("one.dump"))
        << "only the second window is gone";

    // The last window, closed twice over, and commands that would act on it.
    const scripted::Result empty = scripted::Run({"dump empty.dump"});
    const scripted::Result gone = scripted::Run(Then(
        NewGraphs(1), {"key A Ctrl+F4", "key Ctrl+F4 B", "tick 1", "key Alt+R", "key L", "tick 1",
                       "key Alt+G", "key C", "tick 1", "key F1 F2", "dump empty.dump"}));
    EXPECT_EQ(gone.status, 0) << gone.err;
    ASSERT_TRUE(gone.Dump("empty.dump").has_value());
    EXPECT_TRUE(*gone.Dump("empty.dump") == *empty.Dump("empty.dump"));
}

TEST(ManyWindows, FiftyOverlappingWindowsOpenActivateAndClose) {
    // Every window overlaps every other. Without a bound on the walks over
    // the covering lists this run would outlast the scripted run's alarm.
    std::vector<std::string> script = NewGraphs(50);
    // A press activates the first window in opening order under the point:
    // here the first window, at the bottom of them all.
    script = Then(script, {"click 12 300", "tick 1", "dump first.dump"});
    for (int i = 0; i < 50; ++i) {
        script = Then(script, {"key Ctrl+F4", "tick 1"});
    }
    const scripted::Result many = scripted::Run(Then(script, {"dump empty.dump"}));
    ASSERT_EQ(many.status, 0) << many.err;

    const scripted::Result one = scripted::Run(Then(NewGraphs(1), {"dump first.dump"}));
    const scripted::Result none = scripted::Run({"dump empty.dump"});
    ASSERT_TRUE(many.Dump("first.dump").has_value());
    ASSERT_TRUE(many.Dump("empty.dump").has_value());
    const scripted::Screen first = *many.Dump("first.dump");
    const scripted::Screen alone = *one.Dump("first.dump");
    // The activated first window is on top: below its title bar (whose gaps
    // between the boxes show what lies under the window) it is as when it
    // was alone.
    int differing = 0;
    for (int y = 45 + 5 + 3 + 20; y <= 45 + 5 + kGraphWindowHeight; ++y) {
        for (int x = 5 + 5; x <= 5 + 5 + kGraphWindowWidth; ++x) {
            differing += first.At(x, y) != alone.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(*many.Dump("empty.dump") == *none.Dump("empty.dump"));
}

// The libraries a file names as needed, from readelf.
std::string Needed(const std::filesystem::path& file) {
    std::string out;
    FILE* pipe = popen(("readelf -d '" + file.string() + "'").c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (std::strstr(line, "(NEEDED)") != nullptr) {
            out += line;
        }
    }
    pclose(pipe);
    return out;
}

TEST(ProgramFiles, TheProgramsLeaveSdlToTheWindowHostModule) {
    const std::filesystem::path bin(ORB3D_BINARY_DIR);
    for (const char* program : {"orb3d", "orb3d-gallery"}) {
        const std::string needed = Needed(bin / program);
        EXPECT_NE(needed.find("libc.so"), std::string::npos) << program << ":\n" << needed;
        EXPECT_EQ(needed.find("libSDL2"), std::string::npos) << program << ":\n" << needed;
    }
    EXPECT_NE(Needed(bin / "orb3d-sdl.so").find("libSDL2"), std::string::npos);
}

// A scratch directory of the test's own.
class ProgramRun : public FreshToolkit {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orb3d-robust-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void WriteScript(const std::vector<std::string>& lines) {
        std::ofstream out(dir / "run.script");
        for (const std::string& line : lines) {
            out << line << '\n';
        }
    }

    std::filesystem::path dir;
};

TEST_F(ProgramRun, ADisplayThatCannotBeReachedIsOneLineAndNothingStarts) {
    // No X server listens on this display; SDL would fall back on a driver
    // that shows nothing, and Wayland's library would add a complaint.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--video=sdl"}}) {
        std::vector<std::string> argv = {scripted::ProgramPath().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        // A sanitizer build reports the session bus library's own leak of
        // SDL's video start, which is not the program's.
        const pid_t pid =
            child::Start(dir, argv,
                         {"DISPLAY=:4711", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                          "LSAN_OPTIONS=print_suppressions=0:suppressions=" ORB3D_SOURCE_DIR
                          "/tests/live/lsan.supp"});
        EXPECT_EQ(child::Wait(pid), 1);
        EXPECT_EQ(child::Read(dir / "err.txt"),
                  "orb3d: no display for the window: the display ':4711' cannot be reached; "
                  "--video=headless runs without a window\n");
        EXPECT_EQ(child::Read(dir / "out.txt"), "")
            << "no graphics error of the program, no wait for a key";
    }
}

TEST_F(ProgramRun, AClosedConsoleDoesNotEndTheProgram) {
    // A new graph window rings the bell as it paints.
    WriteScript(Then(NewGraphs(1), {"key Alt+X"}));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], 1);
        if (chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        const std::string program = scripted::ProgramPath().string();
        alarm(60);
        execl(program.c_str(), program.c_str(), "--script=run.script", nullptr);
        _exit(127);
    }
    close(pipeEnds[1]);
    EXPECT_EQ(child::Wait(pid), 0) << "no SIGPIPE";
}

TEST_F(ProgramRun, WindowsOpenUntilThereIsNoRoomForMore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator ends the program itself";
#endif
    // Every new window overlaps almost all the others, so the covering lists
    // grow with the square of the windows: a few thousand fill the memory.
    // Were an opening to walk those lists, the run would outlast its alarm.
    WriteScript(NewGraphs(6000));
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        dup2(out, 1);
        rlimit limit{320u << 20, 320u << 20};
        setrlimit(RLIMIT_AS, &limit);
        const std::string program = scripted::ProgramPath().string();
        alarm(60);
        execl(program.c_str(), program.c_str(), "--script=run.script", nullptr);
        _exit(127);
    }
    EXPECT_EQ(child::Wait(pid), 1);
    const std::string out = child::Read(dir / "out.txt");
    EXPECT_NE(out.find("Sorry,no room\n\a"), std::string::npos) << out;
    EXPECT_NE(out.find("OK, Exited"), std::string::npos);
}

TEST_F(ProgramRun, AStopSignalInAScriptedRunEndsItThroughTheExitRoutines) {
    // Long enough in real time for the signal to come in the middle.
    std::vector<std::string> script(2'000'000, "tick 1");
    script.push_back("dump end.dump");
    WriteScript(script);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid =
            child::Start(dir, {scripted::ProgramPath().string(), "--script=run.script"});
        ASSERT_TRUE(child::WaitUntilCatching(pid, signal));
        kill(pid, signal);
        EXPECT_EQ(child::Wait(pid), 0);
        EXPECT_NE(child::Read(dir / "out.txt").find("OK, Exited"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir / "end.dump")) << "the run ended early";
    }
}

TEST_F(ProgramRun, AStopSignalPendingAtTheStartEndsTheRunThroughTheExitRoutines) {
    // The signal comes before the program's first instruction: blocked and
    // pending across the exec, it is delivered as soon as the program lets
    // it through.
    WriteScript(Then(NewGraphs(1), {"dump end.dump"}));
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        dup2(out, 1);
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_BLOCK, &term, nullptr);
        raise(SIGTERM);
        const std::string program = scripted::ProgramPath().string();
        alarm(60);
        execl(program.c_str(), program.c_str(), "--script=run.script", nullptr);
        _exit(127);
    }
    EXPECT_EQ(child::Wait(pid), 0);
    EXPECT_NE(child::Read(dir / "out.txt").find("OK, Exited"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "end.dump")) << "the run ended at its first wait";
}

TEST_F(ProgramRun, AStopSignalTheMomentTheProgramCanCatchItEndsItThroughTheExitRoutines) {
    // Signalled while it is still starting: options, machine, graphics.
    const std::filesystem::path gallery = std::filesystem::path(ORB3D_BINARY_DIR) / "orb3d-gallery";
    for (const std::filesystem::path& program : {scripted::ProgramPath(), gallery}) {
        SCOPED_TRACE(program.filename().string());
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(run);
            const pid_t pid = child::Start(dir, {program.string(), "--video=headless"});
            ASSERT_TRUE(child::WaitUntilCatching(pid, SIGTERM, 0));
            kill(pid, SIGTERM);
            ASSERT_EQ(child::Wait(pid), 0);
            ASSERT_NE(child::Read(dir / "out.txt").find("OK, Exited"), std::string::npos);
        }
    }
}

TEST_F(ProgramRun, AHeadlessRunNeverLoadsSdl) {
    const pid_t pid = child::Start(dir, {scripted::ProgramPath().string(), "--video=headless"});
    ASSERT_TRUE(child::WaitUntilCatching(pid, SIGTERM));
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::ostringstream mapped;
    mapped << maps.rdbuf();
    kill(pid, SIGTERM);
    EXPECT_EQ(child::Wait(pid), 0);
    EXPECT_NE(mapped.str().find("libc.so"), std::string::npos) << mapped.str();
    EXPECT_EQ(mapped.str().find("libSDL2"), std::string::npos) << mapped.str();
    EXPECT_EQ(mapped.str().find("orb3d-sdl.so"), std::string::npos) << mapped.str();
}

TEST_F(ProgramRun, AWindowHostThatCannotBeLoadedIsTheGraphicsErrorOfTheStart) {
    // A copy of the program with no module beside it; one planted in the
    // working directory is not looked at.
    const std::filesystem::path copy = dir / "bin" / "orb3d";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(scripted::ProgramPath(), copy);
    std::ofstream(dir / "orb3d-sdl.so") << "not a module";
    const pid_t pid = child::Start(dir, {copy.string(), "--video=sdl"}, {"DISPLAY=:4711"});
    EXPECT_EQ(child::Wait(pid), 1);
    const std::string out = child::Read(dir / "out.txt");
    EXPECT_NE(out.find("Graphics error: "), std::string::npos) << out;
    EXPECT_NE(out.find("the window's host cannot be loaded: no orb3d-sdl.so beside"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("OK, Exited"), std::string::npos) << out;
}

TEST_F(ProgramRun, AStopSignalWhileTheShellRunsEndsShellAndProgramAndRemovesTheSwapFile) {
    for (const char* signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        // The shell signals the program; left alone it would go on two seconds later.
        {
            std::ofstream shell(dir / "shell.sh");
            shell << "#!/bin/sh\nkill -" << signal << " $PPID\nsleep 2\ntouch shell-went-on\n";
        }
        std::filesystem::permissions(dir / "shell.sh", std::filesystem::perms::owner_all);
        WriteScript(Then(NewGraphs(1), {"key Alt+G", "key D", "tick 1", "dump after.dump"}));
        const pid_t pid =
            child::Start(dir, {scripted::ProgramPath().string(), "--script=run.script"},
                         {"COMSPEC=" + (dir / "shell.sh").string()});
        EXPECT_EQ(child::Wait(pid), 0);
        EXPECT_NE(child::Read(dir / "out.txt").find("OK, Exited"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dir / "RADUVO.ROZ"));
        EXPECT_FALSE(std::filesystem::exists(dir / "after.dump"));
        EXPECT_FALSE(std::filesystem::exists(dir / "shell-went-on"));
    }
}

}  // namespace
