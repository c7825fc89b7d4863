/*
 * Checks the scroll bar's geometry, stepping, presses, blinking focus mark and picture. SetValue
 * places the thumb and the page areas on either side of it and posts a MSG_SCROLL_MOVED; keys and
 * presses change the value and are reported the same way. Moves and Drain empty the queue, so a
 * test must call one of them after its setup if it wants to count only later reports. The pixel
 * tests draw first and set a value afterwards, because the thumb has its proper place only after a
 * SetValue.
 */
#include "controls/scroll_bar.h"

#include <gtest/gtest.h>

#include "control_screen.h"
#include "controls/blink_state.h"
#include "events/key_codes.h"
#include "events/menu_state.h"

namespace {

class ScrollBarTest : public ControlScreenTest {
  protected:
    // The vertical bar 20 wide and 200 high, range 0 ... 24.
    ScrollBar Vertical(int16_t value = 0) {
        return ScrollBar(4, "&Depth", 100, 50, 20, 200, 0, 24, value);
    }

    // Empties the queue as it counts, so a second call returns only what was posted since the
    // first. Each message must be this bar's report, with id 4.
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

// A bar is horizontal only when it is wider than high, so 20x20 is vertical and 21x20 horizontal.
// Buttons are one less than the bar's thickness across it; along it they stop growing, so a bar 40
// thick has buttons 39 across but 20 long.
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

// The track is 231 - 69 = 162 long and the thumb 19, which leaves 143 of travel. Value 12 of 24
// gives 12 x 143 / 24 = 71, rounded down, so the thumb starts at 140. Value 24 gives 212, and 212
// + 19 is exactly the track's end, 231.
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
    // One report for each of the two SetValue calls; construction posts none.
    EXPECT_EQ(Moves(), 2);
}

TEST_F(ScrollBarTest, HorizontalThumbMovesAlongX) {
    ScrollBar b(4, "", 100, 50, 200, 20, -10, 10, 0);
    EXPECT_EQ(b.decButton, (Rect{100, 50, 119, 69}));
    EXPECT_EQ(b.incButton, (Rect{281, 50, 300, 69}));
    EXPECT_EQ(b.track, (Rect{119, 50, 281, 70}));
    // Needed although the value is already 0: setting the same value again still places the thumb.
    // The offset counts from the minimum, so 0 in -10 ... 10 is 10 steps along.
    b.SetValue(0);
    // 10 x (162 - 19) / 20 = 71.
    EXPECT_EQ(b.thumb, (Rect{190, 50, 209, 70}));
    EXPECT_EQ(b.pageDecArea.x2, 190);
    EXPECT_EQ(b.pageIncArea.x1, 209);
}

// The page step is 24 / 10 + 1 = 3; the added one keeps it from being 0 on short ranges. Steps and
// pages are both cut off at the ends, but they differ there: an arrow key at the end posts
// nothing, while a page key sets the end value again and reports it.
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
        {24, KEY_DOWN, 24, 0}, {1, KEY_UP, 0, 1},     {23, KEY_DOWN, 24, 1},
    };
    for (const auto& c : cases) {
        ScrollBar b = Vertical();
        // Written directly, not through SetValue, so the only messages Moves finds are those of
        // the key.
        b.value = c.from;
        // The result says that the key belongs to the bar, not that the value changed: KEY_UP at 0
        // still returns 1. KEY_TAB returns 0 and is left to the caller.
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
    // At value 12 the thumb covers y 140 to 159. The page areas end on those same lines, so a
    // press on 140 or 159 still pages, and just the lines between them are dead.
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

// Steps have nowhere to go; a page goes to the range's one value, which is
// set again and reported.
TEST_F(ScrollBarTest, EmptyRangeKeepsTheThumbAtTheStartAndPagesToItsValue) {
    // Minimum and maximum are both 5, so the page step is 0 / 10 + 1 = 1 and every target is cut
    // back to 5. The range, by which the thumb's offset is divided, is 0 here and needs its own
    // treatment.
    ScrollBar b(4, "", 100, 50, 20, 200, 5, 5, 5);
    b.SetValue(5);
    EXPECT_EQ(b.thumb.y1, b.track.y1);
    Drain();
    for (uint16_t key : {KEY_UP, KEY_DOWN}) {
        EXPECT_EQ(b.HandleKey(key), 1);
    }
    EXPECT_EQ(Moves(), 0);
    for (uint16_t key : {KEY_PGUP, KEY_PGDN}) {
        EXPECT_EQ(b.HandleKey(key), 1);
    }
    EXPECT_EQ(Press(b, 110, 200), 1);
    EXPECT_EQ(b.value, 5);
    // Two page keys and the press at y 200, which lies below a thumb resting at the track's start.
    EXPECT_EQ(Moves(), 3);
}

// Steps are worked out beyond 16 bits: they stop at the ends, never wrap.
TEST_F(ScrollBarTest, StepsStopAtTheSixteenBitEnds) {
    // In 16 bits INT16_MIN - 1 would wrap to INT16_MAX and throw the thumb to the other end. The
    // key and the arrow button are both tried at each end, as both must stop there without a
    // report.
    ScrollBar b(4, "", 100, 50, 20, 200, INT16_MIN, INT16_MAX, INT16_MIN);
    b.SetValue(INT16_MIN);
    Drain();
    EXPECT_EQ(b.HandleKey(KEY_UP), 1);
    EXPECT_EQ(Press(b, 110, 55), 1);
    EXPECT_EQ(b.value, INT16_MIN);
    EXPECT_EQ(Moves(), 0);
    b.SetValue(INT16_MAX);
    Drain();
    EXPECT_EQ(b.HandleKey(KEY_DOWN), 1);
    EXPECT_EQ(Press(b, 110, 245), 1);
    EXPECT_EQ(b.value, INT16_MAX);
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(b.HandleKey(KEY_PGUP), 1);
    // The range is 65535, itself too large for int16_t, and the page step is 65535 / 10 + 1 =
    // 6554.
    EXPECT_EQ(b.value, INT16_MAX - 6554);
}

// Phase 0 shows the mark in dark grey and phase 1 in light grey, the thumb's own colour. A tick
// flips the shared phase first and draws the result, so starting from 0 the first tick hides the
// mark.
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
    blink.thumbMarkPhase = 0;
    EXPECT_EQ(b.HandleMessage(&tick), 0);
    EXPECT_EQ(blink.thumbMarkPhase, 1);
    EXPECT_EQ(getpixel(cx, cy), LIGHTGRAY);
    b.HandleMessage(&tick);
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY);

    // With the menu active the tick leaves both the phase and the mark alone, so the mark stays
    // visible and does not stop in its hidden half.
    menus.menuActive = 1;
    EXPECT_EQ(b.HandleMessage(&tick), 0);
    EXPECT_EQ(blink.thumbMarkPhase, 0);
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY);
    // Global state: left at 1 it would hold the phase still in the hidden case below as well.
    menus.menuActive = 0;

    b.flags = kViewHidden;
    // The phase still advances to 1, which would paint light grey on a visible bar; the unchanged
    // dark grey proves that nothing was drawn. The result is 1 here, against 0 for a visible bar.
    EXPECT_EQ(b.HandleMessage(&tick), 1);
    EXPECT_EQ(blink.thumbMarkPhase, 1);
    EXPECT_EQ(getpixel(cx, cy), DARKGRAY) << "a hidden bar does not draw";
}

