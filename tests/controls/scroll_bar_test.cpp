#include "controls/scroll_bar.h"

#include <gtest/gtest.h>

#include "control_screen.h"
#include "events/key_codes.h"

namespace {

class ScrollBarTest : public ControlScreenTest {
  protected:
    // The vertical bar 20 wide and 200 high, range 0 ... 24.
    ScrollBar Vertical(int16_t value = 0) {
        return ScrollBar(4, "&Depth", 100, 50, 20, 200, 0, 24, value);
    }

    int Moves() {
        int n = 0;
        for (const Message& m : Drain()) {
            EXPECT_EQ(m.code, MSG_SCROLL_MOVED);
            EXPECT_EQ(m.id, 4);
            ++n;
        }
        return n;
    }
};

TEST_F(ScrollBarTest, OrientationAndButtonSizes) {
    const struct {
        int16_t w, h;
        uint8_t horizontal;
        int16_t buttonWidth, buttonHeight;
    } cases[] = {
        {200, 20, 1, 19, 19}, {20, 200, 0, 19, 19}, {20, 20, 0, 19, 19},
        {300, 40, 1, 20, 39}, {40, 300, 0, 39, 20}, {21, 20, 1, 19, 19},
    };
    for (const auto& c : cases) {
        ScrollBar b(4, "", 100, 50, c.w, c.h, 0, 24, 0);
        EXPECT_EQ(b.horizontal, c.horizontal) << c.w << "x" << c.h;
        EXPECT_EQ(b.buttonWidth, c.buttonWidth) << c.w << "x" << c.h;
        EXPECT_EQ(b.buttonHeight, c.buttonHeight) << c.w << "x" << c.h;
        EXPECT_EQ(b.labelX, 100);
        EXPECT_EQ(b.labelY, 29);
    }
}

TEST_F(ScrollBarTest, VerticalGeometryAndThumbPlace) {
    ScrollBar b = Vertical();
    EXPECT_EQ(b.decButton, (Rect{100, 50, 119, 69}));
    EXPECT_EQ(b.incButton, (Rect{100, 231, 119, 250}));
    EXPECT_EQ(b.track, (Rect{100, 69, 120, 231}));
    EXPECT_EQ(b.thumb, (Rect{100, 69, 120, 88})) << "at the track's start until the first value";
    EXPECT_EQ(b.pageDecArea, b.track);
    EXPECT_EQ(b.pageIncArea, b.track);

    b.SetValue(12);
    EXPECT_EQ(b.thumb, (Rect{100, 69 + 71, 120, 69 + 71 + 19}));
    EXPECT_EQ(b.pageDecArea, (Rect{100, 69, 120, 140}));
    EXPECT_EQ(b.pageIncArea, (Rect{100, 159, 120, 231}));
    b.SetValue(24);
    EXPECT_EQ(b.thumb.y2, b.track.y2) << "the thumb ends on the track's end";
    EXPECT_EQ(Moves(), 2);
}

TEST_F(ScrollBarTest, HorizontalThumbMovesAlongX) {
    ScrollBar b(4, "", 100, 50, 200, 20, -10, 10, 0);
    EXPECT_EQ(b.decButton, (Rect{100, 50, 119, 69}));
    EXPECT_EQ(b.incButton, (Rect{281, 50, 300, 69}));
    EXPECT_EQ(b.track, (Rect{119, 50, 281, 70}));
    b.SetValue(0);
    // 10 x (162 - 19) / 20 = 71.
    EXPECT_EQ(b.thumb, (Rect{190, 50, 209, 70}));
    EXPECT_EQ(b.pageDecArea.x2, 190);
    EXPECT_EQ(b.pageIncArea.x1, 209);
}

TEST_F(ScrollBarTest, KeysStepByOneOrByATenthOfTheRangePlusOne) {
    EXPECT_EQ(Vertical().PageStep(), 3);
    const struct {
        int16_t from;
        uint16_t key;
        int16_t to;
        int moves;
    } cases[] = {
        {12, KEY_UP, 11, 1},   {12, KEY_LEFT, 11, 1}, {12, KEY_DOWN, 13, 1}, {12, KEY_RIGHT, 13, 1},
        {12, KEY_PGUP, 9, 1},  {12, KEY_PGDN, 15, 1}, {12, KEY_HOME, 0, 1},  {12, KEY_END, 24, 1},
        {23, KEY_PGDN, 24, 1}, {24, KEY_PGDN, 24, 1}, {1, KEY_PGUP, 0, 1},   {0, KEY_UP, 0, 0},
        {24, KEY_DOWN, 24, 0},
    };
    for (const auto& c : cases) {
        ScrollBar b = Vertical();
        b.value = c.from;
        EXPECT_EQ(b.HandleKey(c.key), 1) << c.from << " " << c.key;
        EXPECT_EQ(b.value, c.to) << c.from << " " << c.key;
        EXPECT_EQ(Moves(), c.moves) << c.from << " " << c.key;
    }
    ScrollBar b = Vertical();
    EXPECT_EQ(b.HandleKey(KEY_TAB), 0);
}

TEST_F(ScrollBarTest, PressesOnButtonsAndPageAreas) {
    ScrollBar placed = Vertical();
    placed.SetValue(12);
    const Rect thumb = placed.thumb;
    const struct {
        int y;
        int16_t handled;
        int16_t to;
    } cases[] = {
        {55, 1, 11},            // upper arrow
        {245, 1, 13},           // lower arrow
        {100, 1, 9},            // between the track's start and the thumb
        {200, 1, 15},           // between the thumb and the track's end
        {thumb.y1, 1, 9},       // the thumb's first line pages back
        {thumb.y2, 1, 15},      // and its last line forward
        {thumb.y1 + 1, 0, 12},  // the rest of the thumb does nothing
        {thumb.y2 - 1, 0, 12},
    };
    for (const auto& c : cases) {
        ScrollBar b = Vertical();
        b.SetValue(12);
        Drain();
        EXPECT_EQ(Press(b, 110, c.y), c.handled) << c.y;
        EXPECT_EQ(b.value, c.to) << c.y;
    }
    ScrollBar b = Vertical();
    b.SetValue(12);
    EXPECT_EQ(Press(b, 130, 100), 0) << "beside the bar";
}

TEST_F(ScrollBarTest, EmptyRangeKeepsTheThumbAtTheStartAndRefusesSteps) {
    ScrollBar b(4, "", 100, 50, 20, 200, 5, 5, 5);
    b.SetValue(5);
    EXPECT_EQ(b.thumb.y1, b.track.y1);
    Drain();
    for (uint16_t key : {KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN}) {
        EXPECT_EQ(b.HandleKey(key), 1);
    }
    EXPECT_EQ(Press(b, 110, 200), 1);
    EXPECT_EQ(b.value, 5);
    EXPECT_EQ(Moves(), 0);
}

TEST_F(ScrollBarTest, MarkBlinksWithTicksUnlessTheMenuHasTheKeyboard) {
    ScrollBar b = Vertical();
    b.Draw();
    b.SetValue(12);
    const Rect m = b.FocusMark();
    EXPECT_EQ(m, (Rect{102, 142, 115, 154}));
    const int cx = (m.x1 + m.x2) / 2;
    const int cy = (m.y1 + m.y2) / 2;
    b.GainFocus();
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY);

    Message tick{0, MSG_TICK, nullptr};
    thumbMarkPhase = 0;
    EXPECT_EQ(b.HandleMessage(&tick), 0);
    EXPECT_EQ(thumbMarkPhase, 1);
    EXPECT_EQ(getpixel(cx, cy), LIGHTGRAY);
    b.HandleMessage(&tick);
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY);

    menus.menuActive = 1;
    EXPECT_EQ(b.HandleMessage(&tick), 0);
    EXPECT_EQ(thumbMarkPhase, 0);
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY);
    menus.menuActive = 0;

    b.flags = kViewHidden;
    EXPECT_EQ(b.HandleMessage(&tick), 1);
    EXPECT_EQ(thumbMarkPhase, 1);
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY) << "a hidden bar does not draw";
}

}  // namespace
