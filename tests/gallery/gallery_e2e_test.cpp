// The gallery program driven by a script: its dialog opens at start and each
// control kind answers keys and presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "pc/graphics.h"
#include "scripted_run.h"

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

class GalleryE2eTest : public FreshToolkit {};

TEST_F(GalleryE2eTest, EveryControlKindAnswers) {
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

// Runs the gallery on a script that ends in "dump end.dump".
Screen EndScreen(std::vector<std::string> script) {
    script.push_back("dump end.dump");
    const scripted::Result r = scripted::Run(script, {}, {}, Gallery());
    EXPECT_EQ(r.status, 0) << r.err;
    const auto s = r.Dump("end.dump");
    EXPECT_TRUE(s.has_value()) << r.err;
    return s.value_or(Screen{std::vector<uint8_t>(scripted::kDumpBytes, 0)});
}

// The two screens agree inside the client rectangle.
::testing::AssertionResult SameArea(const Screen& a, const Screen& b, int x1, int y1, int x2,
                                    int y2) {
    for (int y = kClientY + y1; y <= kClientY + y2; ++y) {
        for (int x = kClientX + x1; x <= kClientX + x2; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return ::testing::AssertionFailure()
                       << "client (" << x - kClientX << ", " << y - kClientY
                       << "): " << int(a.At(x, y)) << " against " << int(b.At(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The Name field's box, client-relative.
constexpr int kNameX1 = 220, kNameY1 = 30, kNameX2 = 400, kNameY2 = 55;

// The caret blinks, stands before the text, blinks over the selection and
// leaves; every letter of "orb3d" is whole each time, as in a field never
// touched.
TEST_F(GalleryE2eTest, TheCaretLeavesTheNameFieldAsItWasDrawn) {
    const Screen untouched = EndScreen({"tick 1"});
    const Screen blinked = EndScreen({"tick 1", "key Alt+N", "key End", "tick 21", "tick 21"});
    EXPECT_TRUE(SameArea(blinked, untouched, kNameX1, kNameY1, kNameX2, kNameY2));
    const Screen leftBehind = EndScreen({"tick 1", "key Alt+N", "key Home", "key Enter"});
    EXPECT_TRUE(SameArea(leftBehind, untouched, kNameX1, kNameY1, kNameX2, kNameY2));
    const Screen selected = EndScreen({"tick 1", "key Alt+N"});
    const Screen selectedBlinked = EndScreen({"tick 1", "key Alt+N", "tick 21", "tick 21"});
    EXPECT_TRUE(SameArea(selectedBlinked, selected, kNameX1, kNameY1, kNameX2, kNameY2));
}

// Nineteen of the widest letter stay inside the Name box: the gap to the
// Depth bar and the bar itself are as they were.
TEST_F(GalleryE2eTest, WideLettersStayInsideTheirBox) {
    const Screen untouched = EndScreen({"tick 1"});
    const Screen typed = EndScreen({"tick 1", "key Alt+N", "type mmmmmmmmmmmmmmmmmmm"});
    EXPECT_NE(typed.Count(kClientX + kNameX1, kClientY + kNameY1, kClientX + kNameX2,
                          kClientY + kNameY2, BLACK),
              untouched.Count(kClientX + kNameX1, kClientY + kNameY1, kClientX + kNameX2,
                              kClientY + kNameY2, BLACK));
    EXPECT_TRUE(SameArea(typed, untouched, kNameX2 + 1, kNameY1, 448, kNameY2));
}

// Control characters are refused with the bell: the field is as before.
TEST_F(GalleryE2eTest, ControlCharactersAreNotTyped) {
    const Screen before = EndScreen({"tick 1", "key Alt+N", "key End"});
    const scripted::Result r = scripted::Run(
        {"tick 1", "key Alt+N", "key End", "key Ctrl+A", "key Ctrl+Enter", "dump end.dump"}, {}, {},
        Gallery());
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\a'), 2);
    ASSERT_TRUE(r.Dump("end.dump").has_value()) << r.err;
    EXPECT_TRUE(SameArea(*r.Dump("end.dump"), before, kNameX1, kNameY1, kNameX2, kNameY2));
}

// Keypad Enter is Enter: in the field it commits and moves on, on a button
// it presses.
TEST_F(GalleryE2eTest, KeypadEnterIsEnter) {
    for (const char* control : {"key Alt+N", "key Alt+P"}) {
        SCOPED_TRACE(control);
        const Screen enter = EndScreen({"tick 1", control, "key Enter"});
        const Screen keypad = EndScreen({"tick 1", control, "key KPEnter"});
        EXPECT_EQ(keypad, enter);
        EXPECT_NE(ReportInk(keypad), ReportInk(EndScreen({"tick 1", control})));
    }
}

// What drawing one control must leave of its neighbours on the first
// screen and after the focus has gone: the arrow buttons' edges beside the
// thumbs, and the hotkey underlines under the captions.
TEST_F(GalleryE2eTest, DrawingAControlLeavesItsNeighboursWhole) {
    const Screen first = EndScreen({"tick 1"});
    auto pixel = [](const Screen& s, int x, int y) { return s.At(kClientX + x, kClientY + y); };
    // Level's left button (220, 210)-(239, 229) and Depth's up button
    // (428, 30)-(447, 49), beside their thumbs' first places.
    for (int y = 213; y <= 226; ++y) {
        EXPECT_EQ(pixel(first, 239, y), BLACK) << "Level's left button, row " << y;
    }
    // The up button's bottom edge carries its arrow's frame; the thumb's
    // light grey must not have taken it.
    for (int x = 431; x <= 444; ++x) {
        EXPECT_NE(pixel(first, x, 49), LIGHTGRAY) << "Depth's up button, column " << x;
    }

    StartGraphics();
    const int underline = textheight("U") + 2;
    struct Caption {
        const char* keys;  // the control gets the focus, then loses it
        int labelX, labelY;
        const char* before;  // the caption's text before the hotkey letter
        const char* letter;
    } captions[] = {
        // Check boxes and radio buttons are 20 high, their captions at
        // x + 20 and y + (20 - textheight) / 2 - 2.
        {"key Tab", 30, 10 + (20 - textheight("B")) / 2 - 2, "", "B"},
        {"key Alt+Z", 30, 122 + (20 - textheight("M")) / 2 - 2, "", "M"},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.keys);
        std::vector<std::string> script = {"tick 1", c.keys};
        if (std::string(c.keys) == "key Alt+Z") {
            script.push_back("key Tab");
        }
        const Screen after = EndScreen(script);
        const int from = c.labelX + textwidth(c.before);
        const int to = from + textwidth(c.letter);
        for (int x = from; x <= to; ++x) {
            EXPECT_EQ(pixel(after, x, c.labelY + underline), BLACK) << "underline, column " << x;
        }
    }
    // "&Press me": the button's caption is centred; its underline runs under
    // the "P" wherever that is, so the row below the caption keeps as many
    // black pixels as before the button had the focus.
    const Screen pressFocused = EndScreen({"tick 1", "key Alt+P", "key Tab"});
    const int py = 250 + (30 - textheight("Press me")) / 2 - 2 + underline;
    EXPECT_EQ(
        pressFocused.Count(kClientX + 221, kClientY + py, kClientX + 407, kClientY + py, BLACK),
        first.Count(kClientX + 221, kClientY + py, kClientX + 407, kClientY + py, BLACK));
    closegraph();
}

// Only the focused control looks focused: the Words list's thumb mark is
// dark only once the list has the focus, and the Colours grid, with no
// current item, shows its focus when it gets it.
TEST_F(GalleryE2eTest, OnlyTheFocusedControlLooksFocused) {
    const Screen first = EndScreen({"tick 1"});
    // The Words bar is 20 wide at x 590; its thumb starts under the up
    // button, its mark 2 pixels in and 3 more short at the right and bottom.
    const int markX1 = kClientX + 592, markY1 = kClientY + 51;
    const int markX2 = kClientX + 605, markY2 = kClientY + 63;
    EXPECT_EQ(first.Count(markX1, markY1, markX2, markY2, DARKGRAY), 0);
    const Screen words = EndScreen({"tick 1", "key Alt+W"});
    EXPECT_GT(words.Count(markX1, markY1, markX2, markY2, DARKGRAY), 0);

    // The Colours grid at (220, 90), 188 x 86 in 4 rows and 3 columns.
    const int cellX1 = kClientX + 221, cellY1 = kClientY + 91;
    const int cellX2 = kClientX + 221 + 62, cellY2 = kClientY + 91 + 21;
    EXPECT_EQ(first.Count(cellX1, cellY1, cellX2, cellY2, DARKGRAY), 0);
    const Screen colours = EndScreen({"tick 1", "key Alt+R"});
    EXPECT_GT(colours.Count(cellX1, cellY1, cellX2, cellY2, DARKGRAY), 0);
}

// A pressed button keeps the focus, and with it its look: after Enter,
// Space or a press of the mouse on "Press me" the button, with its dotted
// frame and its two-pixel outline, is as it was before the press.
TEST_F(GalleryE2eTest, APressedButtonKeepsItsFocusFrame) {
    // "Press me" at client (220, 250), 188 x 30; the focus outline one
    // pixel outside.
    const int x1 = kClientX + 219, y1 = kClientY + 249;
    const int x2 = kClientX + 409, y2 = kClientY + 281;
    const Screen focused = EndScreen({"tick 1", "key Alt+P", "tick 1"});
    EXPECT_GT(focused.Count(x1, y1, x2, y2, DARKGRAY),
              EndScreen({"tick 1"}).Count(x1, y1, x2, y2, DARKGRAY))
        << "the dotted frame shows";
    for (const char* press : {"key Enter", "key Space", "click 320 335"}) {
        SCOPED_TRACE(press);
        const Screen pressed = EndScreen({"tick 1", "key Alt+P", "tick 1", press, "tick 1"});
        EXPECT_NE(ReportInk(pressed), ReportInk(focused)) << "the press was reported";
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                ASSERT_EQ(pressed.At(x, y), focused.At(x, y)) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

// Every control of the gallery has a hotkey of its own: Large answers Alt+L
// inside the size group, as Down would move there.
TEST_F(GalleryE2eTest, LargeIsReachedByItsHotkey) {
    const Screen hotkey = EndScreen({"tick 1", "key Alt+Z", "key Alt+L"});
    const Screen down = EndScreen({"tick 1", "key Alt+Z", "key Down"});
    EXPECT_EQ(hotkey.At(kLarge.x, kLarge.y), BLACK);
    EXPECT_EQ(hotkey, down);
}

}  // namespace
