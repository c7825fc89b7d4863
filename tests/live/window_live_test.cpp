// The program in its real window on a private X server, every screen read
// back from the server and compared with the headless run of the same input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/letterbox.h"
#include "scripted_run.h"
#include "x_session.h"

namespace {

using live::Program;
using live::XServer;

// One step of a session: the script lines of the headless run and what
// xdotool does in the window (each entry one xdotool call; a pointer
// position is in screen pixels, scaled for the window).
struct Step {
    std::vector<std::string> script;
    // An entry that begins with "@move" is not an xdotool command. The session test turns it into
    // a mousemove once it knows the window and the scale.
    std::vector<std::vector<std::string>> live;
    const char* what;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. The variable arguments are the screen's width and height and, where
// wanted, a CPU.
#define SKIP_WITHOUT_X(server, ...)                                \
    do {                                                           \
        std::string why;                                           \
        if (!(server).Start(&why, __VA_ARGS__)) {                  \
            GTEST_SKIP() << "no X server for the window: " << why; \
        }                                                          \
    } while (false)

// The screen after the script, headless.
scripted::Screen Headless(std::vector<std::string> script,
                          const std::filesystem::path& program = scripted::ProgramPath()) {
    // Added last, so the dump shows the state after the whole script. The script is passed by
    // value, which leaves the caller's list unchanged.
    script.push_back("dump end.dump");
    const scripted::Result r = scripted::Run(script, {}, {}, program);
    return r.Dump("end.dump").value_or(scripted::Screen{});
}

const std::filesystem::path kGallery = std::filesystem::path(ORB3D_BINARY_DIR) / "orb3d-gallery";

// A screen position inside the window at scale: the middle of its block.
std::vector<std::string> MoveArgs(Window w, int scale, int x, int y) {
    // At scale 2, x 200 covers window columns 400 and 401 and gives 401. At scale 1 the half is 0
    // and x stays 200.
    return {"mousemove", "--window", std::to_string(w), std::to_string(x * scale + scale / 2),
            std::to_string(y * scale + scale / 2)};
}

// The headless dumps after each step.
std::vector<scripted::Screen> Expected(const std::vector<Step>& steps) {
    // The steps run as one session, so each dump also carries the effect of the steps before it.
    // Dump 0 is taken before any input, which makes one dump more than there are steps.
    std::vector<std::string> script = {"dump step0.dump"};
    for (size_t i = 0; i < steps.size(); ++i) {
        script.insert(script.end(), steps[i].script.begin(), steps[i].script.end());
        script.push_back("dump step" + std::to_string(i + 1) + ".dump");
    }
    const scripted::Result r = scripted::Run(script);
    std::vector<scripted::Screen> dumps;
    for (size_t i = 0; i <= steps.size(); ++i) {
        // A dump that was not written is left out, so the list comes back short. The caller checks
        // its length before it pairs dumps with steps.
        if (auto d = r.Dump("step" + std::to_string(i) + ".dump")) {
            dumps.push_back(*d);
        }
    }
    return dumps;
}

TEST(LiveWindow, EveryScreenOfASessionIsTheHeadlessOneAtScalesOneAndTwo) {
    const std::vector<Step> steps = {
        {{"key Alt+G"}, {{"key", "alt+g"}}, "the Graph menu"},
        {{"key Esc"}, {{"key", "Escape"}}, "the menu closed"},
        {{"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"},
         {{"key", "alt+g"}, {"key", "n"}, {"key", "Return"}},
         "a graph window"},
        {{"key GreyLeft"}, {{"key", "Left"}}, "a view step"},
        // Press, move and release from one xdotool, as fast as it sends them:
        // they come before the program has taken the press.
        {{"move 200 62", "press", "move 260 140", "release"},
         {{"@drag", "200", "62", "260", "140"}},
         "the window dragged by its title"},
        {{"click 30 35"}, {{"@move", "30", "35"}, {"click", "1"}}, "a press on the menu bar"},
    };
    const std::vector<scripted::Screen> expected = Expected(steps);
    ASSERT_EQ(expected.size(), steps.size() + 1);
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_FALSE(expected[i] == expected[i + 1]) << steps[i].what << " changes the screen";
    }
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        XServer x;
        SKIP_WITHOUT_X(x, 1600, 1200);
        Program p(x, {"--scale=" + std::to_string(scale), "--mute"});
        const Window w = p.WaitForWindow();
        ASSERT_NE(w, 0u) << p.Err();
        ASSERT_EQ(p.WaitForScreen(expected[0], scale), 0) << "the desktop";
        // Keys go where the pointer is when no window manager gives the focus.
        p.MoveTo(630 * scale, 470 * scale);
        for (size_t i = 0; i < steps.size(); ++i) {
            for (const std::vector<std::string>& call : steps[i].live) {
                if (call[0] == "@move") {
                    p.Xdo(MoveArgs(w, scale, std::stoi(call[1]), std::stoi(call[2])));
                } else if (call[0] == "@drag") {
                    std::vector<std::string> drag =
                        MoveArgs(w, scale, std::stoi(call[1]), std::stoi(call[2]));
                    drag.insert(drag.end(), {"mousedown", "1"});
                    const std::vector<std::string> to =
                        MoveArgs(w, scale, std::stoi(call[3]), std::stoi(call[4]));
                    drag.insert(drag.end(), to.begin(), to.end());
                    drag.insert(drag.end(), {"mouseup", "1"});
                    p.Xdo(drag);
                } else {
                    p.Xdo(call);
                }
            }
            EXPECT_EQ(p.WaitForScreen(expected[i + 1], scale), 0) << steps[i].what;
        }
        p.Xdo({"key", "alt+x"});
        EXPECT_EQ(p.WaitForEnd(), 0);
        EXPECT_EQ(p.Err(), "");
    }
}

