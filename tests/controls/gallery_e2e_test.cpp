// The gallery program driven by a script: its dialog opens at start and each
// control kind answers keys and presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/app/scripted_run.h"

namespace {

using scripted::Screen;

// The dialog fills the desktop (5, 45) less 2 pixels; its client area starts
// 3 pixels in and below the 20-pixel title bar.
constexpr int kClientX = 5 + 2 + 3;
constexpr int kClientY = 45 + 2 + 20 + 3;

struct Point {
    int x, y;
};

// Screen points of client coordinates.
constexpr Point At(int x, int y) {
    return {kClientX + x, kClientY + y};
}

// Centres of the marks: the check boxes and radio buttons are 20 high at
// x = 10, their 13-pixel squares 3 pixels in.
constexpr Point kBold = At(19, 19);
constexpr Point kSmall = At(19, 109);
constexpr Point kMedium = At(19, 131);
constexpr Point kLarge = At(19, 153);
// The scrolled list at client (470, 30), 140 x 222: its grid is 120 wide,
// its bar's lower arrow the bottom 19 x 19 of the last 20 pixels.
constexpr Point kWordsDownArrow = At(599, 242);
// Inside the second row of the grid (rows are 20 high from y + 1), right of its text.
constexpr Point kWordsRow1 = At(585, 66);
// The static text that reports the last notification.
constexpr int kReportX1 = kClientX + 10, kReportY1 = kClientY + 210;
constexpr int kReportX2 = kClientX + 200, kReportY2 = kClientY + 266;

std::string Click(Point p) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y);
}

std::filesystem::path Gallery() {
    return std::filesystem::path(ORB3D_BINARY_DIR) / "orb3d-gallery";
}

int ReportInk(const Screen& s) {
    return s.Count(kReportX1, kReportY1, kReportX2, kReportY2, BLACK);
}

// The dialog's rectangle on the screen is the same in both.
bool SameDialog(const Screen& a, const Screen& b) {
    for (int y = 45 + 2; y <= 45 + 387; ++y) {
        for (int x = 5 + 2; x <= 5 + 627; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(GalleryE2eTest, EveryControlKindAnswers) {
    const std::vector<std::string> script = {
        "dump open.dump",
        // Bold holds the focus when the dialog opens.
        "key Space", "dump bold.dump",
        // On to the size group; Down moves the choice from Medium to Large.
        "key Tab", "key Tab", "key Tab", "key Down", "dump size.dump",
        // The first press focuses the scrolled list, the second steps its bar,
        // and the grid follows.
        Click(kWordsDownArrow), Click(kWordsDownArrow), "dump words.dump",
        // Esc cancels the dialog; the Gallery menu opens it again, fresh.
        "key Esc", "dump closed.dump", "key Alt+G", "key c", "dump again.dump", "key Esc",
        "key Alt+X"};
    const scripted::Result r = scripted::Run(script, {}, {}, Gallery());
    EXPECT_EQ(r.status, 0) << r.err;
    const auto open = r.Dump("open.dump");
    const auto bold = r.Dump("bold.dump");
    const auto size = r.Dump("size.dump");
    const auto words = r.Dump("words.dump");
    const auto closed = r.Dump("closed.dump");
    const auto again = r.Dump("again.dump");
    ASSERT_TRUE(open && bold && size && words && closed && again) << r.err;

    EXPECT_EQ(open->At(kBold.x, kBold.y), WHITE);
    EXPECT_EQ(open->At(kMedium.x, kMedium.y), BLACK) << "Medium is the first choice";
    EXPECT_EQ(open->At(kWordsRow1.x, kWordsRow1.y), WHITE);

    EXPECT_EQ(bold->At(kBold.x, kBold.y), BLACK) << "the X";
    EXPECT_NE(ReportInk(*bold), ReportInk(*open)) << "the toggle is reported";

    EXPECT_EQ(size->At(kMedium.x, kMedium.y), WHITE);
    EXPECT_EQ(size->At(kLarge.x, kLarge.y), BLACK);
    EXPECT_EQ(size->At(kSmall.x, kSmall.y), WHITE);

    EXPECT_EQ(words->At(kWordsRow1.x, kWordsRow1.y), BLUE) << "the second word is current";

    EXPECT_EQ(closed->Count(kClientX, kClientY, kClientX + 600, kClientY + 300, WHITE), 601 * 301)
        << "the desktop is bare again";
    EXPECT_TRUE(SameDialog(*again, *open));
    EXPECT_NE(r.out.find("OK, Exited"), std::string::npos);
}

}  // namespace
