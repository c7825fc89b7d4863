// Scripted runs of the layer's small test program: host options, checking
// the script before anything runs, keys as the BIOS gives them, dump and shot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

// The macro is joined to the path by the compiler, so it has to be defined as a string literal.
const std::string kDemo = ORB3D_BINARY_DIR "/tests/layer_demo";

struct Outcome {
    // Stays -1 when the command did not exit normally, which no expected status equals.
    int status = -1;
    std::string out, err;
};

// Gives each test its own scratch directory, removed afterwards. Script writes run.txt there and
// returns the option that names it, so a second call replaces the first script. Demo runs the
// program to its end and collects its status and both output streams.
class ScriptedRun : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/orb3d-script-XXXXXX";
        // mkdtemp writes the real name over the X characters, so pattern has to be a writable
        // array and is copied to dir_ only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string Read(const std::string& name) const {
        // A file that cannot be opened reads as an empty string, so the tests check the size
        // before they look at the bytes.
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Script(const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before the program starts.
        std::ofstream(Path("run.txt")) << text;
        return "--script=" + Path("run.txt");
    }

    // Runs the demo in the scratch directory with DISPLAY unset.
    Outcome Demo(const std::string& args) const {
        // The change of directory makes relative names in a script, such as before.raw, land in
        // the scratch directory. The arguments go to the shell as they are, so a test must quote
        // special characters itself.
        const std::string cmd = "cd '" + dir_ + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" + kDemo +
                                "' " + args + " >out.txt 2>err.txt </dev/null";
        Outcome r;
        const int raw = std::system(cmd.c_str());
        // The result of system is a wait status and has to be unpacked; the shell passes on the
        // demo's own exit code.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read("out.txt");
        r.err = Read("err.txt");
        return r;
    }

    std::string dir_;
};

