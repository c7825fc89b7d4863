// The program's start as a user meets it first: the short help and version
// switches, the usage without a display and a script that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "scripted_run.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// orb3d with ARGS in a scratch directory, stdin from /dev/null, the display
// as env gives it (DISPLAY and WAYLAND_DISPLAY unset unless named).
Outcome Start(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
    char pattern[] = "/tmp/orb3d-start-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::vector<std::string> argv = {scripted::ProgramPath().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    env.insert(env.begin(), {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"});
    Outcome r;
    r.status = child::Wait(child::Start(dir, argv, env));
    r.out = child::Read(std::filesystem::path(dir) / "out.txt");
    r.err = child::Read(std::filesystem::path(dir) / "err.txt");
    std::filesystem::remove_all(dir);
    return r;
}

TEST(Start, ShortHelpAndVersionAreTheLongOnes) {
    for (const auto& [shortForm, longForm] : {std::pair{"-h", "--help"}, {"-v", "--version"}}) {
        const Outcome s = Start({shortForm});
        const Outcome l = Start({longForm});
        EXPECT_EQ(s.status, 0) << shortForm;
        EXPECT_EQ(s.out, l.out) << shortForm;
        EXPECT_EQ(s.err, "") << shortForm;
        EXPECT_EQ(s.out.find("OK, Exited"), std::string::npos) << "the program did not start";
    }
}

TEST(Start, TheUsageWithoutADisplayIsTheUsageAlone) {
    const Outcome r = Start({"/?"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: "), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << "no note of running headless: no screen was opened";
}

TEST(Start, AScriptThatIsNotThereIsNamedAfterTheProgram) {
    const Outcome r = Start({"--script=/nonexistent"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "orb3d: /nonexistent: No such file or directory\n");
}

}  // namespace
