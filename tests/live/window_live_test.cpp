// The program in its real window on a private X server, every screen read
// back from the server and compared with the headless run of the same input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    std::vector<std::vector<std::string>> live;
    const char* what;
};

#define SKIP_WITHOUT_X(server, ...)                                \
    do {                                                           \
        std::string why;                                           \
        if (!(server).Start(__VA_ARGS__, &why)) {                  \
            GTEST_SKIP() << "no X server for the window: " << why; \
        }                                                          \
    } while (false)

// A screen position inside the window at scale: the middle of its block.
std::vector<std::string> MoveArgs(Window w, int scale, int x, int y) {
    return {"mousemove",
            "--sync",
            "--window",
            std::to_string(w),
            std::to_string(x * scale + scale / 2),
            std::to_string(y * scale + scale / 2)};
}

// The headless dumps after each step.
std::vector<scripted::Screen> Expected(const std::vector<Step>& steps) {
    std::vector<std::string> script = {"dump step0.dump"};
    for (size_t i = 0; i < steps.size(); ++i) {
        script.insert(script.end(), steps[i].script.begin(), steps[i].script.end());
        script.push_back("dump step" + std::to_string(i + 1) + ".dump");
    }
    const scripted::Result r = scripted::Run(script);
    std::vector<scripted::Screen> dumps;
    for (size_t i = 0; i <= steps.size(); ++i) {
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
        {{"move 200 62", "press", "move 260 140", "release"},
         {{"@move", "200", "62"}, {"mousedown", "1"}, {"@move", "260", "140"}, {"mouseup", "1"}},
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

}  // namespace
