// Image buffers: sizes, round trips, clipping and the size limit.
#include <vector>

#include "graphics_test_helpers.h"

namespace graphics_test {
namespace {

// Saves screen rectangles with getimage, puts them back with putimage and compares the pixels with
// snapshots. A snapshot has to follow the painting it records and precede the drawing under test.
// Round trips paint over the saved area in between or put the image elsewhere, so a putimage that
// did nothing would be noticed. Buffers hold a 4-byte header and then the rows, and imagesize
// gives their length.
class ImageTest : public GraphicsTest {};

TEST_F(ImageTest, SizeIsHeaderAndTwoPixelsAByte) {
    // Corners are inclusive, so 0 to 9 is 10 pixels, or 5 bytes a row. The 11 pixels of the next
    // case round up to 6.
    EXPECT_EQ(imagesize(0, 0, 9, 9), 4u + 5 * 10);
    EXPECT_EQ(imagesize(0, 0, 10, 0), 4u + 6);
    EXPECT_EQ(imagesize(9, 9, 0, 0), imagesize(0, 0, 9, 9));
    // These 64804 bytes still fit in 16 bits; 400 by 400 pixels would take 80004.
    EXPECT_EQ(imagesize(0, 0, 359, 359), 4u + 180 * 360);
    EXPECT_EQ(imagesize(0, 0, 639, 479), kImageTooBig);
    EXPECT_EQ(imagesize(0, 0, 399, 399), kImageTooBig);
}

TEST_F(ImageTest, CopyPutRestoresTheRectangleExactly) {
    PaintNoise();
    const std::vector<uint8_t> before = Snapshot();
    std::vector<uint8_t> image(imagesize(101, 50, 150, 80));
    getimage(101, 50, 150, 80, image.data());
    setfillstyle(SOLID_FILL, WHITE);
    // The bar reaches about ten pixels past the image on each side, so the loop also sees whether
    // the put spills over.
    bar(90, 40, 160, 90);
    putimage(101, 50, image.data(), COPY_PUT);
    const std::vector<uint8_t> after = Snapshot();
    for (int y = 40; y <= 90; ++y) {
        for (int x = 90; x <= 160; ++x) {
            const bool inside = x >= 101 && x <= 150 && y >= 50 && y <= 80;
            const int expected = inside ? before[size_t(y * pc::kScreenWidth + x)] : int{WHITE};
            ASSERT_EQ(after[size_t(y * pc::kScreenWidth + x)], expected) << x << "," << y;
        }
    }
}

// Rows are packed and unpacked many pixels at a time; every width and
// every start, odd or even, keeps the layout (two pixels a byte, left one
// high, a spare low nibble of 0 on odd widths) and puts back the same pixels.
TEST_F(ImageTest, EveryWidthAndStartKeepsTheLayoutAndThePixels) {
    // Several widths sit on and just beside 8, 32 and 64, where whole blocks of pixels give way to
    // a remainder.
    for (int width : {1, 2, 7, 8, 9, 15, 31, 32, 33, 47, 63, 64, 65, 100, 257}) {
        for (int from : {0, 1, 3}) {
            PaintNoise();
            const std::vector<uint8_t> screen = Snapshot();
            const int x1 = 40 + from, x2 = x1 + width - 1, y1 = 20, y2 = 22;
            std::vector<uint8_t> image(imagesize(x1, y1, x2, y2));
            getimage(x1, y1, x2, y2, image.data());
            // The header holds width - 1 and height - 1, low byte first; rows 20 to 22 give 2.
            // Width 257 stores 256 as 0, 1, the one case here with a high byte in use.
            std::vector<uint8_t> want = {uint8_t((width - 1) & 0xFF), uint8_t((width - 1) >> 8), 2,
                                         0};
            for (int y = y1; y <= y2; ++y) {
                for (int x = x1; x <= x2; x += 2) {
                    const int left = screen[size_t(y * pc::kScreenWidth + x)];
                    const int right =
                        x + 1 <= x2 ? screen[size_t(y * pc::kScreenWidth + x + 1)] : 0;
                    want.push_back(uint8_t(left << 4 | right));
                }
            }
            ASSERT_EQ(image, want) << "width " << width << " from " << x1;
            for (int to : {300, 301}) {
                // Taken anew for each target, because the previous put has already changed the
                // screen.
                const std::vector<uint8_t> under = Snapshot();
                putimage(to, 100, image.data(), COPY_PUT);
                for (int y = 0; y < 3; ++y) {
                    // One column on either side of the image is checked against what lay there
                    // before.
                    for (int x = -1; x <= width; ++x) {
                        const int inside = x >= 0 && x < width;
                        const int expected =
                            inside ? screen[size_t((y1 + y) * pc::kScreenWidth + x1 + x)]
                                   : under[size_t((100 + y) * pc::kScreenWidth + to + x)];
                        ASSERT_EQ(Px(to + x, 100 + y), expected)
                            << "width " << width << " to " << to << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST_F(ImageTest, ExclusiveOrPutTwiceLeavesTheScreenAsItWas) {
    PaintNoise();
    std::vector<uint8_t> image(imagesize(0, 0, 40, 30));
    getimage(0, 0, 40, 30, image.data());
    PaintNoise();
    setfillstyle(SOLID_FILL, 9);
    bar(300, 200, 400, 300);
    const std::vector<uint8_t> before = Snapshot();
    putimage(310, 210, image.data(), XOR_PUT);
    // Without this check, a put that drew nothing would pass the test. The second put undoes the
    // first: 9 ^ 5 is 12, and 12 ^ 5 is 9 again.
    EXPECT_NE(Snapshot(), before);
    putimage(310, 210, image.data(), XOR_PUT);
    EXPECT_EQ(Snapshot(), before);
}

// Saving an area that reaches past the viewport or the screen and putting
// it back restores every pixel that can be seen, and writes nowhere else.
TEST_F(ImageTest, RoundTripsAcrossViewportAndScreenEdges) {
    const struct {
        Box viewport;
        Box area;  // viewport-relative
    } cases[] = {
        {{100, 100, 300, 200}, {-20, -10, 50, 40}},   // top-left corner of the viewport
        {{100, 100, 300, 200}, {180, 90, 230, 130}},  // bottom-right corner
        {{0, 0, 639, 479}, {600, 450, 700, 500}},     // off the screen's corner
        {{0, 0, 639, 479}, {-31, -7, 20, 10}},
    };
    for (const auto& c : cases) {
        PaintNoise();
        const std::vector<uint8_t> before = Snapshot();
        setviewport(c.viewport.x1, c.viewport.y1, c.viewport.x2, c.viewport.y2, 1);
        const unsigned size = imagesize(c.area.x1, c.area.y1, c.area.x2, c.area.y2);
        // Sixteen extra bytes of 0xA5 catch a getimage that writes beyond the size imagesize gave.
        std::vector<uint8_t> image(size + 16, 0xA5);
        getimage(c.area.x1, c.area.y1, c.area.x2, c.area.y2, image.data());
        for (size_t i = size; i < image.size(); ++i) {
            ASSERT_EQ(image[i], 0xA5) << "wrote past the image at " << i;
        }

        // The whole screen has to turn white, so the viewport is opened for the bar and then set
        // back, as putimage takes viewport-relative corners.
        setviewport(0, 0, 639, 479, 1);
        setfillstyle(SOLID_FILL, WHITE);
        bar(0, 0, 639, 479);
        setviewport(c.viewport.x1, c.viewport.y1, c.viewport.x2, c.viewport.y2, 1);
        putimage(c.area.x1, c.area.y1, image.data(), COPY_PUT);

        const Box abs{c.viewport.x1 + c.area.x1, c.viewport.y1 + c.area.y1,
                      c.viewport.x1 + c.area.x2, c.viewport.y1 + c.area.y2};
        for (int y = 0; y < pc::kScreenHeight; ++y) {
            for (int x = 0; x < pc::kScreenWidth; ++x) {
                // A pixel comes back only where area and viewport overlap. In the first case the
                // area spans x 80 to 150 on the screen, and the part from 100 is visible.
                const bool visible = x >= abs.x1 && x <= abs.x2 && y >= abs.y1 && y <= abs.y2 &&
                                     x >= c.viewport.x1 && x <= c.viewport.x2 &&
                                     y >= c.viewport.y1 && y <= c.viewport.y2;
                const int expected =
                    visible ? before[size_t(y * pc::kScreenWidth + x)] : int{WHITE};
                ASSERT_EQ(Px(x, y), expected) << x << "," << y << " area " << abs;
            }
        }
    }
}

TEST_F(ImageTest, PixelsOffTheScreenAreStoredAsZero) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 639, 479);
    uint8_t image[4 + 5];
    getimage(-5, 0, 4, 0, image);
    EXPECT_EQ(image[0], 9);
    EXPECT_EQ(image[2], 0);
    // Ten pixels from x = -5: five off the screen are 0 and five are white, 15. The middle byte
    // pairs x = -1 with x = 0, giving 0x0F.
    const uint8_t pixels[] = {0x00, 0x00, 0x0F, 0xFF, 0xFF};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(image[4 + i], pixels[i]) << i;
    }
}

TEST_F(ImageTest, TooBigAnImageIsNeitherStoredNorPut) {
    PaintNoise();
    const std::vector<uint8_t> before = Snapshot();
    std::vector<uint8_t> buffer(64, 0xA5);
    getimage(0, 0, 639, 479, buffer.data());
    // The first four bytes are left out, as the header may be written even when the pixels are
    // not.
    for (size_t i = 4; i < buffer.size(); ++i) {
        ASSERT_EQ(buffer[i], 0xA5) << i;
    }
    putimage(0, 0, buffer.data(), COPY_PUT);
    EXPECT_EQ(Snapshot(), before);

    // Low byte first, 0x027F is 639 and 0x01DF is 479. No pixels follow the header, so putimage
    // must refuse by size before reading any.
    const uint8_t hugeHeader[] = {0x7F, 0x02, 0xDF, 0x01};  // 640 x 480
    putimage(0, 0, hugeHeader, COPY_PUT);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace graphics_test
