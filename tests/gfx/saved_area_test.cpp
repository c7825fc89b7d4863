/*
 * Checks that SavedArea returns a rectangle's pixels after they were painted over, and that it
 * holds at most one image. The fixture draws a known pattern through an offset viewport, and the
 * tests compare colours read back with getpixel. SaveArea must succeed before RestoreArea has
 * anything to draw, and restoring gives the image up.
 */
#include "gfx/saved_area.h"

#include <gtest/gtest.h>

#include <vector>

#include "fresh_toolkit.h"
#include "gfx/draw.h"
#include "gfx/mouse_cursor.h"
#include "pc/graphics.h"

namespace {

class SavedAreaTest : public FreshToolkit {
  protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setviewport(10, 20, 400, 300, 1);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 80; ++x) {
                // Neighbours in a row or column differ, so an image put back one pixel to the side
                // shows. Pixel (5, 7) is 12, distinct from WHITE.
                putpixel(x, y, (x + y) % 16);
            }
        }
    }
    static std::vector<int> Pixels(const Rect& r) {
        std::vector<int> out;
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) {
                out.push_back(getpixel(x, y));
            }
        }
        return out;
    }
};

TEST_F(SavedAreaTest, PutsBackExactlyWhatWasUnderTheRectangle) {
    const Rect r{5, 7, 50, 40};
    const Rect around{0, 0, 79, 59};
    const std::vector<int> before = Pixels(around);
    SavedArea area;
    ASSERT_TRUE(area.SaveArea(r));
    EXPECT_TRUE(area.IsHeld());
    FillRect(r, WHITE);
    area.RestoreArea();
    EXPECT_EQ(Pixels(around), before);
    EXPECT_FALSE(area.IsHeld());
    FillRect(r, WHITE);
    area.RestoreArea();  // nothing held: nothing drawn
    EXPECT_EQ(getpixel(5, 7), WHITE);
}

TEST_F(SavedAreaTest, ASecondSaveReplacesTheFirst) {
    SavedArea area;
    ASSERT_TRUE(area.SaveArea(Rect{0, 0, 9, 9}));
    FillRect(Rect{0, 0, 9, 9}, WHITE);
    const std::vector<int> white = Pixels(Rect{0, 0, 9, 9});
    ASSERT_TRUE(area.SaveArea(Rect{0, 0, 9, 9}));
    FillRect(Rect{0, 0, 9, 9}, BLACK);
    area.RestoreArea();
    EXPECT_EQ(Pixels(Rect{0, 0, 9, 9}), white);
}

TEST_F(SavedAreaTest, AnAreaTooLargeForOneImageIsNotSaved) {
    SavedArea area;
    // Held first, to show that a refused save also drops the earlier image.
    ASSERT_TRUE(area.SaveArea(Rect{0, 0, 9, 9}));
    EXPECT_FALSE(area.SaveArea(Rect{0, 0, 639, 479}));
    EXPECT_FALSE(area.IsHeld());
}

}  // namespace
