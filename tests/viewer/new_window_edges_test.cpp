// Where a new graph window goes: 25 pixels down and right of the active one
// while that one ends short of x 575 and y 375, back at the top left with a
// wider window from there on.
#include <gtest/gtest.h>

#include "events/message_queue.h"
#include "viewer/graph_window.h"
#include "windows/window.h"

namespace {

Rect R(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    Rect r;
    r.Set(x1, y1, x2, y2);
    return r;
}

TEST(NewWindowEdges, TheCascadeStepsWhileTheActiveWindowEndsShortOfItsLimitsAndWrapsAtThem) {
    EXPECT_EQ(NewGraphWindowBounds(nullptr), R(5, 5, 545, 345));
    const struct {
        Rect active;
        Rect expected;
    } cases[] = {
        {R(30, 40, 574, 374), R(55, 65, 595, 405)},
        {R(30, 40, 575, 374), R(5, 5, 555, 345)},
        {R(30, 40, 574, 375), R(5, 5, 555, 345)},
    };
    for (const auto& c : cases) {
        Window active(1, "W", 0, 0, 0, 0, 10, 10);
        active.bounds = c.active;
        EXPECT_EQ(NewGraphWindowBounds(&active), c.expected) << c.active.x2 << "," << c.active.y2;
    }
    events.theQueue.Clear();
}

}  // namespace
