/*
 * Checks UncoveredArea against a brute-force model that keeps one flag for each pixel of a small
 * area. Each seed starts from the whole area and removes random rectangles one after another,
 * clearing the same pixels in the model, so later steps work on an area already cut into parts.
 * After each removal the parts, the empty state and the queries limited to a random probe
 * rectangle are compared with what the model gives.
 */
#include "windows/uncovered_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "fresh_toolkit.h"

namespace {

class UncoveredAreaTest : public FreshToolkit {};

// The largest far edge drawn in the test is 103, so narrowing to int16_t loses nothing.
Rect R(int x1, int y1, int x2, int y2) {
    Rect r;
    r.Set(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
          static_cast<int16_t>(y2));
    return r;
}

// Random rectangles taken out of a 60 x 40 area, against a map of its pixels:
// the parts hold every pixel left exactly once, and the box around what is
// left inside a rectangle is the one the map gives, and so are the parts
// inside it.
TEST_F(UncoveredAreaTest, HoldsExactlyThePixelsLeftAndBoundsThemInsideARectangle) {
    constexpr int kW = 60, kH = 40;
    const Rect whole = R(10, 20, 10 + kW - 1, 20 + kH - 1);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // The seed fixes the generator's whole sequence, so the seed and step in a failure message
        // are enough to replay the case.
        std::mt19937 random(seed);
        auto coordinate = [&random](int from, int count) {
            // Starts up to five pixels outside on either side: for x, 10 - 5 plus 0 to 69 gives 5
            // to 74 while the area spans 10 to 69, so some rectangles cross its border or miss it.
            return from - 5 + static_cast<int>(random() % unsigned(count + 10));
        };
        auto rectangle = [&]() {
            const int x1 = coordinate(whole.x1, kW), y1 = coordinate(whole.y1, kH);
            // Now and then one row or column, as windows that only touch share.
            const int w = random() % 5 == 0 ? 0 : static_cast<int>(random() % 30);
            const int h = random() % 5 == 0 ? 0 : static_cast<int>(random() % 20);
            return R(x1, y1, x1 + w, y1 + h);
        };
        UncoveredArea area(whole);
        std::vector<bool> left(kW * kH, true);
        for (int step = 0; step < 12; ++step) {
            const Rect cut = rectangle();
            area.Remove(cut);
            for (int y = cut.y1; y <= cut.y2; ++y) {
                for (int x = cut.x1; x <= cut.x2; ++x) {
                    if (whole.Contains(static_cast<int16_t>(x), static_cast<int16_t>(y))) {
                        left[size_t((y - whole.y1) * kW + (x - whole.x1))] = false;
                    }
                }
            }

            // Counts instead of flags: a pixel held by two overlapping parts shows as 2 and fails,
            // just as a lost one fails with 0.
            std::vector<int> held(kW * kH, 0);
            for (const Rect& p : area.Parts()) {
                ASSERT_LE(p.x1, p.x2);
                ASSERT_LE(p.y1, p.y2);
                for (int y = p.y1; y <= p.y2; ++y) {
                    for (int x = p.x1; x <= p.x2; ++x) {
                        ++held[size_t((y - whole.y1) * kW + (x - whole.x1))];
                    }
                }
            }
            for (size_t i = 0; i < held.size(); ++i) {
                ASSERT_EQ(held[i], left[i] ? 1 : 0) << "seed " << seed << " step " << step;
            }
            EXPECT_EQ(area.Empty(),
                      std::none_of(left.begin(), left.end(), [](bool b) { return b; }));

            const Rect probe = rectangle();
            Rect expected{};
            bool any = false;
            int count = 0;
            // The probe is clipped to the area first. Where the two do not meet the loops do not
            // run, so a count of 0 and no box are expected.
            for (int y = std::max(probe.y1, whole.y1); y <= std::min(probe.y2, whole.y2); ++y) {
                for (int x = std::max(probe.x1, whole.x1); x <= std::min(probe.x2, whole.x2); ++x) {
                    if (left[size_t((y - whole.y1) * kW + (x - whole.x1))]) {
                        ++count;
                        const Rect pixel = R(x, y, x, y);
                        expected =
                            any ? R(std::min<int>(expected.x1, x), std::min<int>(expected.y1, y),
                                    std::max<int>(expected.x2, x), std::max<int>(expected.y2, y))
                                : pixel;
                        any = true;
                    }
                }
            }
            int inside = 0;
            for (const Rect& p : area.PartsWithin(probe)) {
                // Edges are inclusive, so a part from x 10 to x 10 is one pixel wide.
                inside += (p.x2 - p.x1 + 1) * (p.y2 - p.y1 + 1);
                EXPECT_TRUE(p.x1 >= probe.x1 && p.y1 >= probe.y1 && p.x2 <= probe.x2 &&
                            p.y2 <= probe.y2);
            }
            EXPECT_EQ(inside, count) << "seed " << seed << " step " << step;
            Rect box{};
            ASSERT_EQ(area.BoundsWithin(probe, box), any) << "seed " << seed << " step " << step;
            if (any) {
                EXPECT_EQ(box, expected) << "seed " << seed << " step " << step;
            }
        }
    }
}

}  // namespace