TEST(LiveWindow, AltEnterGoesFullscreenAndBackWithAndWithoutAWindowManager) {
    const scripted::Screen desktop = Headless({});
    // The height sets the limit: 768 / 480 is 1.6, less than 1366 / 640, so the picture is 1024 by
    // 768. That is no whole multiple of 640 by 480, so the comparison must use the smoothed
    // picture.
    const pc::Letterbox full = pc::Letterbox::FitSmooth(1366, 768);
    ASSERT_TRUE(full.smooth());
    for (const bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "openbox" : "no window manager");
        XServer x;
        SKIP_WITHOUT_X(x, 1366, 768);
        ASSERT_TRUE(!manager || x.StartWindowManager());
        Program p(x, {"--mute"});
        const Window w = p.WaitForWindow();
        ASSERT_NE(w, 0u) << p.Err() << " ended " << p.Ended() << " " << p.Describe();
        ASSERT_EQ(p.WaitForScreen(desktop, 1), 0);
        // Read before the first switch, as the place that both rounds must come back to.
        const auto where = p.Position();
        p.MoveTo(320, 240);
        if (manager) {
            p.Xdo({"windowactivate", "--sync", std::to_string(w)});
        }
        // The second round shows that coming back leaves the window able to go fullscreen again
        // and return to the same place.
        for (int round = 0; round < 2; ++round) {
            p.Xdo({"key", "alt+Return"});
            ASSERT_TRUE(p.WaitForSize(1366, 768));
            EXPECT_EQ(p.WaitForPosition({0, 0}), std::make_pair(0, 0));
            EXPECT_EQ(p.WaitForScreen(desktop, full), 0) << "as large as fits, centred";
            p.Xdo({"key", "alt+Return"});
            ASSERT_TRUE(p.WaitForSize(640, 480));
            EXPECT_EQ(p.WaitForScreen(desktop, 1), 0);
            EXPECT_EQ(p.WaitForPosition(where), where) << "back where it was";
        }
        p.Xdo({"key", "alt+x"});
        EXPECT_EQ(p.WaitForEnd(), 0);
        EXPECT_EQ(p.Err(), "");

        // This one is sent no quit key. Its destructor kills it at the end of the round, before
        // the server goes.
        Program started(x, {"--mute", "--fullscreen"});
        ASSERT_NE(started.WaitForWindow(), 0u) << started.Err();
        ASSERT_TRUE(started.WaitForSize(1366, 768)) << "--fullscreen";
        EXPECT_EQ(started.WaitForScreen(desktop, full), 0);
    }
}

