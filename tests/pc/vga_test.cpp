// The VGA planes: port selection, and planes and pixels as one picture.
#include <cstring>
#include <vector>

#include "graphics_test_helpers.h"

namespace graphics_test {
namespace {

// The low byte of the word is the register index, the high byte its value: plane 3 is sent as
// 0x0304.
void SelectRead(int plane) {
    pc::OutPortWord(pc::kGraphicsControllerPort, uint16_t(plane << 8 | 4));
}
void SelectWrite(int plane) {
    // The write side takes a mask with one bit per plane, not a number: plane 2 gives 1 << 2 and
    // so the word 0x0402.
    pc::OutPortWord(pc::kSequencerPort, uint16_t((1 << (plane & 3)) << 8 | 2));
}

// Every pixel of the picture against the bits of the four planes.
void ExpectPlanesMatchPixels(const char* what) {
    const std::vector<uint8_t> pixels = Snapshot();
    std::vector<uint8_t> planes[4];
    for (int p = 0; p < 4; ++p) {
        SelectRead(p);
        const uint8_t* seg = pc::TheVga().SegmentForReading();
        // Copied out at once, because the segment shows only the plane selected for reading.
        planes[p].assign(seg, seg + pc::kPlaneBytes);
    }
    for (int i = 0; i < pc::kScreenWidth * pc::kScreenHeight; ++i) {
        int v = 0;
        for (int p = 0; p < 4; ++p) {
            // The leftmost pixel is the highest bit of its byte, and plane p supplies bit p of the
            // colour. Pixel 10 is thus bit 5 of byte 1 in each plane.
            v |= ((planes[p][size_t(i / 8)] >> (7 - i % 8)) & 1) << p;
        }
        // The assertion leaves this helper at the first mismatch, which keeps one wrong plane from
        // reporting thousands of pixels.
        ASSERT_EQ(v, pixels[size_t(i)])
            << what << " at " << i % pc::kScreenWidth << "," << i / pc::kScreenWidth;
    }
}

class VgaTest : public GraphicsTest {};

TEST_F(VgaTest, PortWritesChooseThePlanes) {
    SelectWrite(2);
    EXPECT_EQ(pc::TheVga().mapMask(), 0x04);
    SelectRead(3);
    EXPECT_EQ(pc::TheVga().readMap(), 3);
    pc::OutPortWord(pc::kGraphicsControllerPort, 0x0604);  // plane 6 is plane 2
    EXPECT_EQ(pc::TheVga().readMap(), 2);
    // None of the next three writes may change the selection: the first two name other registers,
    // and the third sends the map mask's index to a different port.
    pc::OutPortWord(pc::kGraphicsControllerPort, 0x0105);  // another register
    pc::OutPortWord(pc::kSequencerPort, 0x0F03);
    pc::OutPortWord(0x3D4, 0x0F02);
    EXPECT_EQ(pc::TheVga().readMap(), 2);
    EXPECT_EQ(pc::TheVga().mapMask(), 0x04);
}

// The primitives draw over one another on a noisy picture, and the colours, styles and write mode
// set by one entry stay in force for those after it, so their order is part of the test.
TEST_F(VgaTest, PlanesHoldWhatEveryPrimitiveDrew) {
    const struct {
        const char* name;
        void (*draw)();
    } primitives[] = {
        {"bar",
         [] {
             setfillstyle(SOLID_FILL, 9);
             bar(3, 5, 200, 100);
         }},
        {"line",
         [] {
             setcolor(6);
             line(0, 479, 639, 0);
         }},
        {"xor rectangle",
         [] {
             setwritemode(XOR_PUT);
             setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
             setcolor(13);
             rectangle(1, 2, 300, 400);
         }},
        {"ellipse", [] { ellipse(320, 240, 10, 300, 100, 60); }},
        {"sector", [] { sector(100, 300, 0, 120, 40, 30); }},
        {"fillellipse", [] { fillellipse(500, 100, 50, 40); }},
        {"fillpoly",
         [] {
             const int pts[] = {400, 300, 630, 470, 380, 460};
             fillpoly(3, pts);
         }},
        {"text",
         [] {
             settextstyle(SMALL_FONT, HORIZ_DIR, 6);
             outtextxy(7, 300, "Planes and pixels");
         }},
        {"putimage",
         [] {
             // The corners are inclusive, so this is an image of 100 by 100 pixels.
             std::vector<uint8_t> image(imagesize(0, 0, 99, 99));
             getimage(0, 0, 99, 99, image.data());
             // Column 301 is 37 * 8 + 5, so the image lands across byte borders in the planes.
             putimage(301, 201, image.data(), XOR_PUT);
         }},
        {"putpixel", [] { putpixel(639, 479, 11); }},
        {"cleardevice", [] { cleardevice(); }},
    };
    PaintNoise();
    ExpectPlanesMatchPixels("noise");
    for (const auto& p : primitives) {
        p.draw();
        ExpectPlanesMatchPixels(p.name);
    }
}

TEST_F(VgaTest, ProcessorWritesToAPlaneShowInThePixels) {
    PaintNoise();
    for (int p = 0; p < 4; ++p) {
        SelectWrite(p);
        uint8_t* seg = pc::TheVga().SegmentForWriting();
        // Planes 1 and 3 are filled with ones and planes 0 and 2 with zeros, which gives colour 2
        // + 8 = 0x0A outside the first byte.
        std::memset(seg, p % 2 ? 0xFF : 0x00, pc::kPlaneBytes);
        seg[0] = 0x80;  // only the leftmost pixel of the first byte
    }
    // Bit 7 of the first byte is set in all four planes, hence 0x0F here, and its other bits are
    // clear, hence 0 for the next pixel.
    EXPECT_EQ(Px(0, 0), 0x0F);
    EXPECT_EQ(Px(1, 0), 0x00);
    EXPECT_EQ(Px(8, 0), 0x0A);
    EXPECT_EQ(Px(639, 479), 0x0A);
    ExpectPlanesMatchPixels("after writes");

    // Drawing goes on from the written picture.
    setfillstyle(SOLID_FILL, 4);
    // A bar of a single pixel: it must change one bit of each plane and leave the rest of the
    // written picture alone.
    bar(0, 0, 0, 0);
    EXPECT_EQ(Px(0, 0), 4);
    EXPECT_EQ(Px(8, 0), 0x0A);
    ExpectPlanesMatchPixels("after drawing");
}

TEST_F(VgaTest, WriteThroughAMaskOfSeveralPlanesReachesEachOfThem) {
    pc::OutPortWord(pc::kSequencerPort, 0x0502);  // planes 0 and 2
    std::memset(pc::TheVga().SegmentForWriting(), 0xFF, pc::kPlaneBytes);
    // Planes 0 and 2 contribute 1 + 4 = 5.
    EXPECT_EQ(Px(10, 10), 5);
    pc::OutPortWord(pc::kSequencerPort, 0x0002);  // no plane at all
    // With an empty mask the segment can still be written, but the bytes must reach no plane.
    std::memset(pc::TheVga().SegmentForWriting(), 0x00, pc::kPlaneBytes);
    EXPECT_EQ(Px(10, 10), 5);
    ExpectPlanesMatchPixels("masked writes");
}

// The swap of the DOS shell: save the planes, lose the picture, write them back.
TEST_F(VgaTest, PlanesSavedAndWrittenBackRestoreThePicture) {
    PaintNoise();
    const std::vector<uint8_t> before = Snapshot();
    std::vector<uint8_t> saved[4];
    for (int p = 0; p < 4; ++p) {
        SelectRead(p);
        const uint8_t* seg = pc::TheVga().SegmentForReading();
        saved[p].assign(seg, seg + pc::kPlaneBytes);
    }
    cleardevice();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    // Covers the whole screen, so nothing of the old picture can survive by chance.
    bar(0, 0, 639, 479);
    for (int p = 0; p < 4; ++p) {
        // One plane at a time, since a wider mask would put the same bytes into several planes.
        SelectWrite(p);
        std::memcpy(pc::TheVga().SegmentForWriting(), saved[p].data(), pc::kPlaneBytes);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(VgaTest, GenerationGrowsWithEveryChange) {
    const uint32_t start = pc::TheVga().generation();
    putpixel(1, 1, 3);
    const uint32_t drawn = pc::TheVga().generation();
    EXPECT_GT(drawn, start);
    (void)pc::TheVga().Pixels();
    // Reading the pixels is not a change and must leave the number as it was.
    EXPECT_EQ(pc::TheVga().generation(), drawn);
    SelectWrite(0);
    // Asking for the segment is enough to raise the number, even though nothing is written through
    // it here.
    pc::TheVga().SegmentForWriting();
    EXPECT_GT(pc::TheVga().generation(), drawn);
}

}  // namespace
}  // namespace graphics_test