// The thumb is a raised box at either end of the track and between: black
// first and last rows, white just inside the top-left, dark grey inside the
// bottom-right, the bar's frame kept on its corners.
TEST_F(ScrollBarTest, TheThumbIsRaisedAtEveryPlace) {
    // The two ends matter because the thumb shares a line with a button there: at value 0 its
    // first row, 69, is also the last row of the upper button.
    for (int16_t v : {int16_t{0}, int16_t{12}, int16_t{24}}) {
        SCOPED_TRACE(v);
        FillRect(Rect{0, 0, 639, 479}, WHITE);
        ScrollBar b = Vertical();
        b.Draw();
        b.SetValue(v);
        const Rect t = b.thumb;
        const int cx = (t.x1 + t.x2) / 2, cy = (t.y1 + t.y2) / 2;
        // Going inwards from the black outline, the light edge is one pixel wide and the dark one
        // three, so the face colour returns at the fourth pixel from the right and bottom.
        const struct {
            int x, y, colour;
        } facts[] = {
            {cx, t.y1, BLACK},        {cx, t.y1 + 1, WHITE},    {cx, t.y2, BLACK},
            {cx, t.y2 - 1, DARKGRAY}, {cx, t.y2 - 3, DARKGRAY}, {cx, t.y2 - 4, LIGHTGRAY},
            {t.x1, cy, BLACK},        {t.x1 + 1, cy, WHITE},    {t.x2, cy, BLACK},
            {t.x2 - 1, cy, DARKGRAY}, {t.x2 - 3, cy, DARKGRAY}, {t.x2 - 4, cy, LIGHTGRAY},
            {t.x1, t.y1, BLACK},      {t.x2, t.y1, BLACK},      {t.x1, t.y2, BLACK},
            {t.x2, t.y2, BLACK},
        };
        for (const auto& f : facts) {
            EXPECT_EQ(getpixel(f.x, f.y), f.colour) << "at (" << f.x << ", " << f.y << ")";
        }
        Drain();
    }
}

