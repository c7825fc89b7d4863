// Converting the screen for a window: rectangles at any scale give the same
// pixels as the whole frame converted and blown up, only real differences
// are taken as changes, and the cursor image is the drawn arrow.
#include "host/frame_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "pc/vga.h"

namespace {

using pc::DirtyRect;
constexpr int kW = pc::kScreenWidth, kH = pc::kScreenHeight;

std::vector<uint8_t> Noise(uint32_t seed) {
    std::vector<uint8_t> screen(size_t(kW) * kH);
    std::mt19937 random(seed);
    for (uint8_t& p : screen) {
        p = uint8_t(random() & 15);
    }
    return screen;
}

TEST(FrameConvertTest, RectanglesAtEveryScaleMatchTheWholeFrameBlownUp) {
    const std::vector<uint8_t> screen = Noise(3);
    std::vector<uint32_t> whole(screen.size());
    pc::ConvertFrame(screen.data(), whole.data(), whole.size(), pc::kDefaultPalette);
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i] = 0xFF000000u | pc::kDefaultPalette[i];
    }
    pc::PaletteTable table;
    pc::MakePaletteTable(colours, &table);
    for (int scale : {1, 2, 3}) {
        // One pixel more on each side than the rectangle, to see nothing spills.
        const DirtyRect r{5, 7, 5 + 40, 7 + 9};
        const int w = (r.x2 - r.x1 + 3) * scale, h = (r.y2 - r.y1 + 3) * scale;
        std::vector<uint32_t> out(size_t(w) * size_t(h), 0x12345678u);
        pc::ConvertRect(screen.data(), r, scale, table,
                        reinterpret_cast<uint8_t*>(out.data() + scale * w + scale), w * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int sx = r.x1 - 1 + x / scale, sy = r.y1 - 1 + y / scale;
                const bool inside = sx >= r.x1 && sx <= r.x2 && sy >= r.y1 && sy <= r.y2;
                const uint32_t want = inside ? whole[size_t(sy) * kW + size_t(sx)] : 0x12345678u;
                ASSERT_EQ(out[size_t(y) * size_t(w) + size_t(x)], want)
                    << "scale " << scale << " at " << x << ", " << y;
            }
        }
    }
}

TEST(FrameConvertTest, OnlyPixelsThatDifferFromTheShownScreenAreChanges) {
    std::vector<uint8_t> pixels = Noise(5);
    std::vector<uint8_t> shown = pixels;
    pc::DirtyMap changed;
    changed.Mark(0, 0, 200, 200);
    std::vector<DirtyRect> rects;

    // Drawn again the same: marked, but nothing to show.
    pc::TakeChanges(pixels.data(), shown.data(), changed, &rects);
    EXPECT_TRUE(rects.empty());

    pixels[size_t(20) * kW + 30] ^= 1;
    pixels[size_t(25) * kW + 21] ^= 1;
    pixels[size_t(300) * kW + 300] ^= 1;  // outside the marked tiles: not looked at
    pc::TakeChanges(pixels.data(), shown.data(), changed, &rects);
    EXPECT_EQ(rects, (std::vector<DirtyRect>{{21, 20, 30, 25}}));
    EXPECT_EQ(shown[size_t(20) * kW + 30], pixels[size_t(20) * kW + 30]);
    EXPECT_NE(shown[size_t(300) * kW + 300], pixels[size_t(300) * kW + 300]);

    rects.clear();
    pc::TakeChanges(pixels.data(), shown.data(), changed, &rects);
    EXPECT_TRUE(rects.empty());
}

TEST(FrameConvertTest, TheCursorImageIsTheDrawnArrowWithClearPixelsTransparent) {
    std::vector<uint32_t> drawn(size_t(pc::kArrowWidth) * pc::kArrowHeight, 0x00ABCDEFu);
    pc::DrawPointer(drawn.data(), pc::kArrowWidth, pc::kArrowHeight, 0, 0);
    for (int scale : {1, 3}) {
        const int w = pc::kArrowWidth * scale;
        std::vector<uint32_t> image(size_t(w) * pc::kArrowHeight * size_t(scale));
        pc::ArrowImage(scale, image.data());
        for (int y = 0; y < pc::kArrowHeight * scale; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint32_t want =
                    drawn[size_t(y / scale) * pc::kArrowWidth + size_t(x / scale)];
                ASSERT_EQ(image[size_t(y) * size_t(w) + size_t(x)], want == 0x00ABCDEFu ? 0u : want)
                    << "scale " << scale << " at " << x << ", " << y;
            }
        }
    }
    // The tip is the hot spot: black at the top-left corner.
    EXPECT_EQ(drawn[0], 0xFF000000u);
}

// Cut at every edge of the picture: each pixel is the arrow's where the arrow
// covers it and the picture's own everywhere else, the next row's first
// column after a right edge among them.
TEST(FrameConvertTest, TheDrawnPointerIsCutAtThePicturesEdges) {
    constexpr uint32_t kBack = 0x00ABCDEFu;
    std::vector<uint32_t> arrow(size_t(pc::kArrowWidth) * pc::kArrowHeight, kBack);
    pc::DrawPointer(arrow.data(), pc::kArrowWidth, pc::kArrowHeight, 0, 0);
    constexpr int kWide = 20, kHigh = 15;
    for (const auto& [x, y] : {std::pair{15, 2}, std::pair{19, 0}, std::pair{4, 10},
                               std::pair{17, 12}, std::pair{-5, -7}}) {
        std::vector<uint32_t> picture(size_t(kWide) * kHigh, kBack);
        pc::DrawPointer(picture.data(), kWide, kHigh, x, y);
        for (int py = 0; py < kHigh; ++py) {
            for (int px = 0; px < kWide; ++px) {
                const int ax = px - x, ay = py - y;
                const bool covered =
                    ax >= 0 && ax < pc::kArrowWidth && ay >= 0 && ay < pc::kArrowHeight;
                const uint32_t want =
                    covered ? arrow[size_t(ay) * pc::kArrowWidth + size_t(ax)] : kBack;
                ASSERT_EQ(picture[size_t(py) * kWide + size_t(px)], want)
                    << "tip " << x << ", " << y << " at " << px << ", " << py;
            }
        }
    }
}

}  // namespace
