// Clipping a segment to a rectangle at the ends of its range: an end inside
// keeps its exact value however far the other lies, and a segment on an edge
// of the rectangle is inside it.
#include <gtest/gtest.h>

#include "viewer/clip_segment.h"

namespace {

using Point = ClipPoint<double>;

TEST(ClipSegmentEdges, AnEndInsideKeepsItsExactValueWhenTheOtherLiesFarOutside) {
    // start + 1 * (end - start) rounds away from end here: 1e17 + (5.7 - 1e17)
    // is not 5.7 in doubles.
    ASSERT_NE(1e17 + (5.7 - 1e17), 5.7);
    const struct {
        Point a, b;
    } cases[] = {
        {{1e17, 5.7}, {5.7, 5.7}},
        {{5.7, 5.7}, {1e17, 5.7}},
        {{5.7, -1e17}, {5.7, 5.7}},
        {{5.7, 5.7}, {5.7, -1e17}},
    };
    for (const auto& c : cases) {
        Point a = c.a, b = c.b;
        ASSERT_TRUE(ClipToRect(a, b, 0.0, 0.0, 100.0, 100.0));
        const Point& inside = c.a.x == 5.7 && c.a.y == 5.7 ? a : b;
        EXPECT_EQ(inside.x, 5.7);
        EXPECT_EQ(inside.y, 5.7);
        const Point& cut = &inside == &a ? b : a;
        EXPECT_TRUE(cut.x >= 0 && cut.x <= 100 && cut.y >= 0 && cut.y <= 100)
            << cut.x << "," << cut.y;
    }
}

TEST(ClipSegmentEdges, ASegmentAlongAnEdgeIsInsideAndOneJustBeyondIsNot) {
    const struct {
        Point a, b;
        bool inside;
    } cases[] = {
        {{10, 0}, {90, 0}, true},     {{10, -1e-9}, {90, -1e-9}, false},
        {{10, 100}, {90, 100}, true}, {{10, 100 + 1e-9}, {90, 100 + 1e-9}, false},
        {{0, 10}, {0, 90}, true},     {{-1e-9, 10}, {-1e-9, 90}, false},
        {{100, 10}, {100, 90}, true}, {{100 + 1e-9, 10}, {100 + 1e-9, 90}, false},
    };
    for (const auto& c : cases) {
        Point a = c.a, b = c.b;
        EXPECT_EQ(ClipToRect(a, b, 0.0, 0.0, 100.0, 100.0), c.inside)
            << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    }
}

}  // namespace
