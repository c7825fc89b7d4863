// The smoothed picture of a window larger than a whole multiple of the
// screen: its place, the pointer's way back to screen pixels, and partial
// updates that give the same pixels as a whole one.
#include "host/fit_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "host/letterbox.h"

namespace {

constexpr int kW = 640, kH = 480;

// The picture is a whole multiple of 4 by 3. In 700x500 the height allows 166 units, giving
// 664x498 at offsets 18 and 1. The scale is the size ratio rounded up: 1440 / 640 is 2.25, so 3.
// Smoothing is off when the ratio is already whole, as with 1280x960.
TEST(FitSmooth, TheLargest4To3PictureCentredAndIntegerWhereThatFits) {
    const struct {
        int width, height;
        int x, y, pictureWidth, pictureHeight, scale;
        bool smooth;
    } cases[] = {
        {900, 700, 0, 12, 900, 675, 2, true},      {1366, 768, 171, 0, 1024, 768, 2, true},
        {1920, 1080, 240, 0, 1440, 1080, 3, true}, {1280, 960, 0, 0, 1280, 960, 2, false},
        {1400, 960, 60, 0, 1280, 960, 2, false},   {640, 480, 0, 0, 640, 480, 1, false},
        {641, 600, 0, 60, 640, 480, 1, false},     {700, 500, 18, 1, 664, 498, 2, true},
    };
    for (const auto& c : cases) {
        const pc::Letterbox box = pc::Letterbox::FitSmooth(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.pictureWidth);
        EXPECT_EQ(box.height, c.pictureHeight);
        EXPECT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.smooth(), c.smooth);
    }
}

// The three windows give ratios of 1.40625, 1.6 and 2.25, so screen pixels do not line up with
// output pixels. Misses are counted rather than asserted one by one, as there are over 600,000
// output pixels even in the smallest picture.
TEST(FitSmooth, EachOutputPixelMapsToAScreenPixelThatShowsThereAndBack) {
    for (const auto& [w, h] : {std::pair{900, 700}, std::pair{1366, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const pc::Letterbox box = pc::Letterbox::FitSmooth(w, h);
        pc::FitScaler fit;
        fit.Prepare(box);
        int bad = 0;
        for (int oy = 0; oy < box.height; ++oy) {
            for (int ox = 0; ox < box.width; ++ox) {
                int16_t sx = -1, sy = -1;
                box.ToScreen(box.x + ox, box.y + oy, &sx, &sy);
                // Reach takes an inclusive rectangle, here a single screen pixel, and answers
                // relative to the picture's corner. ToScreen works in window positions, which is
                // why box.x and box.y are added above but not in the comparison.
                const pc::DirtyRect reach = fit.Reach(pc::DirtyRect{sx, sy, sx, sy});
                bad += ox < reach.x1 || ox > reach.x2 || oy < reach.y1 || oy > reach.y2;
            }
        }
        EXPECT_EQ(bad, 0) << "a press lands on a pixel that shows there";
        for (int sy = 0; sy < kH; ++sy) {
            for (int sx = 0; sx < kW; ++sx) {
                int64_t ox = 0, oy = 0;
                box.ToOutput(sx, sy, &ox, &oy);
                int16_t bx = -1, by = -1;
                box.ToScreen(ox, oy, &bx, &by);
                bad += bx != sx || by != sy;
            }
        }
        EXPECT_EQ(bad, 0) << "the centre of each screen pixel maps back to it";
    }
}

// The picture of a whole screen, as 0xRRGGBB.
std::vector<uint32_t> Whole(const pc::FitScaler& fit, const pc::Letterbox& box,
                            const std::vector<uint8_t>& screen, const uint32_t colours[16]) {
    // Starts as zeros, so a pixel that Convert fails to write stays 0 and is missed by the flat
    // colour count in the test below.
    std::vector<uint32_t> out(size_t(box.width) * size_t(box.height));
    fit.Convert(screen.data(), fit.Reach(pc::DirtyRect{0, 0, kW - 1, kH - 1}), colours,
                reinterpret_cast<uint8_t*>(out.data()), box.width * 4);
    return out;
}

// At 1366x768 a screen pixel is 1.6 output pixels wide, so some output pixels mix neighbouring
// colours. A change therefore affects output beyond its own block, and Reach has to include that
// for a partial update to be complete.
TEST(FitSmooth, BlocksStayCrispAndAChangedPartGivesTheWholeConversionsPixels) {
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = uint32_t(i * 0x101010 + (i & 1) * 0xF00000);
    }
    const pc::Letterbox box = pc::Letterbox::FitSmooth(1366, 768);
    pc::FitScaler fit;
    fit.Prepare(box);

    std::vector<uint8_t> screen(size_t(kW) * kH, 7);
    std::vector<uint32_t> picture = Whole(fit, box, screen, colours);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), colours[7]), ptrdiff_t(picture.size()))
        << "one colour stays one colour";

    std::mt19937 random(18);
    // Two opposite corners, a piece of the middle and a column one pixel wide over the full
    // height. The picture is kept from one pass to the next, so a stale pixel left by an earlier
    // update would still be found later.
    for (const pc::DirtyRect r : {pc::DirtyRect{0, 0, 15, 15}, pc::DirtyRect{300, 200, 340, 260},
                                  pc::DirtyRect{624, 464, 639, 479}, pc::DirtyRect{1, 0, 1, 479}}) {
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) {
                screen[size_t(y) * kW + size_t(x)] = uint8_t(random() % 16);
            }
        }
        const pc::DirtyRect o = fit.Reach(r);
        // The destination is the first pixel of the reached part, while the stride remains that of
        // the whole picture, so rows land in their places.
        fit.Convert(screen.data(), o, colours,
                    reinterpret_cast<uint8_t*>(picture.data() + size_t(o.y1) * size_t(box.width) +
                                               size_t(o.x1)),
                    box.width * 4);
        EXPECT_EQ(picture, Whole(fit, box, screen, colours)) << r.x1 << "," << r.y1;
    }
    // A pixel inside a screen pixel's block is that pixel's colour.
    int64_t ox = 0, oy = 0;
    // This pixel lies in the second rectangle, so its colour is a random one. It spans 496 to
    // 497.6 across and 368 to 369.6 down in the picture, so output pixel (496, 368) is wholly
    // inside it and needs no mixing.
    box.ToOutput(310, 230, &ox, &oy);
    EXPECT_EQ(picture[size_t(oy - box.y) * size_t(box.width) + size_t(ox - box.x)],
              colours[screen[230 * kW + 310]]);
}

}  // namespace
