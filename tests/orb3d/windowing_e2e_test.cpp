// Windows, menus and dialogs of the real program that must lose no window, no
// key and no pixel: every screen is compared with dumps taken in the same run
// (or in a run of the same script without the menu), never with text pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "pc/graphics.h"
#include "scripted_run.h"

namespace {

using scripted::Bells;
using scripted::Click;
using scripted::Mismatches;
using scripted::Screen;
using scripted::Script;

// The desktop viewport on the screen and its size.
constexpr int kDeskX = 5, kDeskY = 45, kDw = 629, kDh = 389;

// Opens a graph window at (5, 5)-(545, 345) of the desktop, active.
const std::vector<std::string> kNew = {"key Alt+G", "key N", "tick 1", "key Enter", "tick 1"};
const std::vector<std::string> kAbout = {"key Alt+H", "key Down", "key Enter"};

struct Box {
    int x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// The smallest rectangle, desktop-relative, holding every desktop pixel in
// which the two screens differ; {-1, -1, -1, -1} when they do not.
Box DiffOnDesktop(const Screen& a, const Screen& b) {
    Box box{-1, -1, -1, -1};
    for (int y = kDeskY; y <= kDeskY + kDh; ++y) {
        for (int x = kDeskX; x <= kDeskX + kDw; ++x) {
            if (a.At(x, y) == b.At(x, y)) {
                continue;
            }
            const int dx = x - kDeskX, dy = y - kDeskY;
            if (box.x1 < 0) {
                box = {dx, dy, dx, dy};
            }
            box.x1 = std::min(box.x1, dx);
            box.y1 = std::min(box.y1, dy);
            box.x2 = std::max(box.x2, dx);
            box.y2 = std::max(box.y2, dy);
        }
    }
    return box;
}

// Moves, sizes, maximizes and restores the new window: where it ends, that
// its title bar has no gap before the maximize box, and that closing it gives
// back the bare desktop.
TEST(WindowingE2eTest, WindowsEndWhereTheyShouldAndCloseWithoutDebris) {
    const struct {
        const char* name;
        std::vector<std::string> steps;
        Box bounds;
    } cases[] = {
        {"dragged into the status line keeps its size",
         {"move 300 60", "press", "move 300 450", "release"},
         {5, 47, 545, 387}},
        {"dragged over the menu bar keeps its size",
         {"move 300 60", "press", "move 300 5", "release"},
         {5, 2, 545, 342}},
        {"dragged past the left and right edges",
         {"move 300 60", "press", "move 0 60", "release", "move 300 60", "press", "move 639 60",
          "release"},
         {87, 5, 627, 345}},
        {"sized by the mouse down to nothing stops at 100 x 100",
         {"move 547 387", "press", "move 5 46", "release"},
         {5, 5, 105, 105}},
        {"a keyboard move takes the pointer as it is when it starts",
         {"move 300 300", "key Ctrl+F5", "move 315 300", "key Enter"},
         {20, 5, 560, 345}},
        {"a keyboard move into the corner keeps the size",
         Script({{"key Ctrl+F5"},
                 std::vector<std::string>(9, "key PgDn"),
                 std::vector<std::string>(4, "key Right"),
                 std::vector<std::string>(4, "key Down"),
                 {"key Enter"}}),
         {87, 47, 627, 387}},
        // The drawn up box spans x 501-519 of the window, the down box 520-538.
        {"a press on the right part of the drawn up box maximizes",
         {Click(kDeskX + 5 + 518, kDeskY + 5 + 12)},
         {10, 10, kDw - 10, kDh - 10}},
        {"a press on the right part of the drawn down box restores",
         {Click(kDeskX + 5 + 518, kDeskY + 5 + 12), Click(kDeskX + 10 + 606, kDeskY + 10 + 12)},
         {5, 5, 545, 345}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const scripted::Result r =
            scripted::Run(Script({{"dump bare"},
                                  kNew,
                                  c.steps,
                                  {"tick 1", "dump after"},
                                  {"key Ctrl+F4", "tick 1", "dump closed"}}));
        EXPECT_EQ(r.status, 0) << r.err;
        const auto bare = r.Dump("bare"), after = r.Dump("after"), closed = r.Dump("closed");
        ASSERT_TRUE(bare && after && closed);
        EXPECT_EQ(DiffOnDesktop(*after, *bare), c.bounds);
        const int x = kDeskX + c.bounds.x2 - 40;
        const int y1 = kDeskY + c.bounds.y1 + 3;
        if (c.bounds.x2 - c.bounds.x1 >= 300) {
            EXPECT_EQ(after->Count(x, y1, x, y1 + 19, BLUE), 20) << "the title bar's last column";
        }
        EXPECT_EQ(Mismatches(*closed, *bare), 0) << "debris after closing";
    }
}

TEST(WindowingE2eTest, TheInactiveTitleBarIsPaintedToItsLastColumnToo) {
    const scripted::Result r = scripted::Run(Script({kNew, kNew, {"dump two"}}));
    const auto two = r.Dump("two");
    ASSERT_TRUE(two) << r.err;
    // The first window, (5, 5)-(545, 345), lies below the second one from y 30.
    const int x = kDeskX + 545 - 40, y1 = kDeskY + 5 + 3;
    EXPECT_EQ(two->Count(x, y1, x, y1 + 19, LIGHTGRAY), 20);
}

// Menus opened and closed again: the screen must be exactly the one dumped
// before the menu was opened.
TEST(WindowingE2eTest, AClosedMenuLeavesThePixelsThatWereThereBefore) {
    const struct {
        const char* name;
        std::vector<std::string> setup;
        std::vector<std::string> menu;
    } cases[] = {
        {"desktop menu, a row highlighted",
         {},
         {"key Alt+Space", "key Down", "key Esc", "key Esc"}},
        {"desktop box highlighted only", {}, {"key Alt+Space", "key Esc", "key Esc"}},
        {"window menu, a row highlighted",
         kNew,
         {"key Alt+G", "key Left", "key Left", "key Down", "key Esc", "key Esc"}},
        {"window menu, Restore chosen",
         kNew,
         {"key Alt+G", "key Left", "key Left", "key Down", "key Enter"}},
        {"window box highlighted only",
         kNew,
         {"key Alt+G", "key Left", "key Left", "key Esc", "key Esc"}},
        {"no window: Left, Left from Graph",
         {},
         {"key Alt+G", "key Left", "key Left", "key Esc", "key Esc"}},
        {"no window: Right round the bar",
         {},
         {"key Alt+Space", "key Right", "key Right", "key Left", "key Left", "key Esc", "key Esc"}},
        {"a window after a dialog: Left, Left from Graph",
         Script({kNew, kAbout, {"key Esc", "tick 3"}}),
         {"key Alt+G", "key Left", "key Left", "key Esc", "key Esc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const scripted::Result r =
            scripted::Run(Script({c.setup, {"dump before"}, c.menu, {"dump after"}}));
        EXPECT_EQ(r.status, 0) << r.err;
        const auto before = r.Dump("before"), after = r.Dump("after");
        ASSERT_TRUE(before && after);
        EXPECT_EQ(Mismatches(*after, *before), 0);
    }
}

TEST(WindowingE2eTest, WithNoWindowLeftFromGraphOpensTheDesktopMenu) {
    const scripted::Result r = scripted::Run({"key Alt+Space", "dump direct", "key Esc", "key Esc",
                                              "key Alt+G", "key Left", "key Left", "dump left"});
    const auto direct = r.Dump("direct"), left = r.Dump("left");
    ASSERT_TRUE(direct && left) << r.err;
    EXPECT_EQ(Mismatches(*left, *direct), 0) << "the hidden window box is passed over";
}

TEST(WindowingE2eTest, AfterADialogTheWindowMenuOpensOnTheWindowBelow) {
    const scripted::Result r = scripted::Run(Script(
        {kNew,
         {"dump window", "key Alt+G", "key Left", "key Left", "dump menu", "key Esc", "key Esc"},
         kAbout,
         {"key Esc", "tick 3", "dump again", "key Alt+G", "key Left", "key Left", "dump menu2"}}));
    const auto window = r.Dump("window"), menu = r.Dump("menu"), again = r.Dump("again"),
               menu2 = r.Dump("menu2");
    ASSERT_TRUE(window && menu && again && menu2) << r.err;
    EXPECT_EQ(Mismatches(*again, *window), 0) << "the dialog leaves the window as it was";
    EXPECT_NE(Mismatches(*menu, *window), 0);
    EXPECT_EQ(Mismatches(*menu2, *menu), 0) << "the same menu in the same place";
}

// The bar's Graph cell, measured with the program's own font: it follows the
// desktop box and the empty window box.
int GraphCellX() {
    StartGraphics();
    const int x = 19 + textwidth(" ") + 5;
    closegraph();
    return x;
}

// The input that closes a menu does what it would have done with no menu
// open: the same script without the menu gives the same screen.
TEST(WindowingE2eTest, TheInputThatClosesAMenuIsHandledAsIfNoMenuWasOpen) {
    const int graphX = 5 + GraphCellX() + 10;
    // (20, 145) lies in the first window where the second does not cover it.
    const struct {
        const char* name;
        std::vector<std::string> setup;
        std::vector<std::string> menu;
        std::string input;
    } cases[] = {
        {"a press on Graph, then F1", kNew, {Click(graphX, 35)}, "key F1"},
        {"Alt+G, then F1", kNew, {"key Alt+G"}, "key F1"},
        {"Alt+G, then a press on the covered window",
         Script({kNew, kNew}),
         {"key Alt+G"},
         Click(20, 145)},
        {"a press on Graph, then a press on the covered window",
         Script({kNew, kNew}),
         {Click(graphX, 35)},
         Click(20, 145)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const scripted::Result plain =
            scripted::Run(Script({c.setup, {"dump before", c.input, "tick 1", "dump after"}}));
        const scripted::Result withMenu =
            scripted::Run(Script({c.setup, c.menu, {c.input, "tick 1", "dump after"}}));
        const auto before = plain.Dump("before"), expected = plain.Dump("after"),
                   after = withMenu.Dump("after");
        ASSERT_TRUE(before && expected && after) << plain.err << withMenu.err;
        EXPECT_NE(Mismatches(*expected, *before), 0) << "the input does something";
        EXPECT_EQ(Mismatches(*after, *expected), 0);
    }
    // The press activated the first window: its title bar is blue now.
    const scripted::Result r =
        scripted::Run(Script({kNew, kNew, {"key Alt+G", Click(20, 145), "dump after"}}));
    const auto after = r.Dump("after");
    ASSERT_TRUE(after) << r.err;
    EXPECT_EQ(after->At(kDeskX + 50, kDeskY + 15), BLUE);
}

TEST(WindowingE2eTest, EveryPressOutsideAModalWindowRings) {
    // The HELP box lies at (139, 159)-(499, 319) of the screen.
    const struct {
        const char* where;
        int x, y;
    } cases[] = {
        {"menu bar", 40, 35},        {"title row", 300, 10},   {"status line", 100, 460},
        {"just below", 300, 325},    {"just right", 505, 200}, {"desktop", 60, 400},
        {"its title bar", 300, 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const scripted::Result r = scripted::Run(
            Script({{"dump bare"},
                    kAbout,
                    {"dump box", Click(c.x, c.y), "dump pressed", "key Esc", "dump closed"}}));
        const auto bare = r.Dump("bare"), box = r.Dump("box"), pressed = r.Dump("pressed"),
                   closed = r.Dump("closed");
        ASSERT_TRUE(bare && box && pressed && closed) << r.err;
        EXPECT_EQ(Bells(r.out), 1);
        EXPECT_EQ(Mismatches(*pressed, *box), 0) << "refused";
        EXPECT_EQ(Mismatches(*closed, *bare), 0);
    }
}

}  // namespace
