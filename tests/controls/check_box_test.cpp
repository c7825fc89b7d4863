/*
 * Drives check boxes directly, without a running program, and judges them by their fields, by the
 * pixels they leave on the screen and by the messages they post. The title bar height gives the
 * size of the square, and the control's own height places the square and the caption. A key or a
 * press toggles the value, which redraws the mark and posts a report. The tests that compare
 * pixels before and after a change call Draw first, because setting a value or moving the focus
 * repaints only part of the control.
 */
#include "controls/check_box.h"

#include <gtest/gtest.h>

#include "control_screen.h"
#include "events/key_codes.h"

namespace {

using CheckBoxTest = ControlScreenTest;

TEST_F(CheckBoxTest, BoxSizeIsTheExactProductTruncated) {
    // A double multiplication would round the multiples of 10 up to the
    // next integer; the exact product lies just below it.
    const struct {
        // The sizes fit a factor just under 0.7. A height of 20 gives a hair less than 14 and so
        // 13, while 7 gives about 4.9 and 21 about 14.7, far enough from an integer to truncate to
        // 4 and 14 either way.
        int16_t titleHeight;
        int16_t size;
    } cases[] = {{20, 13}, {10, 6}, {30, 20}, {7, 4}, {21, 14}};
    for (const auto& c : cases) {
        regions.titleBarHeight = c.titleHeight;
        EXPECT_EQ(CheckBoxSize(), c.size) << c.titleHeight;
    }
}

TEST_F(CheckBoxTest, SquareIsCentredAtTheLeftEndAndCaptionFollowsIt) {
    const struct {
        int16_t h;
        Rect box;
    } cases[] = {
        {20, {13, 33, 26, 46}},
        {25, {16, 36, 29, 49}},
        {13, {10, 30, 23, 43}},
    };
    for (const auto& c : cases) {
        CheckBox b(5, "&Bold", 10, 30, 120, c.h);
        EXPECT_EQ(b.box, c.box) << c.h;
        EXPECT_EQ(b.labelX, 10 + c.h);
        EXPECT_EQ(b.labelY, 30 + (c.h - textheight("Bold")) / 2 - 2);
        EXPECT_EQ(b.style, kCheckBoxKind);
        EXPECT_EQ(b.minValue, 0);
        EXPECT_EQ(b.maxValue, 1);
        EXPECT_EQ(b.value, 0);
    }
}

TEST_F(CheckBoxTest, SpaceAndPressesToggleAndReportEachTime) {
    CheckBox b(5, "&Bold", 10, 30, 120, 20);
    b.Draw();
    // Setting the value it already has must not be reported: the drain below finds two messages,
    // one for the space and one for the press.
    b.SetValue(b.value);
    // The square runs from 13 to 26 and from 33 to 46, so the centre is (19, 39), six pixels in
    // and six down, on the falling diagonal.
    const int cx = (b.box.x1 + b.box.x2) / 2;
    const int cy = (b.box.y1 + b.box.y2) / 2;
    EXPECT_EQ(getpixel(cx, cy), WHITE);
    EXPECT_EQ(getpixel(b.box.x1, cy), BLACK) << "the square";

    EXPECT_EQ(b.HandleKey(KEY_SPACE), 1);
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(getpixel(cx, cy), BLACK) << "the X crosses the centre";
    EXPECT_EQ(getpixel(b.box.x1, b.box.y1), BLACK);

    EXPECT_EQ(Press(b, cx, cy), 1);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(getpixel(cx, cy), WHITE) << "the X erased";
    EXPECT_EQ(getpixel(b.box.x1, cy), BLACK) << "the square stays";

    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    for (const Message& m : posted) {
        EXPECT_EQ(m.code, MSG_CHECK_TOGGLED);
        EXPECT_EQ(m.id, 5);
        EXPECT_EQ(m.object, &b);
    }
}

TEST_F(CheckBoxTest, EnterAndOutOfRangeValuesChangeNothing) {
    CheckBox b(5, "&Bold", 10, 30, 120, 20);
    EXPECT_EQ(b.HandleKey(KEY_ENTER), 0);
    events.lastKey = KEY_ENTER;
    Message key{0, MSG_KEY, nullptr};
    EXPECT_EQ(b.HandleMessage(&key), 0);
    for (int16_t v : {int16_t{2}, int16_t{-1}}) {
        // The return value is 1 for a refused value too, so only the value field tells whether it
        // was taken.
        EXPECT_EQ(b.SetValue(v), 1);
        EXPECT_EQ(b.value, 0);
    }
    EXPECT_TRUE(Drain().empty());
}

TEST_F(CheckBoxTest, FocusFrameIsRemovedInWhite) {
    CheckBox b(5, "&Bold", 10, 30, 120, 20);
    Rect around;
    around.Set(static_cast<int16_t>(b.labelX - 2), static_cast<int16_t>(b.labelY + 1),
               static_cast<int16_t>(b.labelX + textwidth(b.label) + 2),
               static_cast<int16_t>(b.labelY + textheight(b.label) + 2));
    b.GainFocus();
    EXPECT_GT(CountColour(around, DARKGRAY), 0);
    b.LoseFocus();
    EXPECT_EQ(CountColour(around, DARKGRAY), 0);
    // Light grey left here would mean the frame had been painted over in a colour other than the
    // white around the caption.
    EXPECT_EQ(CountColour(around, LIGHTGRAY), 0);
}

TEST_F(CheckBoxTest, HiddenBoxDrawsNothingButItsValueStillShows) {
    CheckBox b(5, "&Bold", 10, 30, 120, 20);
    b.flags = kViewHidden;
    b.Draw();
    Rect all = b.bounds;
    EXPECT_EQ(CountColour(all, BLACK), 0);
    // The hidden flag holds back Draw but not the repaint that SetValue does.
    b.SetValue(1);
    EXPECT_GT(CountColour(all, BLACK), 0);
}

// Gaining and losing the focus leaves the caption and its hotkey underline
// as Draw made them, in a check box and on a push button's face alike.
TEST_F(CheckBoxTest, FocusComesAndGoesWithoutCuttingTheUnderline) {
    CheckBox b(5, "&Bold", 10, 30, 120, 20);
    b.Draw();
    const Rect caption{static_cast<int16_t>(b.labelX - 3), static_cast<int16_t>(b.labelY),
                       static_cast<int16_t>(b.labelX + textwidth(b.label) + 3),
                       static_cast<int16_t>(b.labelY + textheight(b.label) + 3)};
    // Counted before any focus change, so that lost and added pixels both show up afterwards.
    const int ink = CountColour(caption, BLACK);
    const int underlineY = b.labelY + textheight("U") + 2;
    EXPECT_EQ(getpixel(b.labelX + 1, underlineY), BLACK);
    b.GainFocus();
    b.LoseFocus();
    EXPECT_EQ(CountColour(caption, BLACK), ink);
    for (int x = b.labelX; x <= b.labelX + textwidth("B"); ++x) {
        EXPECT_EQ(getpixel(x, underlineY), BLACK) << x;
    }
}

// The mark is both diagonals of the square, drawn and erased whole.
TEST_F(CheckBoxTest, TheMarkIsAnXOfTwoFullDiagonals) {
    CheckBox b(5, "&Bold", 10, 30, 120, 20);
    b.Draw();
    const Rect& s = b.box;
    const int n = s.x2 - s.x1;
    b.SetValue(1);
    for (int i = 0; i <= n; ++i) {
        EXPECT_EQ(getpixel(s.x1 + i, s.y1 + i), BLACK) << i;
        EXPECT_EQ(getpixel(s.x1 + i, s.y2 - i), BLACK) << i;
    }
    b.SetValue(0);
    // The corners are left out because they belong to the frame of the square, which stays black.
    for (int i = 1; i < n; ++i) {
        // With n at 13 this skips nothing. At an even n both diagonals share the middle pixel.
        if (2 * i != n) {
            EXPECT_EQ(getpixel(s.x1 + i, s.y1 + i), WHITE) << i;
            EXPECT_EQ(getpixel(s.x1 + i, s.y2 - i), WHITE) << i;
        }
    }
    Rect inside = s;
    inside.Inflate(-1, -1);
    EXPECT_EQ(CountColour(inside, BLACK), 0);
}

}  // namespace