// A bar's picture after moving its thumb about is the picture of a bar drawn
// with the thumb where it ends: the old thumbs are gone and the arrow
// buttons keep their edges.
TEST_F(ScrollBarTest, MovingTheThumbLeavesTheRestAsDrawn) {
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        auto make = [&] {
            return horizontal ? ScrollBar(4, "", 100, 300, 200, 20, 0, 24, 0)
                              : ScrollBar(4, "", 100, 50, 20, 200, 0, 24, 0);
        };
        // Holds either bar with five pixels to spare on each side, so stray drawing just outside
        // the bar is compared too.
        const Rect area{95, 45, 305, 325};
        ScrollBar fresh = make();
        fresh.Draw();
        fresh.SetValue(12);
        std::vector<int> expected;
        for (int y = area.y1; y <= area.y2; ++y) {
            for (int x = area.x1; x <= area.x2; ++x) {
                expected.push_back(getpixel(x, y));
            }
        }
        FillRect(area, WHITE);
        ScrollBar moved = make();
        moved.Draw();
        // Mixes long jumps with moves where the old and new thumb overlap. From 3 to 0 the offset
        // falls from 17 to 0, less than the thumb's length of 19, so erasing the old place must
        // not damage the new one. The last value is the one the fresh bar shows.
        for (int v : {0, 24, 3, 0, 23, 24, 12}) {
            moved.SetValue(static_cast<int16_t>(v));
        }
        std::vector<int> got;
        for (int y = area.y1; y <= area.y2; ++y) {
            for (int x = area.x1; x <= area.x2; ++x) {
                got.push_back(getpixel(x, y));
            }
        }
        EXPECT_EQ(got, expected);
        FillRect(area, WHITE);
        Drain();
    }
}

// Arrow buttons are raised (white top-left, dark grey bottom-right edges)
// and their arrows point away from the track: the arrow's tip is its
// narrowest row or column.
TEST_F(ScrollBarTest, ArrowButtonsAreRaisedAndPointOutwards) {
    struct Case {
        bool horizontal;
        bool dec;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal " : "vertical ") +
                     (c.dec ? "dec" : "inc"));
        FillRect(Rect{0, 0, 639, 479}, WHITE);
        ScrollBar b = c.horizontal ? ScrollBar(4, "", 100, 300, 200, 20, 0, 24, 0)
                                   : ScrollBar(4, "", 100, 50, 20, 200, 0, 24, 0);
        b.Draw();
        const Rect r = c.dec ? b.decButton : b.incButton;
        EXPECT_EQ(getpixel(r.x1 + 1, (r.y1 + r.y2) / 2), WHITE) << "left edge";
        EXPECT_EQ(getpixel((r.x1 + r.x2) / 2, r.y1 + 1), WHITE) << "top edge";
        EXPECT_EQ(getpixel(r.x2 - 2, (r.y1 + r.y2) / 2), DARKGRAY) << "right edge";
        EXPECT_EQ(getpixel((r.x1 + r.x2) / 2, r.y2 - 2), DARKGRAY) << "bottom edge";
        EXPECT_EQ(getpixel(r.x2 - 4, (r.y1 + r.y2) / 2), LIGHTGRAY)
            << "the glyph's frame ends three columns short of the right outline";
        // Black arrow pixels per row (vertical) or column (horizontal),
        // inside the edges.
        std::vector<int> widths;
        // Starts past the white edge and stops before the dark one, so the black outline is not
        // counted as arrow. For the upper button, (100, 50, 119, 69), this scans rows 53 to 65.
        const int from = c.horizontal ? r.x1 + 3 : r.y1 + 3;
        const int to = c.horizontal ? r.x2 - 4 : r.y2 - 4;
        for (int i = from; i <= to; ++i) {
            int n = 0;
            for (int j = (c.horizontal ? r.y1 : r.x1) + 3; j <= (c.horizontal ? r.y2 : r.x2) - 4;
                 ++j) {
                n += getpixel(c.horizontal ? i : j, c.horizontal ? j : i) == BLACK;
            }
            // Rows or columns without black are dropped, so the first and last entries are the
            // arrow's own two ends. One end is the tip: widths growing from start to end mean an
            // arrow that points to the bar's start.
            if (n > 0) {
                widths.push_back(n);
            }
        }
        ASSERT_GE(widths.size(), 3u);
        const int first = widths.front(), last = widths.back();
        if (c.dec) {
            EXPECT_LT(first, last) << "tip towards the bar's start";
        } else {
            EXPECT_GT(first, last) << "tip towards the bar's end";
        }
    }
}

}  // namespace