TEST(LiveWindow, AResizedWindowShowsTheScreenByItsModeAndMapsTheDragsPresses) {
    // The drag ends where a mapping off by one would place the window one
    // pixel off.
    const std::vector<std::string> open = {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"};
    // Each step of the drag is waited on, as the program takes it: a move
    // and a release that reach it in one wait are no drag.
    std::vector<std::string> script = open;
    std::vector<scripted::Screen> steps = {Headless(script)};
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"move 201 61", "press"}, {"move 263 143"}, {"release"}}) {
        script.insert(script.end(), step.begin(), step.end());
        steps.push_back(Headless(script));
        ASSERT_FALSE(steps.back() == steps[steps.size() - 2]) << step.back();
    }
    const scripted::Screen& before = steps[0];
    const scripted::Screen desktop = Headless({});
    for (const bool integer : {false, true}) {
        SCOPED_TRACE(integer ? "integer" : "fit");
        XServer x;
        SKIP_WITHOUT_X(x, 1600, 1200);
        std::vector<std::string> args = {"--scale=1", "--mute"};
        if (integer) {
            args.push_back("--scale-mode=integer");
        }
        Program p(x, args);
        const Window w = p.WaitForWindow();
        ASSERT_NE(w, 0u) << p.Err();
        // Keys typed while the program still starts are not its own: the
        // desktop first.
        ASSERT_EQ(p.WaitForScreen(desktop, 1), 0) << "the desktop";
        p.MoveTo(320, 240);
        p.Xdo({"key", "alt+g", "n", "Return"});
        ASSERT_EQ(p.WaitForScreen(before, 1), 0);
        p.Xdo({"windowsize", std::to_string(w), "900", "700"});
        ASSERT_TRUE(p.WaitForSize(900, 700));
        const pc::Letterbox box =
            integer ? pc::Letterbox::Fit(900, 700) : pc::Letterbox::FitSmooth(900, 700);
        EXPECT_EQ(box.smooth(), !integer);
        EXPECT_EQ(p.WaitForScreen(before, box), 0);
        int64_t fromX = 0, fromY = 0, toX = 0, toY = 0;
        box.ToOutput(201, 61, &fromX, &fromY);
        box.ToOutput(263, 143, &toX, &toY);
        p.MoveTo(int(fromX), int(fromY));
        p.Xdo({"mousedown", "1"});
        ASSERT_EQ(p.WaitForScreen(steps[1], box), 0) << "the title pressed";
        p.MoveTo(int(toX), int(toY));
        ASSERT_EQ(p.WaitForScreen(steps[2], box), 0) << "the outline moved";
        p.Xdo({"mouseup", "1"});
        EXPECT_EQ(p.WaitForScreen(steps[3], box), 0) << "the window dragged";
        p.Xdo({"key", "alt+x"});
        EXPECT_EQ(p.WaitForEnd(), 0);
        EXPECT_EQ(p.Err(), "");
    }
}

TEST(LiveWindow, PrintScreenAndF12WriteTheScreenAsTheScriptsShotDoes) {
    const std::vector<std::string> script = {
        "key Alt+G", "key N", "tick 1", "key Enter", "tick 1", "shot want.png", "dump want.dump"};
    const scripted::Result headless = scripted::Run(script);
    const auto want = headless.Dump("want.dump");
    ASSERT_TRUE(want);
    const std::string wantPng = child::Read((headless.dir / "want.png").string());
    ASSERT_FALSE(wantPng.empty());
    XServer x;
    SKIP_WITHOUT_X(x, 1600, 1200);
    Program p(x, {"--scale=2", "--mute"});
    ASSERT_NE(p.WaitForWindow(), 0u) << p.Err();
    ASSERT_EQ(p.WaitForScreen(Headless({}), 2), 0) << "the desktop";
    p.MoveTo(320, 240);
    p.Xdo({"key", "alt+g", "n", "Return"});
    ASSERT_EQ(p.WaitForScreen(*want, 2), 0);
    // Each key's screenshot is named on standard error, a line each.
    size_t named = 0;
    for (const char* key : {"Print", "F12"}) {
        SCOPED_TRACE(key);
        p.Xdo({"key", key});
        std::string shot;
        for (const uint64_t start = live::NowMs();
             shot.empty() && live::NowMs() - start < live::kPatienceMs; live::Pause(20)) {
            const std::string err = p.Err();
            const size_t line = err.find(".png\n", named);
            if (line != std::string::npos) {
                const size_t begin = err.rfind("screenshot ", line) + 11;
                shot = err.substr(begin, line + 4 - begin);
                named = line + 5;
            }
        }
        ASSERT_FALSE(shot.empty()) << p.Err();
        EXPECT_EQ(shot.rfind("orb3d-", 0), 0u) << shot;
        EXPECT_TRUE(child::Read(p.dir() + "/" + shot) == wantPng) << "the PNG of the same screen";
    }
    EXPECT_EQ(p.WaitForScreen(*want, 2), 0) << "F12 reached no program";
    p.Xdo({"key", "alt+x"});
    EXPECT_EQ(p.WaitForEnd(), 0);
}

