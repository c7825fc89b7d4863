// Random sessions of the real program: windows opened, activated, moved,
// sized, maximized and restored, menus worked and dialogs answered. After
// every step, closing every window must give back the bare desktop pixel for
// pixel. Each step is checked by a run of the session so far; the next step
// is chosen from the screen that run left, so presses land on real windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "pc/graphics.h"
#include "scripted_run.h"

namespace {

using scripted::Click;
using scripted::Mismatches;
using scripted::Screen;

constexpr int kDeskX = 5, kDeskY = 45, kDw = 629, kDh = 389;
constexpr int kMaxWindows = 4;
constexpr int kStepsPerSession = 15;

const std::vector<std::string> kNew = {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"};

// The active window's title bar on the screen, found by its blue: nothing
// else on the desktop is blue once menus and dialogs are closed.
struct TitleBar {
    bool found = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

TitleBar FindTitleBar(const Screen& s) {
    TitleBar t;
    for (int y = kDeskY; y <= kDeskY + kDh; ++y) {
        for (int x = kDeskX; x <= kDeskX + kDw; ++x) {
            if (s.At(x, y) != BLUE) {
                continue;
            }
            if (!t.found) {
                t = {true, x, y, x, y};
            }
            t.x1 = std::min(t.x1, x);
            t.y1 = std::min(t.y1, y);
            t.x2 = std::max(t.x2, x);
            t.y2 = std::max(t.y2, y);
        }
    }
    return t;
}

// The bottom edge of the window whose title bar that is: its frame's light
// grey band runs down the window's left side, crossed only by the black
// corner marks, and ends on the black outer line. A guess: another frame
// right below may carry it on, which only makes the press land elsewhere.
int FindBottom(const Screen& s, const TitleBar& bar) {
    const int x = bar.x1 - 23 + 2;
    int y = bar.y1;
    while (y < kDeskY + kDh &&
           (s.At(x, y) == LIGHTGRAY || (s.At(x, y) == BLACK && s.At(x, y + 1) == LIGHTGRAY))) {
        ++y;
    }
    return y;
}

class Session {
  public:
    explicit Session(uint32_t seed) : rng_(seed) {}

    // Appends one step, chosen with the screen the session has left so far.
    void AddStep(const Screen& now) {
        const TitleBar bar = FindTitleBar(now);
        std::vector<std::string> step;
        switch (Pick(8)) {
            case 0:
            case 7:
                if (opened_ < kMaxWindows) {
                    ++opened_;
                    step = kNew;
                    break;
                }
                [[fallthrough]];
            case 1:
                if (Pick(2) == 0) {
                    step = {"key Ctrl+F6"};
                } else {
                    step = {Click(kDeskX + Pick(kDw + 1), kDeskY + Pick(kDh + 1))};
                }
                break;
            case 2:
                if (bar.found) {
                    // By the title bar, to anywhere on the screen.
                    step = {Move(Between(bar.x1, bar.x2), Between(bar.y1, bar.y2)), "press",
                            Move(Pick(640), Pick(480)), "release"};
                }
                break;
            case 3:
                if (bar.found && Pick(2) == 0) {
                    // By the sizing corner, to anywhere on the screen.
                    const int x2 = bar.x2 + 40, y2 = FindBottom(now, bar);
                    step = {Move(x2 - Pick(6), y2 - Pick(6)), "press", Move(Pick(640), Pick(480)),
                            "release"};
                } else {
                    step = KeyboardDrag(bar.found);
                }
                break;
            case 4:
                if (bar.found) {
                    // The drawn up box lies 1 to 19 pixels right of the bar's
                    // end, the down box 20 to 38.
                    const int x = bar.x2 + (Pick(2) == 0 ? Between(1, 19) : Between(20, 38));
                    step = {Click(x, Between(bar.y1, bar.y2))};
                }
                break;
            case 5:
                step = Menu(bar.found);
                break;
            default:
                step = Dialog();
                break;
        }
        if (step.empty()) {
            // Nothing to press on: open a window, or work a menu.
            step = opened_ < kMaxWindows ? kNew : Menu(false);
            opened_ += opened_ < kMaxWindows;
        }
        step.push_back("tick 1");
        lines_.insert(lines_.end(), step.begin(), step.end());
    }

    // The session so far, a dump of its screen, every window closed and a
    // dump of that.
    std::vector<std::string> Script() const {
        std::vector<std::string> script = {"dump bare"};
        script.insert(script.end(), lines_.begin(), lines_.end());
        script.push_back("dump now");
        for (int i = 0; i < kMaxWindows; ++i) {
            script.push_back("key Ctrl+F4");
            script.push_back("tick 1");
        }
        script.push_back("dump closed");
        return script;
    }

  private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    int Between(int a, int b) { return a + Pick(b - a + 1); }

    static std::string Move(int x, int y) {
        return "move " + std::to_string(x) + " " + std::to_string(y);
    }

    // Ctrl-F5 or the window menu's Move, some moving and sizing keys, then
    // Enter or Esc.
    std::vector<std::string> KeyboardDrag(bool hasWindow) {
        static const char* const kKeys[] = {"Left", "Right", "Up",  "Down", "Home", "End",
                                            "PgUp", "PgDn",  "KP1", "KP2",  "KP3",  "KP4",
                                            "KP6",  "KP7",   "KP8", "KP9"};
        std::vector<std::string> step;
        if (Pick(2) == 0 || !hasWindow) {
            step = {"key Ctrl+F5"};
        } else {
            // The box remembers its last row: the items are chosen by hotkey.
            step = {"key Alt+G", "key Left", "key Left", Pick(2) == 0 ? "key m" : "key s"};
        }
        const int n = Between(1, 8);
        for (int i = 0; i < n; ++i) {
            const int repeat = Between(1, 12);
            const char* key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
            for (int j = 0; j < repeat; ++j) {
                step.push_back(std::string("key ") + key);
            }
        }
        step.push_back(Pick(4) == 0 ? "key Esc" : "key Enter");
        return step;
    }

    std::vector<std::string> Menu(bool hasWindow) {
        const int which = Pick(6);
        switch (which == 3 && !hasWindow ? 0 : which) {
            case 0:
                return {"key Alt+Space", "key Down", "key Esc", "key Esc"};
            case 1:
                return {"key Alt+G", "key Left", "key Left", "key Down",
                        "key Down",  "key Esc",  "key Esc"};
            case 2:
                return {"key Alt+R", "key Right", "key Down", "key Right",
                        "key Esc",   "key Esc",   "key Esc"};
            case 3:
                // Restore from the window menu does nothing.
                return {"key Alt+G", "key Left", "key Left", "key r"};
            case 4:
                // The press that closes the menu goes on to the windows.
                return {"key Alt+G", Click(kDeskX + Pick(kDw + 1), kDeskY + Pick(kDh + 1))};
            default:
                return {"key Alt+G", "key Right", "key Right", "key F1"};
        }
    }

    std::vector<std::string> Dialog() {
        const char* answer = Pick(2) == 0 ? "key Esc" : "key Enter";
        if (Pick(2) == 0) {
            return {"key Alt+H", "key Down", "key Enter", answer};
        }
        // The Y value dialog of the active graph window (nothing without one).
        return {"key v", "tick 1", answer};
    }

    std::mt19937 rng_;
    int opened_ = 0;
    std::vector<std::string> lines_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        out << "\n  " << line;
    }
    return out.str();
}

class RandomSessionE2eTest : public FreshToolkit {};

TEST_F(RandomSessionE2eTest, ClosingEveryWindowAfterAnyStepGivesBackTheBareDesktop) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Session session(seed);
        scripted::Result last = scripted::Run(session.Script());
        for (int step = 0; step < kStepsPerSession; ++step) {
            const auto now = last.Dump("now");
            ASSERT_TRUE(now) << "seed " << seed << " step " << step << ": " << last.err;
            session.AddStep(*now);
            last = scripted::Run(session.Script());
            const auto bare = last.Dump("bare"), closed = last.Dump("closed");
            ASSERT_TRUE(bare && closed) << "seed " << seed << ": " << last.err;
            const int wrong = Mismatches(*closed, *bare);
            ASSERT_EQ(wrong, 0) << "seed " << seed << ", step " << step << ": " << wrong
                                << " pixels differ after closing everything; the script:"
                                << Joined(session.Script());
        }
    }
}

}  // namespace
