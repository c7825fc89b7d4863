// Each limit of the window code just inside and just outside both of its ends.
#include <gtest/gtest.h>

#include "window_fixture.h"
#include "windows/window.h"

namespace {

using WindowEdgesTest = WindowTest;

// x2 and y2 come from the position asked for, before x1 and y1 are raised: x = 1 with width 100
// gives 2 to 101, one pixel narrower, where a drag would keep the width. On the far side 100 + 527
// = 627 is the last x2 allowed, and a width of 528 ends there too.
TEST_F(WindowEdgesTest, LayoutKeepsBoundsOnTheLastPixelsAWindowMayTakeAndClampsOnePast) {
    const struct {
        int16_t x, y, w, h;
        Rect expected;
    } cases[] = {
        {100, 50, kDw - 2 - 100, 100, R(100, 50, kDw - 2, 150)},
        {100, 50, kDw - 1 - 100, 100, R(100, 50, kDw - 2, 150)},
        {100, 50, 100, kDh - 2 - 50, R(100, 50, 200, kDh - 2)},
        {100, 50, 100, kDh - 1 - 50, R(100, 50, 200, kDh - 2)},
        {2, 3, 100, 100, R(2, 3, 102, 103)},
        {1, 3, 100, 100, R(2, 3, 101, 103)},
        {3, 2, 100, 100, R(3, 2, 103, 102)},
        {3, 1, 100, 100, R(3, 2, 103, 101)},
        // An empty extent grows to one pixel; one pixel is kept.
        {100, 50, 0, 100, R(100, 50, 101, 150)},
        {100, 50, 1, 100, R(100, 50, 101, 150)},
        {100, 50, 100, 0, R(100, 50, 200, 51)},
        {100, 50, 100, 1, R(100, 50, 200, 51)},
    };
    for (const auto& c : cases) {
        // The constructor already fits the bounds, so the window need not be opened.
        Window w(1, "W", 0, 0, c.x, c.y, c.w, c.h);
        EXPECT_EQ(w.bounds, c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

// Each limit comes as a pair of steps with the same result. Moving by 327 takes x2 from 300 to
// 627, and 328 is held there with the width still 200; sizing by -50 takes the height from 150 to
// 100, and -51 goes no further.
TEST_F(WindowEdgesTest, AMouseStepStopsTheOutlineOnTheLastPixelsAWindowMayTake) {
    const Rect from = R(100, 100, 300, 250);
    const struct {
        uint8_t mode;
        int16_t dx, dy;
        Rect to;
    } cases[] = {
        // Moved to each edge of the area a window may take, and one past it.
        {kDragMoving, -98, 0, R(2, 100, 202, 250)},
        {kDragMoving, -99, 0, R(2, 100, 202, 250)},
        {kDragMoving, 0, -98, R(100, 2, 300, 152)},
        {kDragMoving, 0, -99, R(100, 2, 300, 152)},
        {kDragMoving, kDw - 2 - 300, 0, R(kDw - 202, 100, kDw - 2, 250)},
        {kDragMoving, kDw - 1 - 300, 0, R(kDw - 202, 100, kDw - 2, 250)},
        {kDragMoving, 0, kDh - 2 - 250, R(100, kDh - 152, 300, kDh - 2)},
        {kDragMoving, 0, kDh - 1 - 250, R(100, kDh - 152, 300, kDh - 2)},
        // Sized to the smallest size and the desktop's edge, and one past each.
        {kDragSizing, -100, 0, R(100, 100, 200, 250)},
        {kDragSizing, -101, 0, R(100, 100, 200, 250)},
        {kDragSizing, 0, -50, R(100, 100, 300, 200)},
        {kDragSizing, 0, -51, R(100, 100, 300, 200)},
        {kDragSizing, kDw - 2 - 300, 0, R(100, 100, kDw - 2, 250)},
        {kDragSizing, kDw - 1 - 300, 0, R(100, 100, kDw - 2, 250)},
        {kDragSizing, 0, kDh - 2 - 250, R(100, 100, 300, kDh - 2)},
        {kDragSizing, 0, kDh - 1 - 250, R(100, 100, 300, kDh - 2)},
    };
    // Allocated and not deleted here: TearDown removes the windows through DeleteAllWindows.
    Window* w = new Window(1, "W", 0, 0, 100, 100, 200, 150);
    w->Open();
    for (const auto& c : cases) {
        desktop.dragMode = c.mode;
        // DragStep changes the outline and the anchor, so both are set again for each row.
        w->dragRect = from;
        desktop.dragAnchorX = 200;
        desktop.dragAnchorY = 300;
        input.mouseX = static_cast<int16_t>(200 + c.dx);
        input.mouseY = static_cast<int16_t>(300 + c.dy);
        DragStep();
        EXPECT_EQ(w->dragRect, c.to) << int(c.mode) << " " << c.dx << "," << c.dy;
    }
    // dragMode was set by hand, so it is also cleared by hand before the window is deleted.
    desktop.dragMode = kDragNone;
}

}  // namespace
