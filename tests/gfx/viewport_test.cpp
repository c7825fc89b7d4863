#include "gfx/viewport.h"

#include <gtest/gtest.h>

namespace {

// The outer viewport (100, 50)-(199, 149); r is relative to its corner.
TEST(ViewportWithinTest, KeepsOnePixelAndRefusesOnePastEitherEnd) {
    const ViewportRec outer{100, 50, 199, 149, 0};
    const struct {
        Rect r;
        bool kept;
        ViewportRec inner;
    } cases[] = {
        {{0, 0, 0, 0}, true, {100, 50, 100, 50, 1}},          // the first pixel
        {{99, 99, 99, 99}, true, {199, 149, 199, 149, 1}},    // the last pixel
        {{-10, -10, 0, 0}, true, {100, 50, 100, 50, 1}},      // cut to the first
        {{99, 99, 120, 130}, true, {199, 149, 199, 149, 1}},  // cut to the last
        {{-5, 10, 200, 10}, true, {100, 60, 199, 60, 1}},     // one row, cut at both ends
        {{10, -5, 10, 200}, true, {110, 50, 110, 149, 1}},    // one column, cut at both ends
        {{-10, 0, -1, 99}, false, {100, 50, 99, 149, 1}},     // one column left of it
        {{100, 0, 110, 99}, false, {200, 50, 199, 149, 1}},   // one column right of it
        {{0, -10, 99, -1}, false, {100, 50, 199, 49, 1}},     // one row above it
        {{0, 100, 99, 110}, false, {100, 150, 199, 149, 1}},  // one row below it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.r.x1 << "," << c.r.y1 << "," << c.r.x2 << "," << c.r.y2);
        ViewportRec inner;
        EXPECT_EQ(ViewportWithin(outer, c.r, inner), c.kept);
        EXPECT_EQ(inner, c.inner);
    }
}

}  // namespace
