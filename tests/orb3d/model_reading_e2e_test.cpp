// The program while a model is read and around it: stop signals during a
// read, dropped files while a box is open, names as the terminal shows them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "fresh_toolkit.h"
#include "model/model_format.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using scripted::Screen;

const std::string kModels = "/usr/share/assimp/models/";

// The program's first child once it has one; 0 when the program ends first
// or a minute has passed.
pid_t ImporterOf(pid_t program) {
    for (int i = 0; i < 6000; ++i) {
        if (const std::vector<pid_t> children = child::ChildrenOf(program); !children.empty()) {
            return children[0];
        }
        if (!fs::exists("/proc/" + std::to_string(program))) {
            return 0;
        }
        usleep(10'000);
    }
    return 0;
}

// A copy of the program with the test's stand-in importer beside it, which
// it takes for its own; its "stuck" reader is ended by nothing but a kill.
class StandInProgram : public FreshToolkit {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orb3d-reading-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        fs::copy_file(scripted::ProgramPath(), dir / "orb3d");
        fs::create_symlink(fs::path(ORB3D_BINARY_DIR) / "tests" / "stand_in_importer",
                           dir / "orb3d-import");
        std::ofstream(dir / "stuck.stl") << "x";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// A stop signal during a read ends the program at once through its exit
// routines, and the importer with it: the stuck importer would otherwise hold
// the read for the two minutes of its outer limit (half a minute before the
// program watched its reads), so a program not ended well within that has
// waited on it.
TEST_F(StandInProgram, AStopSignalDuringAReadEndsTheProgramAndTheImporter) {
    std::ofstream(dir / "run.script") << "drop stuck.stl\nkey Alt+X\n";
    const std::vector<std::vector<std::string>> runs = {
        {(dir / "orb3d").string(), "--video=headless", "--model=stuck.stl"},
        {(dir / "orb3d").string(), "--script=run.script"},
    };
    for (const auto& argv : runs) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(argv.back() + " " + strsignal(signal));
            const pid_t pid = child::Start(dir.string(), argv);
            const pid_t importer = ImporterOf(pid);
            ASSERT_NE(importer, 0);
            kill(pid, signal);
            EXPECT_EQ(child::WaitWithin(pid, 20), 0);
            EXPECT_TRUE(child::Gone(importer));
            const std::string out = child::Read(dir / "out.txt");
            EXPECT_NE(out.find("OK, Exited"), std::string::npos) << out;
            EXPECT_EQ(child::Read(dir / "err.txt"), "");
        }
    }
}

// Files dropped while a box is open wait for it, in the order they came,
// and the keyboard reaches each box: two drops, Enter, Enter and Alt+X end
// the program, with the mouse and without.
TEST(DroppedFiles, DropsWaitForTheOpenBoxInTheirOrder) {
    const std::string a = kModels + "OFF/Cube.off";
    const std::string b = kModels + "STL/Wuson.stl";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"/NOMOUSE"}}) {
        SCOPED_TRACE(args.empty() ? "mouse" : args[0]);
        const scripted::Result together =
            scripted::Run({"drop " + a, "drop " + b, "tick 1", "dump box.dump", "key Enter",
                           "tick 1", "dump second.dump", "key Enter", "tick 1", "dump two.dump",
                           "key Alt+X", "dump late.dump"},
                          args);
        const scripted::Result apart =
            scripted::Run({"drop " + a, "tick 1", "dump box.dump", "key Enter", "drop " + b,
                           "tick 1", "dump second.dump", "key Enter", "tick 1", "dump two.dump"},
                          args);
        ASSERT_EQ(together.status, 0) << together.err;
        const std::optional<Screen> box = together.Dump("box.dump");
        const std::optional<Screen> second = together.Dump("second.dump");
        const std::optional<Screen> two = together.Dump("two.dump");
        ASSERT_TRUE(box && second && two);
        EXPECT_EQ(*box, *apart.Dump("box.dump"));
        EXPECT_EQ(*second, *apart.Dump("second.dump"));
        EXPECT_EQ(*two, *apart.Dump("two.dump"));
        EXPECT_FALSE(together.Dump("late.dump").has_value()) << "Alt+X did not end the program";
    }
}

TEST(ModelNames, ControlCharactersReachTheTerminalEscaped) {
    const scripted::Result r =
        scripted::Run({"key Alt+X"}, {"--model=bad\x1b[31m\tname\x7f\x01.stl"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "orb3d: bad\\e[31m\\tname\\x7F\\x01.stl: No such file or directory\n");
}

TEST_F(StandInProgram, ListFormatsPrintsTheTable) {
    const pid_t pid = child::Start(dir.string(), {(dir / "orb3d").string(), "--list-formats"});
    EXPECT_EQ(child::Wait(pid), 0);
    EXPECT_EQ(child::Read(dir / "out.txt"), FormatListing());
    EXPECT_EQ(child::Read(dir / "err.txt"), "");
}

}  // namespace
