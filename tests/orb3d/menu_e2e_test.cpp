// The real program's menus by keyboard and by mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "pc/graphics.h"
#include "scripted_run.h"

namespace {

using scripted::Screen;

constexpr int kShell = 5;

// A rectangle in regions.shellViewport coordinates.
struct Box {
    int x1, y1, x2, y2;
};

// The layout the program computes, measured here with the same text style.
struct Layout {
    Box graphCell;
    Box graphBox;
    Box closeRow;  // "&Close   ", the second row of the Graph box
    Box systemBox;
    int altSpaceHint;
};

Layout Measure() {
    StartGraphics();
    Layout l{};
    const int graphX1 = 19 + textwidth(" ") + 5;
    l.graphCell = {graphX1, 20, graphX1 + textwidth("&Graph") + 5, 40};
    int wide = l.graphCell.x2 - l.graphCell.x1;
    for (const char* label : {"&New ", "&Close   ", "&Dosshell", "&Quit         ALT_X"}) {
        wide = std::max(wide, textwidth(label) + 5);
    }
    l.graphBox = {graphX1, 40, graphX1 + wide, 120};
    l.closeRow = {graphX1 + 2, 61, l.graphBox.x2 - 1, 79};
    int systemWide = 18;
    for (const char* label : {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Close"}) {
        systemWide = std::max(systemWide, textwidth(label) + 5);
    }
    l.systemBox = {1, 21, 1 + systemWide, 139};
    l.altSpaceHint = textwidth("ALT_SPACE");
    closegraph();
    return l;
}

int Count(const Screen& s, const Box& b, uint8_t colour) {
    return s.Count(b.x1 + kShell, b.y1 + kShell, b.x2 + kShell, b.y2 + kShell, colour);
}
int At(const Screen& s, int x, int y) {
    return s.At(x + kShell, y + kShell);
}
int Area(const Box& b) {
    return (b.x2 - b.x1 + 1) * (b.y2 - b.y1 + 1);
}
bool SameIn(const Screen& a, const Screen& b, const Box& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            if (At(a, x, y) != At(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

std::string ClickAt(int x, int y) {
    return "click " + std::to_string(x + kShell) + " " + std::to_string(y + kShell);
}

class Menus : public FreshToolkit {
  protected:
    static void SetUpTestSuite() { layout = Measure(); }
    static inline Layout layout;
};

TEST_F(Menus, AltSpaceEscEsc) {
    const scripted::Result r = scripted::Run(
        {"dump s0", "key Alt+Space", "dump s1", "key Esc", "dump s2", "key Esc", "dump s3",
         "key Alt+Space", "key Down", "dump s4", "key Esc", "key Esc", "dump s5"});
    const auto s0 = r.Dump("s0"), s1 = r.Dump("s1"), s2 = r.Dump("s2"), s3 = r.Dump("s3");
    const auto s4 = r.Dump("s4"), s5 = r.Dump("s5");
    ASSERT_TRUE(s0 && s1 && s2 && s3 && s4 && s5);
    const Box face{1, 1, 18, 18};
    const Box& box = layout.systemBox;

    // Highlighted box: dark grey with a white "-"; its six rows below it, the
    // first five disabled, and its hint.
    EXPECT_EQ(Count(*s1, face, LIGHTGRAY), 0);
    EXPECT_GT(Count(*s1, face, WHITE), 0);
    EXPECT_EQ(At(*s1, box.x1, 80), BLACK);
    EXPECT_EQ(At(*s1, box.x2, 80), BLACK);
    EXPECT_EQ(At(*s1, 60, box.y2), BLACK);
    const Box disabledRows{box.x1 + 1, 22, box.x2 - 1, 118};
    const Box closeRow{box.x1 + 1, 122, box.x2 - 1, 138};
    EXPECT_GT(Count(*s1, disabledRows, DARKGRAY), 50);
    EXPECT_EQ(Count(*s1, disabledRows, BLACK), 0);
    EXPECT_GT(Count(*s1, closeRow, BLACK), 10);
    const Box hint{6, 445, 244, 463};
    EXPECT_GT(Count(*s1, Box{16, 445, 16 + layout.altSpaceHint, 463}, BLACK), 10);
    EXPECT_EQ(Count(*s1, Box{16 + layout.altSpaceHint + 2, 445, 244, 463}, BLACK), 0);

    // Esc closes the box and leaves the system box highlighted.
    EXPECT_TRUE(SameIn(*s2, *s0, Box{0, 20, 629, 469}));
    EXPECT_EQ(Count(*s2, face, LIGHTGRAY), 0);
    EXPECT_TRUE(SameIn(*s2, *s0, hint));
    // The second Esc ends the menu: the desktop exactly as it started, the
    // box's black frame included.
    EXPECT_EQ(*s3, *s0);

    // The rows lie 20 pixels apart from the title row's last line down, the
    // first one reaching one row above the box: highlighted, it covers rows
    // 20 to 38. Closed, the menu gives that row back too.
    const int rowX = box.x1 + 3;
    const int highlight = At(*s4, rowX, 30);
    EXPECT_NE(highlight, At(*s0, rowX, 30));
    EXPECT_EQ(At(*s4, rowX, 20), highlight);
    EXPECT_EQ(At(*s4, rowX, 38), highlight);
    EXPECT_EQ(At(*s4, rowX, 39), At(*s1, rowX, 39));
    EXPECT_EQ(*s5, *s0);
}

TEST_F(Menus, AltRThenLChoosesLeftAndPutsTheDesktopBack) {
    const scripted::Result r =
        scripted::Run({"dump s0", "key Alt+R", "dump s1", "key l", "dump s2"});
    const auto s0 = r.Dump("s0"), s1 = r.Dump("s1"), s2 = r.Dump("s2");
    ASSERT_TRUE(s0 && s1 && s2);
    EXPECT_NE(*s1, *s0);
    EXPECT_EQ(*s2, *s0);
}

TEST_F(Menus, QuittingFromTheGraphMenuAndByAltXWithAPullDownOpen) {
    const std::vector<std::vector<std::string>> scripts = {
        {"key Alt+G", "dump open", "key q", "dump after"},
        {"key Alt+R", "dump open", "key Alt+X", "dump after"},
        {"key Alt+G", "key Down", "key Right", "dump open", "key Alt+X", "dump after"},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script[0] + ", " + script[script.size() - 2]);
        const scripted::Result r = scripted::Run(script);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.Dump("open").has_value());
        EXPECT_FALSE(r.Dump("after").has_value()) << "still running after the quit";
        EXPECT_EQ(r.out, "OK, Exited\n");
    }
}

TEST_F(Menus, PressesOnTheBarOnRowsAndOutsideEveryBox) {
    const Box& cell = layout.graphCell;
    const Box& box = layout.graphBox;
    const Box& row = layout.closeRow;
    const std::string onCell = ClickAt(cell.x1 + 8, 30);
    const std::string onRow = ClickAt(row.x1 + 8, 70);
    const scripted::Result r = scripted::Run({
        "dump s0",
        onCell,
        "dump m1",
        onCell,
        "dump m2",
        onRow,
        "dump m3",
        onRow,
        "dump m4",
        onCell,
        onCell,
        "dump m5",
        ClickAt(300, 300),
        "dump m6",
        ClickAt(620, 30),
        "dump m7",
        ClickAt(620, 30),
        "dump m8",
    });
    const auto s0 = r.Dump("s0"), m1 = r.Dump("m1"), m2 = r.Dump("m2"), m3 = r.Dump("m3"),
               m4 = r.Dump("m4"), m5 = r.Dump("m5"), m6 = r.Dump("m6"), m7 = r.Dump("m7"),
               m8 = r.Dump("m8");
    ASSERT_TRUE(s0 && m1 && m2 && m3 && m4 && m5 && m6 && m7 && m8);
    const Box below{box.x1, 41, box.x2, 121};

    // First press highlights the cell only; the second opens its box.
    EXPECT_GT(Count(*m1, cell, BLUE), Area(cell) / 2);
    EXPECT_TRUE(SameIn(*m1, *s0, below));
    EXPECT_EQ(At(*m2, box.x1, 80), BLACK);
    EXPECT_EQ(At(*m2, box.x2, 80), BLACK);
    EXPECT_EQ(At(*m2, box.x1 + 20, box.y2), BLACK);
    EXPECT_EQ(Count(*m2, row, BLUE), 0);
    // A press on a row highlights it; a second one chooses it (no window to
    // close) and the menus are gone.
    EXPECT_GT(Count(*m3, row, BLUE), Area(row) / 2);
    EXPECT_EQ(*m4, *s0);
    // Reopened, the box highlights the row it closed on.
    EXPECT_GT(Count(*m5, row, BLUE), Area(row) / 2);
    // A press outside every box closes them all.
    EXPECT_EQ(*m6, *s0);
    // Right of the last menu name: the desktop system box, highlighted, then open.
    EXPECT_EQ(Count(*m7, Box{1, 1, 18, 18}, LIGHTGRAY), 0);
    EXPECT_TRUE(SameIn(*m7, *s0, layout.systemBox));
    EXPECT_EQ(At(*m8, layout.systemBox.x1, 80), BLACK);
}

TEST_F(Menus, NoMouseSwitchLeavesPressesUnanswered) {
    const std::string onCell = ClickAt(layout.graphCell.x1 + 8, 30);
    const scripted::Result r = scripted::Run({"dump s0", onCell, onCell, "dump s1"}, {"/NOMOUSE"});
    const auto s0 = r.Dump("s0"), s1 = r.Dump("s1");
    ASSERT_TRUE(s0 && s1);
    EXPECT_EQ(*s1, *s0);
}

}  // namespace