TEST_F(ScriptedRun, KeysArriveAsBiosCodesAndTheEndOfTheScriptEndsTheRun) {
    // There is no Esc in this script, so LayerDemo's loop never returns by itself. The end of the
    // script stops the run with status 0, and Goodbye still prints the 3 ticks.
    const Outcome r =
        Demo(Script("key Alt+X Ctrl+F4 KP8 Up GreyUp AltKP:65 Break 0x1234\n"
                    "type Hi!\n"
                    "tick 3\n"
                    "click 20 30\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "key 2D00\nkey 6100\nkey 4838\nkey 4800\nkey 48E0\nkey 0041\nkey 0000\n"
              "key 1234\nkey 2348\nkey 1769\nkey 0221\npress 20 30\n"
              "ticks 3\nexit routines ran\n");
}

TEST_F(ScriptedRun, DumpAndShotShowThePictureOfTheMomentWithoutThePointer) {
    const Outcome r =
        Demo(Script("dump before.raw\n"
                    "move 12 12\n"
                    "key Enter\n"
                    "dump after.raw\n"
                    "shot after.png\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string before = Read("before.raw");
    const std::string after = Read("after.raw");
    // One byte a pixel: 640 x 480 = 307200.
    ASSERT_EQ(before.size(), 307200u);
    ASSERT_EQ(after.size(), 307200u);
    auto at = [](const std::string& d, int x, int y) {
        return int(d[size_t(y) * 640 + size_t(x)]);
    };
    // The values are colour numbers: 15 is the white frame, 1 the blue bar and 2 the green one. A
    // bar includes its last corner, so 109, 59 is blue and 110, 60 is still background.
    EXPECT_EQ(at(before, 0, 0), 15);
    EXPECT_EQ(at(before, 639, 479), 15);
    EXPECT_EQ(at(before, 10, 10), 1);
    EXPECT_EQ(at(before, 109, 59), 1);
    EXPECT_EQ(at(before, 110, 60), 0);
    EXPECT_EQ(at(before, 200, 200), 0);
    EXPECT_EQ(at(after, 200, 200), 2) << "Enter painted the second bar";
    EXPECT_EQ(at(after, 299, 249), 2);
    EXPECT_EQ(at(after, 12, 12), 1) << "the pointer is never part of a dump";
    for (const std::string* d : {&before, &after}) {
        for (const char px : *d) {
            // The cast matters where char is signed: a byte of 0x80 or more would be negative and
            // pass as less than 16.
            ASSERT_LT(uint8_t(px), 16);
        }
    }
    const std::string png = Read("after.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(ScriptedRun, ABadScriptIsReportedWithItsLineAndNothingRuns) {
    // The first line is good and would write early.raw if commands ran as they were read. Its
    // absence shows that the whole script is checked first.
    const Outcome r = Demo(Script("dump early.raw\n# fine so far\nkey Enter Foo\n"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "layer_demo: " + Path("run.txt") + ":3: unknown key name 'Foo'\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::ifstream(Path("early.raw")).good());
}

TEST_F(ScriptedRun, AScriptThatIsNoReadableRegularFileOrTooLongIsRefused) {
    // Nothing writes to this FIFO, so a plain blocking open would wait forever instead of giving
    // the message.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // Sparse: one byte more than a script may hold.
    std::ofstream(Path("huge")).flush();
    ASSERT_EQ(truncate(Path("huge").c_str(), (off_t(64) << 20) + 1), 0);
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {dir_, "not a regular file"},         {"/dev/zero", "not a regular file"},
        {Path("fifo"), "not a regular file"}, {Path("missing"), "No such file or directory"},
        {Path("huge"), "longer than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome r = Demo("--script=" + c.file);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "layer_demo: " + c.file + ": " + c.message + "\n");
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

TEST_F(ScriptedRun, HostOptionsAreTakenOutBeforeTheProgramSeesItsArguments) {
    // The empty script ends the run at once. The host option stands between two program arguments,
    // to show that only it is taken out and the order of the others is kept.
    Outcome r = Demo(Script("") + " /NOMOUSE --no-mouse-driver second");
    EXPECT_EQ(r.status, 0) << r.err;
    // The two lines are 13 and 11 characters long, 24 together; the demo's closing lines follow
    // them.
    EXPECT_EQ(r.out.substr(0, 24), "arg /NOMOUSE\narg second\n");

    r = Demo("--bogus /NOMOUSE");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "layer_demo: unknown host option '--bogus' (try --help)\n");
    EXPECT_EQ(r.out, "");
    // The message stays one line whatever the argument holds.
    r = Demo("'--bo\ngus' '--scale=1\t'");
    // The newline is shown as a question mark, and only the first bad option is reported.
    EXPECT_EQ(r.err, "layer_demo: unknown host option '--bo?gus' (try --help)\n");

    r = Demo("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--script=FILE"), std::string::npos);
    EXPECT_NE(r.out.find("Program switches: any, echoed back."), std::string::npos);
}

TEST_F(ScriptedRun, AValueGivenAfterASpaceIsToldToGoAfterTheEqualsSign) {
    // The last row has the right form but a value that is not allowed, so it gets a message of its
    // own.
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"--scale 2", "layer_demo: --scale takes its value after '=', as in --scale=2\n"},
        {"--script run.txt",
         "layer_demo: --script takes its value after '=', as in --script=FILE\n"},
        {"--record", "layer_demo: --record takes its value after '=', as in --record=FILE\n"},
        {"--video sdl", "layer_demo: --video takes its value after '=', as in --video=sdl\n"},
        {"--scale-mode integer",
         "layer_demo: --scale-mode takes its value after '=', as in --scale-mode=integer\n"},
        {"--scale-mode=round", "layer_demo: --scale-mode is fit or integer, not 'round'\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = Demo(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.args;
    }
    const Outcome r = Demo("--version --bogus-after-it-is-not-reached");
    EXPECT_EQ(r.status, 2) << "every option is checked first";
    const Outcome v = Demo("/NOMOUSE --version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.err, "");
    // The match covers the whole output, so a line from LayerDemo, such as the echoed /NOMOUSE,
    // would fail it.
    EXPECT_TRUE(testing::internal::RE::FullMatch(v.out, "layer_demo [0-9]+\\.[0-9]+\\.[0-9]+\n"))
        << v.out;
}

TEST_F(ScriptedRun, TheProgramsOwnStatusIsKeptAfterItsExitRoutines) {
    // Esc gives 011B, which makes LayerDemo return 7. The script has no tick command, so the count
    // is still 0.
    const Outcome r = Demo(Script("key Esc\n"));
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.out, "key 011B\nticks 0\nexit routines ran\n");
}

TEST_F(ScriptedRun, HeadlessWithoutAScriptRunsOnTheRealClockUntilTerminated) {
    // Started in the background, since Demo would wait for an end that only a signal brings.
    const pid_t pid =
        child::Start(dir_, {kDemo, "--video=headless"}, {"DISPLAY", "WAYLAND_DISPLAY"});
    // A SIGTERM sent before the program catches it would kill it by the default action, and no
    // exit routine would run.
    ASSERT_TRUE(child::WaitUntilCatching(pid, SIGTERM));
    const timespec run{0, 500'000'000};
    nanosleep(&run, nullptr);
    // A second signal may come while the program shuts down; it is ignored.
    kill(pid, SIGTERM);
    kill(pid, SIGTERM);
    EXPECT_EQ(child::Wait(pid), 0) << "SIGTERM ends it as closing a window would";
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("exit routines ran"), std::string::npos);
    const unsigned ticks = unsigned(std::atoi(out.c_str() + out.find("ticks ") + 6));
    // Half a second is about 9 ticks; asking for 2 leaves room for a slow start.
    EXPECT_GE(ticks, 2u) << "about 18 a second";
    EXPECT_EQ(Read("err.txt"), "") << "headless was asked for";
}

TEST_F(ScriptedRun, HeadlessForWantOfADisplaySaysSoInOneLine) {
    // The same start without --video=headless: here headless is only the fallback, so the notice
    // is expected where the test above wants silence.
    const pid_t pid = child::Start(dir_, {kDemo}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(child::WaitUntilCatching(pid, SIGTERM));
    kill(pid, SIGTERM);
    EXPECT_EQ(child::Wait(pid), 0);
    EXPECT_EQ(Read("err.txt"),
              "layer_demo: no display (DISPLAY and WAYLAND_DISPLAY are unset), so it runs headless "
              "with no window; Ctrl+C ends it, layer_demo --help lists the options\n");
}

}  // namespace
