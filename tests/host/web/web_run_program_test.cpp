// The page's process around a program: a desktop window's options are
// refused, a script runs as on the desktop, and the page's run ends the
// runtime with the program's status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fake_page.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace {

namespace fs = std::filesystem;

// Taking words by value gives argv writable strings that live until RunProgram returns. The
// closing null is not counted in argc, as in a real main.
int RunPage(std::vector<std::string> words, const pc::ProgramMain& main) {
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    return pc::RunProgram(int(argv.size()) - 1, argv.data(), main, "");
}

class WebRunProgramTest : public ::testing::Test {
  protected:
    WebRunProgramTest() { page = FakePage{}; }
    // The machine is shared by the whole test program, so it is reset before another test uses it.
    ~WebRunProgramTest() override { pc::TheMachine().Reset(); }
};

TEST_F(WebRunProgramTest, ADesktopWindowsOptionIsRefusedBeforeAnythingRuns) {
    for (const char* option : {"--video=sdl", "--record=x.txt", "--scale=2", "--fullscreen"}) {
        bool ran = false;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunPage({"orb3d", option},
                          [&ran](int, char**) {
                              ran = true;
                              return 0;
                          }),
                  2);
        // The capture ends before the checks, so their own messages reach the real standard error
        // and the next option can start a new capture.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ran) << option;
        EXPECT_NE(err.find("belongs to the desktop window, not to a page"), std::string::npos)
            << err;
    }
}

TEST_F(WebRunProgramTest, AScriptRunsOnItsOwnAndThePageRunEndsTheRuntime) {
    // The process id keeps test processes running side by side from sharing a script file.
    const fs::path script =
        fs::temp_directory_path() / ("web-run-" + std::to_string(getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // run reads it.
    std::ofstream(script) << "tick 2\n";
    std::vector<std::string> seen;
    auto main = [&seen](int argc, char** argv) {
        for (int i = 0; i < argc; ++i) {
            seen.emplace_back(argv[i]);
        }
        // Differs from the 2 of a refused option and from forcedExit's initial -1, so a 3 can only
        // have come from here.
        return 3;
    };
    EXPECT_EQ(RunPage({"orb3d", "--script=" + script.string(), "/NOMOUSE"}, main), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"orb3d", "/NOMOUSE"}));
    EXPECT_EQ(page.forcedExit, -1) << "a script's run ends as on the desktop";
    EXPECT_EQ(page.shutdowns, 0);
    fs::remove(script);

    seen.clear();
    // No script this time, so this is the page's own run: --mute is kept from the program, and its
    // status both reaches emscripten_force_exit and comes back here, because the fake returns.
    EXPECT_EQ(RunPage({"orb3d", "--mute"}, main), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"orb3d"}));
    EXPECT_EQ(page.forcedExit, 3);
    EXPECT_EQ(page.shutdowns, 1);
}

}  // namespace
