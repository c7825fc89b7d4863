// "About... " in the real program, opened and ended by keyboard and by mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "pc/graphics.h"
#include "scripted_run.h"

namespace {

using scripted::Bells;
using scripted::Screen;

// The HELP box is 360 x 160, centred on the 629 x 389 desktop at (5, 45).
constexpr int kBoxX1 = 5 + 134, kBoxY1 = 45 + 114, kBoxX2 = kBoxX1 + 360;
// Client area origin on the screen.
constexpr int kClientX = kBoxX1 + 3, kClientY = kBoxY1 + 20 + 3;
// The single OK button, client (100, 74)-(257, 104).
constexpr int kOkX1 = kClientX + 100, kOkY1 = kClientY + 74, kOkX2 = kClientX + 257,
              kOkY2 = kClientY + 104;
// Where Cancel would be, client (187, 74)-(344, 104), beyond OK's right edge.
constexpr int kCancelX2 = kClientX + 344;

const std::vector<std::string> kOpenByKeyboard = {"key Alt+H", "key Down", "key Enter"};

std::string ClickOk() {
    return "click " + std::to_string((kOkX1 + kOkX2) / 2) + " " +
           std::to_string((kOkY1 + kOkY2) / 2);
}

void ExpectHelpBox(const Screen& s) {
    // Title bar of the active window: blue with the white title.
    const int barX1 = kBoxX1 + 3 + 20, barX2 = kBoxX2 - 3 - 40 + 2, barY1 = kBoxY1 + 3;
    const int barY2 = barY1 + 19;
    const int barArea = (barX2 - barX1 + 1) * (barY2 - barY1 + 1);
    EXPECT_GT(s.Count(barX1, barY1, barX2, barY2, BLUE), barArea / 2);
    EXPECT_GT(s.Count(barX1, barY1, barX2, barY2, WHITE), 0) << "title text";
    EXPECT_EQ(s.At(kBoxX1 + 100, kBoxY1), BLACK) << "outer frame line";

    // The message, black on the white text box (client (3, 20)-(357, 40)).
    EXPECT_GT(s.Count(kClientX + 3, kClientY + 20, kClientX + 351, kClientY + 40, BLACK), 50);
    // Caption text is centred: as much ink left of the middle as right of it, roughly.
    const int mid = kClientX + 3 + 177;
    const int left = s.Count(kClientX + 3, kClientY + 20, mid, kClientY + 40, BLACK);
    const int right = s.Count(mid + 1, kClientY + 20, kClientX + 351, kClientY + 40, BLACK);
    EXPECT_LT(std::abs(left - right), (left + right) / 4);

    // One focused OK button: grey face, a two-pixel black outline.
    EXPECT_GT(s.Count(kOkX1, kOkY1, kOkX2, kOkY2, LIGHTGRAY),
              (kOkX2 - kOkX1) * (kOkY2 - kOkY1) / 2);
    EXPECT_EQ(s.At(kOkX1 - 1, (kOkY1 + kOkY2) / 2), BLACK);
    EXPECT_EQ(s.At(kOkX1, (kOkY1 + kOkY2) / 2), BLACK);
    EXPECT_GT(s.Count(kOkX1, kOkY1, kOkX2, kOkY2, BLACK), 0) << "caption";
    // No Cancel button.
    const int rest = (kCancelX2 - kOkX2 - 2) * (kOkY2 - kOkY1 + 1);
    EXPECT_EQ(s.Count(kOkX2 + 3, kOkY1, kCancelX2, kOkY2, WHITE), rest);
}

TEST(AboutE2eTest, OpenedFromTheHelpsMenuAndEndedEveryWay) {
    const struct {
        const char* how;
        std::vector<std::string> end;
    } cases[] = {
        {"Enter", {"key Enter"}},
        {"Esc", {"key Esc"}},
        {"Space", {"key Space"}},
        {"Alt+O, Enter", {"key Alt+O", "key Enter"}},
        {"Alt+O, Space", {"key Alt+O", "key Space"}},
        {"a press on OK", {ClickOk()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<std::string> script = {"dump desk.dump"};
        script.insert(script.end(), kOpenByKeyboard.begin(), kOpenByKeyboard.end());
        script.push_back("dump box.dump");
        script.insert(script.end(), c.end.begin(), c.end.end());
        script.push_back("dump after.dump");
        const scripted::Result r = scripted::Run(script);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto desk = r.Dump("desk.dump");
        const auto box = r.Dump("box.dump");
        const auto after = r.Dump("after.dump");
        ASSERT_TRUE(desk && box && after);
        ExpectHelpBox(*box);
        EXPECT_TRUE(*after == *desk) << "the desktop is as it was";
        EXPECT_EQ(Bells(r.out), 0);
    }
}

TEST(AboutE2eTest, AltOAloneOnlyKeepsTheFocusOnOk) {
    std::vector<std::string> script = kOpenByKeyboard;
    script.insert(script.end(), {"dump box.dump", "key Alt+O", "dump alt.dump"});
    const scripted::Result r = scripted::Run(script);
    const auto box = r.Dump("box.dump");
    const auto alt = r.Dump("alt.dump");
    ASSERT_TRUE(box && alt) << r.err;
    EXPECT_TRUE(*alt == *box);
}

TEST(AboutE2eTest, WhileTheBoxIsUpTheMenuSeesNothingAndPressesOutsideRing) {
    std::vector<std::string> script = kOpenByKeyboard;
    script.insert(script.end(),
                  {"dump box.dump", "key Alt+G", "key Alt+Space", "dump keys.dump",
                   // On the desktop, on the menu bar, on the box's title bar.
                   "click 60 400", "click 40 35", "click 300 170", "dump presses.dump", "key Esc",
                   "dump after.dump", "key Alt+H", "dump menu.dump"});
    const scripted::Result r = scripted::Run(script);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto box = r.Dump("box.dump");
    const auto keys = r.Dump("keys.dump");
    const auto presses = r.Dump("presses.dump");
    const auto after = r.Dump("after.dump");
    const auto menu = r.Dump("menu.dump");
    ASSERT_TRUE(box && keys && presses && after && menu);
    EXPECT_TRUE(*keys == *box) << "no menu opened";
    EXPECT_TRUE(*presses == *box);
    EXPECT_EQ(Bells(r.out), 3) << "every press outside the box rings, on the bar too";
    EXPECT_FALSE(*after == *box) << "Esc still ends it";
    EXPECT_FALSE(*menu == *after) << "the menu works again afterwards";
}

// The bar cells follow each other from x = 19 of the shell (after the two
// system boxes), each as wide as its label with the '&' plus 5.
int HelpsCellX() {
    StartGraphics();
    int x = 19;
    for (const char* label : {" ", "&Graph", "&Rotate"}) {
        x += textwidth(label) + 5;
    }
    closegraph();
    return 5 + x;
}

TEST(AboutE2eTest, ByMouseFromTheBarToOk) {
    const int helps = HelpsCellX() + 8;
    const int row = helps + 4;
    const std::string bar = "click " + std::to_string(helps) + " 35";
    const std::string about = "click " + std::to_string(row) + " 55";
    const scripted::Result r = scripted::Run(
        {"dump desk.dump", bar, bar, about, about, "dump box.dump", ClickOk(), "dump after.dump"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto desk = r.Dump("desk.dump");
    const auto box = r.Dump("box.dump");
    const auto after = r.Dump("after.dump");
    ASSERT_TRUE(desk && box && after);
    ExpectHelpBox(*box);
    EXPECT_TRUE(*after == *desk);
    EXPECT_EQ(Bells(r.out), 0);
}

}  // namespace
