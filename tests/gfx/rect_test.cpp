/*
 * Pins down the edge rules of the rectangle arithmetic. Containment and local coordinates count
 * both corners as inside, while an intersection that is just a shared edge counts as empty. The
 * tests use small literal rectangles, so each expected corner can be worked out by hand.
 */
#include "gfx/rect.h"

#include <gtest/gtest.h>

#include "gfx/viewport.h"

namespace {

Rect R(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return Rect{x1, y1, x2, y2};
}

TEST(RectTest, ContainsEveryEdgeAndNothingBeyond) {
    const Rect r = R(2, 3, 10, 20);
    struct Case {
        int16_t x, y;
        bool inside;
    } cases[] = {{2, 3, true},   {10, 20, true},  {2, 20, true}, {10, 3, true}, {6, 10, true},
                 {1, 10, false}, {11, 10, false}, {6, 2, false}, {6, 21, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(RectTest, OffsetAndInflateMoveBothCorners) {
    Rect r = R(0, 0, 10, 10);
    // A negative amount shrinks: the first corner becomes 0 + 1 and the second 10 - 1. The next
    // call widens x alone, from 1..9 to -2..12.
    r.Inflate(-1, -1);
    EXPECT_EQ(r, R(1, 1, 9, 9));
    r.Inflate(3, 0);
    EXPECT_EQ(r, R(-2, 1, 12, 9));
    r.Offset(2, -1);
    EXPECT_EQ(r, R(0, 0, 14, 8));
}

TEST(RectTest, ToLocalOnlyMovesPointsInside) {
    const Rect r = R(5, 7, 9, 9);
    int16_t x = 5, y = 7;
    EXPECT_TRUE(r.ToLocal(x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    x = 9, y = 9;
    EXPECT_TRUE(r.ToLocal(x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 2);
    // One column left of the rectangle. Both coordinates must stay as they were, even y, which is
    // in range.
    x = 4, y = 7;
    EXPECT_FALSE(r.ToLocal(x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 7);
}

TEST(RectTest, ToLocalWorksOnAViewportsCorners) {
    const ViewportRec v{5, 45, 634, 434, 1};
    int16_t x = 10, y = 50;
    EXPECT_TRUE(v.AsRect().ToLocal(x, y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
}

TEST(RectTest, IntersectRectsReportsEmptyOverlaps) {
    // The result takes the larger first corner and the smaller second one, and it is filled in
    // even when empty. Rectangles far apart therefore give crossed corners, such as 30,30 to
    // 10,10.
    struct Case {
        Rect a, b;
        bool empty;
        Rect out;
    } cases[] = {
        {R(0, 0, 10, 10), R(10, 0, 20, 10), true, R(10, 0, 10, 10)},  // shared edge
        {R(0, 0, 10, 10), R(9, 9, 20, 20), false, R(9, 9, 10, 10)},
        {R(0, 0, 10, 10), R(2, 3, 4, 5), false, R(2, 3, 4, 5)},       // inside
        {R(0, 0, 10, 10), R(0, 10, 10, 20), true, R(0, 10, 10, 10)},  // shared bottom edge
        {R(0, 0, 10, 10), R(30, 30, 40, 40), true, R(30, 30, 10, 10)},
    };
    for (const Case& c : cases) {
        Rect out;
        EXPECT_EQ(IntersectRects(c.a, c.b, out), c.empty);
        EXPECT_EQ(out, c.out);
        Rect swapped;
        EXPECT_EQ(IntersectRects(c.b, c.a, swapped), c.empty);
        EXPECT_EQ(swapped, c.out);
    }
}

}  // namespace
