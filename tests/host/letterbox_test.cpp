/*
 * Checks how the 640 by 480 screen is placed in an output of another size, and how an output pixel
 * is turned back into a screen pixel. Fit chooses the scale and the top left corner, and ToScreen
 * undoes that placing, giving the nearest edge for points outside.
 */
#include "host/letterbox.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int width, height;
    int scale, x, y;
};

TEST(Letterbox, FitsTheLargestIntegerScaleCentred) {
    // For 1920x1080 the scale is 2, as 3 would need 1440 rows; 640 columns and 120 rows are left,
    // half on each side. The scale never drops below 1, so 320x240 gets negative offsets.
    const FitCase cases[] = {
        {640, 480, 1, 0, 0},       {1280, 960, 2, 0, 0},    {1920, 1080, 2, 320, 60},
        {1279, 959, 1, 319, 239},  {2560, 1440, 3, 320, 0}, {800, 1200, 1, 80, 360},
        {320, 240, 1, -160, -120},
    };
    for (const FitCase& c : cases) {
        const pc::Letterbox box = pc::Letterbox::Fit(c.width, c.height);
        EXPECT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(box.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(box.y, c.y) << c.width << "x" << c.height;
    }
}

TEST(Letterbox, EveryOutputPixelOfAScreenPixelMapsBackToIt) {
    const pc::Letterbox box = pc::Letterbox::Fit(1920, 1080);  // scale 2 at (320, 60)
    for (int sx : {0, 1, 319, 638, 639}) {
        for (int sy : {0, 1, 240, 479}) {
            for (int dx = 0; dx < box.scale; ++dx) {
                int16_t x = -1, y = -1;
                box.ToScreen(box.x + sx * box.scale + dx, box.y + sy * box.scale + dx, &x, &y);
                EXPECT_EQ(x, sx);
                EXPECT_EQ(y, sy);
            }
        }
    }
}

TEST(Letterbox, TheBarsGiveTheNearestEdge) {
    const pc::Letterbox box = pc::Letterbox::Fit(1920, 1080);
    int16_t x = -1, y = -1;
    box.ToScreen(0, 0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    box.ToScreen(1919, 1079, &x, &y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    // Only x is clamped here: y is 10 rows down, and 10 / 2 = 5.
    box.ToScreen(box.x - 1, box.y + 10, &x, &y);  // just left of the screen
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5);
}

}  // namespace
