// Each limit of the window code just inside and just outside both of its ends.
#include <gtest/gtest.h>

#include "window_fixture.h"
#include "windows/window.h"

namespace {

using WindowEdgesTest = WindowTest;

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
        Window w(1, "W", 0, 0, c.x, c.y, c.w, c.h);
        EXPECT_EQ(w.bounds, c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

}  // namespace