TEST(LiveWindow, TheWindowManagersCloseEndsTheProgramAlsoInsideADialog) {
    XServer x;
    SKIP_WITHOUT_X(x, 1600, 1200);
    ASSERT_TRUE(x.StartWindowManager());
    const scripted::Screen desktop = Headless({});
    const scripted::Screen about = Headless({"key Alt+H", "key Down", "key Enter"});
    for (const bool inDialog : {false, true}) {
        SCOPED_TRACE(inDialog ? "in the About box" : "on the desktop");
        Program p(x, {"--scale=1", "--mute"});
        const Window w = p.WaitForWindow();
        ASSERT_NE(w, 0u) << p.Err();
        p.Xdo({"windowactivate", "--sync", std::to_string(w)});
        if (inDialog) {
            p.Xdo({"key", "alt+h", "Down", "Return"});
            ASSERT_EQ(p.WaitForScreen(about, 1), 0);
        } else {
            ASSERT_EQ(p.WaitForScreen(desktop, 1), 0);
        }
        // openbox's own key for closing the active window. The window manager
        // may not yet count the window as active when the first press comes,
        // so the key is pressed again until the program ends.
        for (const uint64_t start = live::NowMs();
             !p.Ended() && live::NowMs() - start < live::kPatienceMs; live::Pause(500)) {
            p.Xdo({"key", "alt+F4"});
        }
        // The loop above may already have collected the process through Ended(). The status is
        // kept, so this still returns the real exit code.
        EXPECT_EQ(p.WaitForEnd(), 0);
        EXPECT_EQ(p.Err(), "");
        EXPECT_NE(p.Out().find("OK, Exited"), std::string::npos);
    }
}

// SDL's show would wait for the window manager for good: with a manager
// that takes the windows to map and never maps them (the test's own
// connection, which asks for the requests and never answers) the program
// gives up after five seconds, as the graphics error of its start.
TEST(LiveWindow, AWindowTheManagerNeverShowsIsTheGraphicsErrorOfTheStart) {
    XServer x;
    SKIP_WITHOUT_X(x, 1600, 1200);
    XSelectInput(x.display(), DefaultRootWindow(x.display()), SubstructureRedirectMask);
    XSync(x.display(), False);
    Program p(x, {"--mute"});
    EXPECT_EQ(p.WaitForEnd(), 1) << p.Describe();
    EXPECT_NE(p.Out().find("Graphics error: Graphics hardware not detected (the window was not "
                           "shown: the window manager did not map it within 5 seconds)\n"),
              std::string::npos)
        << p.Out();
    EXPECT_NE(p.Out().find("OK, Exited"), std::string::npos) << p.Out();
}

TEST(LiveWindow, DosshellWithoutATerminalRunsInATerminalWindowOrSaysItCannot) {
    XServer x;
    SKIP_WITHOUT_X(x, 1600, 1200);
    const scripted::Screen desktop = Headless({});
    char pattern[] = "/tmp/orb3d-term-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // A terminal emulator that runs what it is given after its -e, its
    // window's text going to a file, and then notes that it ran.
    {
        std::ofstream(dir + "/x-terminal-emulator")
            << "#!/bin/sh\n[ \"$1\" = -e ] && shift && \"$@\" > '" << dir
            << "/window'\necho \"$@\" > '" << dir << "/asked'\n";
    }
    chmod((dir + "/x-terminal-emulator").c_str(), 0700);
    for (const bool emulator : {true, false}) {
        SCOPED_TRACE(emulator ? "with a terminal emulator" : "without one");
        const std::string path = emulator ? dir + ":/usr/bin:/bin" : dir + "/none";
        Program p(x, {"--scale=1", "--mute"}, {"PATH=" + path, "SHELL=/bin/true"});
        const Window w = p.WaitForWindow();
        ASSERT_NE(w, 0u) << p.Err();
        ASSERT_EQ(p.WaitForScreen(desktop, 1), 0);
        p.MoveTo(320, 240);
        p.Xdo({"key", "alt+g", "d"});
        // Back once the emulator has run (the window was hidden before it
        // started) or the console says it cannot, and the window shows.
        const auto back = [&] {
            struct stat st {};
            return emulator
                       ? stat((dir + "/asked").c_str(), &st) == 0
                       : p.Out().find("Not enough memory to run command.com") != std::string::npos;
        };
        for (const uint64_t start = live::NowMs();
             !back() && live::NowMs() - start < live::kPatienceMs; live::Pause(10)) {
        }
        EXPECT_TRUE(back()) << p.Out();
        ASSERT_NE(p.WaitForWindow(), 0u);
        ASSERT_EQ(p.WaitForScreen(desktop, 1), 0);
        // The shell's window shows the program's last words before it.
        EXPECT_EQ(child::Read(dir + "/window"),
                  emulator ? "Type EXIT to return to Main Program . . .\n" : "");
        std::filesystem::remove(dir + "/asked");
        std::filesystem::remove(dir + "/window");
        p.MoveTo(320, 240);
        p.Xdo({"key", "alt+x"});
        EXPECT_EQ(p.WaitForEnd(), 0);
        EXPECT_EQ(p.Err(), "");
    }
    std::filesystem::remove_all(dir);
}

