// The real program, headless, with a host that checks every frame it is
// handed: each pixel that differs from the frame before lies inside the
// tiles the frame says have changed, through menus, windows, view steps,
// dialogs and a drag with the mouse.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/program_entry.h"
#include "app/run_time_hooks.h"
#include "host/script.h"
#include "host/script_host.h"
#include "orb3d/graph_application.h"
#include "pc/machine.h"
#include "pc/program.h"
#include "pc/vga.h"

namespace {

// Keeps its own copy of the screen and compares every frame with it pixel by pixel, so a change
// that a frame fails to mark is found from the pixels themselves. Misses are counted here and
// judged once, at the end of the test.
class ChangeCheckingHost : public pc::ScriptHost {
  public:
    // The copy starts from the VGA pixels as they are before the program runs, so the first frame
    // has something to be compared with too.
    ChangeCheckingHost() : pc::ScriptHost(WhenDone::Abort) {
        const uint8_t* p = pc::TheVga().Pixels();
        last_.assign(p, p + pc::kScreenWidth * pc::kScreenHeight);
    }

    void Present(const pc::Frame& frame) override {
        ++frames;
        // A failed ASSERT returns from this call of Present alone; the program runs on and the
        // copy keeps the older frame.
        ASSERT_NE(frame.changed, nullptr);
        for (int y = 0; y < pc::kScreenHeight; ++y) {
            for (int x = 0; x < pc::kScreenWidth; ++x) {
                const size_t i = size_t(y) * pc::kScreenWidth + size_t(x);
                if (frame.pixels[i] == last_[i]) {
                    continue;
                }
                ++changedPixels;
                // A marked tile in which nothing changed is accepted; only a change outside the
                // marked tiles is a miss.
                if (!frame.changed->Covers(x, y)) {
                    ++unmarked;
                    if (unmarked == 1) {
                        std::printf("first unmarked change at (%d, %d) in frame %d\n", x, y,
                                    frames);
                    }
                }
                // Updated after a miss as well, so one missed change counts once and not again in
                // later frames.
                last_[i] = frame.pixels[i];
            }
        }
    }

    int frames = 0;
    long changedPixels = 0;
    long unmarked = 0;

  private:
    std::vector<uint8_t> last_;
};

int Orb(int, char**) {
    InstallFloatingPointHandler();
    return RunApplication(new GraphApplication(kGraphItemCapacity, kGraphTitle));
}

TEST(FrameChanges, EveryChangedPixelOfTheProgramLiesInsideTheMarkedTiles) {
    const char* script =
        "key Alt+G\nkey N\nkey Enter\n"
        "key Left\nkey Left\nkey Up\nkey PgUp\n"
        "key Alt+R\nkey Down\nkey Esc\nkey Esc\n"
        "move 135 85\npress\nmove 160 95\nmove 195 105\nrelease\n"
        "key Alt+G\nkey N\nkey Enter\nkey Right\n"
        "key Alt+Space\nkey Esc\n"
        "click 300 300\nkey Down\n"
        "key Alt+H\nkey Enter\nkey Enter\n"
        "key Alt+X\n";
    std::vector<pc::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(pc::ParseScript(script, "frames", &commands, &error)) << error;
    ChangeCheckingHost host;
    host.Append(std::move(commands));
    char name[] = "orb3d";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(pc::RunOnMachine(host, pc::MachineOptions{}, 1, argv, Orb), 0);
    // These two lower bounds keep the last check from passing on nothing: a script that drew no
    // frames would also leave unmarked at 0.
    EXPECT_GT(host.frames, 20);
    EXPECT_GT(host.changedPixels, 50000);
    EXPECT_EQ(host.unmarked, 0);
}

}  // namespace