// The ends that once lost a race with the X server: everything on one CPU
// under a window manager, again and again.
TEST(LiveWindow, DosshellThenQuitAndTheGalleryEndCleanlyTwentyTimesOnOneCpu) {
    // The server, the window manager and both programs are pinned to this CPU and so have to take
    // turns. If none can be determined the value is -1, and pinning does nothing.
    const int cpu = live::SomeCpu();
    XServer x;
    SKIP_WITHOUT_X(x, 1600, 1200, cpu);
    ASSERT_TRUE(x.StartWindowManager(cpu));
    // The headless screens do not depend on the run, so they are made once and serve all twenty.
    const scripted::Screen desktop = Headless({});
    const scripted::Screen gallery = Headless({}, kGallery);
    const scripted::Screen galleryAfterEsc = Headless({"key Esc"}, kGallery);
    char pattern[] = "/tmp/orb3d-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string shell = std::string(pattern) + "/shell.sh";
    // The stand-in shell leaves a mark in the program's directory and ends.
    { std::ofstream(shell) << "#!/bin/sh\necho in the shell\n: > shell-ran\n"; }
    chmod(shell.c_str(), 0700);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        {
            // Each program object gets a new directory, so a shell-ran mark found there cannot
            // come from an earlier run.
            Program p(x, {"--scale=2", "--mute"}, {"COMSPEC=" + shell}, cpu);
            const Window w = p.WaitForWindow();
            ASSERT_NE(w, 0u) << p.Err();
            EXPECT_EQ(p.Title(), "orb3d");
            ASSERT_EQ(p.WaitForScreen(desktop, 2), 0);
            p.Xdo({"windowactivate", "--sync", std::to_string(w)});
            p.Xdo({"key", "alt+g", "d"});
            // Back from the shell once the mark is there and the window shows.
            struct stat st {};
            for (const uint64_t start = live::NowMs();
                 stat((p.dir() + "/shell-ran").c_str(), &st) != 0 &&
                 live::NowMs() - start < live::kPatienceMs;
                 live::Pause(10)) {
            }
            EXPECT_EQ(stat((p.dir() + "/shell-ran").c_str(), &st), 0) << "the shell ran";
            // The streamed text is evaluated only when the check fails, so the WaitForEnd inside
            // it costs no time on a good run.
            ASSERT_NE(p.WaitForWindow(), 0u)
                << "ended " << p.Ended() << " (status " << p.WaitForEnd() << "): " << p.Err()
                << p.Out() << p.Describe();
            ASSERT_EQ(p.WaitForScreen(desktop, 2), 0);
            p.Xdo({"windowactivate", "--sync", std::to_string(w)});
            p.Xdo({"key", "alt+x"});
            EXPECT_EQ(p.WaitForEnd(), 0);
            EXPECT_EQ(p.Err(), "");
            EXPECT_NE(p.Out().find("in the shell"), std::string::npos);
        }
        {
            // The inner blocks end the first program's object before the gallery starts, so the
            // two are not on the server together.
            Program p(x, {"--scale=2", "--mute"}, {}, cpu, kGallery.string());
            const Window w = p.WaitForWindow();
            ASSERT_NE(w, 0u) << p.Err();
            EXPECT_EQ(p.Title(), "orb3d-gallery");
            ASSERT_EQ(p.WaitForScreen(gallery, 2), 0);
            p.Xdo({"windowactivate", "--sync", std::to_string(w)});
            p.Xdo({"key", "Escape"});
            ASSERT_EQ(p.WaitForScreen(galleryAfterEsc, 2), 0);
            p.Xdo({"key", "alt+x"});
            EXPECT_EQ(p.WaitForEnd(), 0);
            EXPECT_EQ(p.Err(), "");
        }
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
