#include "gfx/draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "gfx/screen_regions.h"
#include "pc/graphics.h"
#include "pc/vga.h"

namespace {

// The whole screen as viewport, painted in a colour none of the routines
// uses, so that every pixel they touch stands out.
class DrawTest : public FreshToolkit {
  protected:
    static constexpr int kBackground = YELLOW;

    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        setfillstyle(SOLID_FILL, kBackground);
        bar(0, 0, getmaxx(), getmaxy());
        setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
        setcolor(RED);
    }

    struct Fact {
        int x, y, colour;
    };
    static void ExpectPixels(std::initializer_list<Fact> facts) {
        for (const Fact& f : facts) {
            EXPECT_EQ(getpixel(f.x, f.y), f.colour) << "at (" << f.x << ", " << f.y << ")";
        }
    }
};

TEST_F(DrawTest, FillAndFrameCoverTheInclusiveRectangle) {
    FillRect(Rect{10, 10, 20, 15}, BLUE);
    ExpectPixels({{10, 10, BLUE}, {20, 15, BLUE}, {21, 15, kBackground}, {20, 16, kBackground}});
    setcolor(GREEN);
    DrawFrame(Rect{30, 10, 40, 15});
    ExpectPixels({{30, 10, GREEN}, {40, 15, GREEN}, {35, 12, kBackground}, {41, 12, kBackground}});
}

TEST_F(DrawTest, RaisedBoxHasWhiteTopLeftAndThickDarkBottomRight) {
    RaisedBox(Rect{10, 10, 40, 30});
    ExpectPixels({
        {10, 20, BLACK},       {40, 20, BLACK},      {25, 10, BLACK},
        {25, 30, BLACK},                                                   // outline
        {11, 20, WHITE},       {25, 11, WHITE},      {11, 27 - 1, WHITE},  // e.x1, e.y1
        {37, 20, DARKGRAY},    {38, 20, DARKGRAY},   {39, 20, DARKGRAY},   // right, 3 wide
        {25, 27, DARKGRAY},    {25, 28, DARKGRAY},   {25, 29, DARKGRAY},   // bottom
        {36, 20, LIGHTGRAY},   {25, 26, LIGHTGRAY},  {20, 20, LIGHTGRAY},
        {12, 12, LIGHTGRAY},   {9, 20, kBackground}, {41, 20, kBackground},
        {25, 31, kBackground},
    });
    EXPECT_EQ(getcolor(), DARKGRAY);
}

TEST_F(DrawTest, SunkenFrameIsDarkAboveLeftAndWhiteBelowRight) {
    SunkenFrame(Rect{50, 10, 80, 30});
    ExpectPixels({
        {50, 20, DARKGRAY},
        {65, 10, DARKGRAY},
        {50, 10, DARKGRAY},
        {80, 20, WHITE},
        {65, 30, WHITE},
        {80, 10, WHITE},
        {50, 30, WHITE},
        {65, 20, kBackground},
        {49, 20, kBackground},
        {81, 20, kBackground},
    });
    EXPECT_EQ(getcolor(), WHITE);
}

TEST_F(DrawTest, WindowFrameBandsAndCornerMarks) {
    WindowFrame(Rect{100, 100, 300, 250});
    // Left side from outside in: black line, two grey band pixels, black line.
    ExpectPixels({{99, 175, kBackground},
                  {100, 175, BLACK},
                  {101, 175, LIGHTGRAY},
                  {102, 175, LIGHTGRAY},
                  {103, 175, BLACK},
                  {104, 175, kBackground}});
    ExpectPixels({{200, 100, BLACK},
                  {200, 101, LIGHTGRAY},
                  {200, 102, LIGHTGRAY},
                  {200, 103, BLACK},
                  {300, 175, BLACK},
                  {298, 175, LIGHTGRAY},
                  {297, 175, BLACK},
                  {200, 250, BLACK},
                  {200, 247, BLACK}});
    // The eight marks cross the band; the rest of the band stays grey.
    ExpectPixels({
        {101, 123, BLACK}, {102, 123, BLACK}, {101, 124, LIGHTGRAY},  // top-left, left side
        {123, 101, BLACK}, {123, 102, BLACK}, {124, 101, LIGHTGRAY},  // top-left, top side
        {298, 123, BLACK}, {299, 123, BLACK},                         // top-right, right side
        {277, 101, BLACK}, {277, 102, BLACK},                         // top-right, top side
        {298, 227, BLACK}, {299, 227, BLACK}, {298, 226, LIGHTGRAY},  // bottom-right, right
        {277, 248, BLACK}, {277, 249, BLACK},                         // bottom-right, bottom
        {101, 227, BLACK}, {102, 227, BLACK},                         // bottom-left, left
        {123, 248, BLACK}, {123, 249, BLACK}, {124, 249, LIGHTGRAY},  // bottom-left, bottom
    });
    // The line under the title bar.
    ExpectPixels({{200, 123, BLACK}, {200, 122, kBackground}, {200, 124, kBackground}});
    EXPECT_EQ(getcolor(), BLACK);
}

TEST_F(DrawTest, WindowDecorPlacesTheBoxesAndTheTitleBar) {
    DrawWindowDecor(Rect{100, 100, 300, 250}, "", BLUE, WHITE);
    // Inner rectangle (103, 103, 297, 247): system box (103, 103)-(122, 122).
    ExpectPixels({{110, 103, BLACK}, {103, 110, BLACK}, {122, 110, BLACK}, {105, 120, LIGHTGRAY}});
    // Title bar (123, 103)-(259, 122) in the fill colour.
    ExpectPixels({{124, 110, BLUE}, {190, 110, BLUE}, {259, 120, BLUE}, {190, 122, BLUE}});
    // Maximize box (261, 103)-(279, 122) and restore box (280, 103)-(298, 122); the dark
    // grey glyph frames lie on their left outlines.
    ExpectPixels({{279, 112, BLACK},
                  {298, 112, BLACK},
                  {278, 103, BLACK},
                  {262, 112, WHITE},
                  {281, 112, WHITE},
                  {261, 112, DARKGRAY},
                  {280, 112, DARKGRAY},
                  {276, 112, DARKGRAY},
                  {295, 112, DARKGRAY}});
    // Restore glyph: rectangle (280, 103)-(295, 122), s = 2 around (287, 112), pointing down.
    ExpectPixels({{287, 114, DARKGRAY}, {287, 111, BLACK}, {287, 115, LIGHTGRAY}});
    // Maximize glyph around (268, 112), pointing up.
    ExpectPixels({{268, 110, DARKGRAY}, {268, 113, BLACK}, {268, 109, LIGHTGRAY}});
    // The glyph frames end three columns short of the boxes' right outlines.
    ExpectPixels({{294, 112, LIGHTGRAY}, {275, 112, LIGHTGRAY}});
    // Both boxes, and their glyph frames, end on the title bar's last row,
    // above the line under it.
    ExpectPixels({{289, 122, DARKGRAY},
                  {289, 121, DARKGRAY},
                  {270, 122, DARKGRAY},
                  {270, 121, DARKGRAY},
                  {289, 123, BLACK},
                  {289, 124, kBackground}});
}

// The system box (103, 103)-(122, 122): its outline on the first and last
// row and column, the grey face just inside them, the title bar and the
// line under it just outside, and its mark in the face.
TEST_F(DrawTest, SystemBoxEdgesAndItsMark) {
    DrawWindowDecor(Rect{100, 100, 300, 250}, "", BLUE, WHITE);
    ExpectPixels({
        {103, 112, BLACK},
        {122, 112, BLACK},
        {112, 103, BLACK},
        {112, 122, BLACK},
        {104, 112, LIGHTGRAY},
        {121, 112, LIGHTGRAY},
        {112, 104, LIGHTGRAY},
        {112, 121, LIGHTGRAY},
        {104, 121, LIGHTGRAY},
        {121, 121, LIGHTGRAY},
        {123, 112, BLUE},
        {112, 123, BLACK},
        {112, 124, kBackground},
    });
    // The mark is a dark grey "-" written five columns into the box.
    const auto face = [] {
        std::vector<int> p;
        for (int y = 104; y <= 121; ++y) {
            for (int x = 104; x <= 121; ++x) {
                p.push_back(getpixel(x, y));
            }
        }
        return p;
    };
    const std::vector<int> drawn = face();
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(104, 104, 121, 121);
    setcolor(DARKGRAY);
    moveto(109, 104);
    outtext("-");
    EXPECT_EQ(drawn, face());
}

// The title is centred on its bar (inner.x1 + 20 to inner.x2 - 38) at even
// and odd widths alike; the column the fill adds beside the maximize box
// does not move it.
TEST_F(DrawTest, TheTitleIsCentredOnItsBarAtEveryWidth) {
    const char* title = "NONAME00.dat";
    for (int width : {200, 201, 202, 203}) {
        SCOPED_TRACE(width);
        const Rect r{100, 100, static_cast<int16_t>(100 + width), 250};
        const int16_t x1 = 123, x2 = static_cast<int16_t>(r.x2 - 3 - 38);
        DrawWindowDecor(r, "", BLUE, WHITE);
        setcolor(WHITE);
        outtextxy(x1 + (x2 - x1) / 2 - textwidth(title) / 2, 103, title);
        const uint8_t* pixels = pc::TheVga().Pixels();
        const std::vector<uint8_t> expected(pixels, pixels + 640 * 480);
        DrawWindowDecor(r, title, BLUE, WHITE);
        EXPECT_TRUE(std::vector<uint8_t>(pixels, pixels + 640 * 480) == expected);
    }
}

TEST_F(DrawTest, ATitleWiderThanItsBarStaysInsideTheBar) {
    // A 100-pixel window: its title bar is (123, 103)-(160, 122).
    const Rect r{100, 100, 200, 200};
    const Rect bar{123, 103, 160, 122};
    DrawWindowDecor(r, "", BLUE, WHITE);
    const uint8_t* pixels = pc::TheVga().Pixels();
    const std::vector<uint8_t> bare(pixels, pixels + 640 * 480);
    DrawWindowDecor(r, "NONAME00.dat", BLUE, WHITE);
    int outside = 0, inked = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const size_t at = size_t(y) * 640 + size_t(x);
            const bool changed = pixels[at] != bare[at];
            if (bar.Contains(int16_t(x), int16_t(y))) {
                inked += changed;
            } else {
                outside += changed;
            }
        }
    }
    EXPECT_EQ(outside, 0) << "the title covers the frame or the boxes";
    EXPECT_GT(inked, 0) << "the part of the title that fits is drawn";
}

TEST_F(DrawTest, ArrowGlyphTrianglesForEachDirection) {
    // Rectangle (200, 300)-(215, 319): s = 2, centre (207, 309).
    struct Case {
        int direction;
        Fact apex, inside, beyondApex, behindBase;
    } cases[] = {
        {ArrowUp,
         {207, 307, RED},
         {207, 309, GREEN},
         {207, 306, kBackground},
         {207, 312, kBackground}},
        {ArrowDown,
         {207, 311, RED},
         {207, 309, GREEN},
         {207, 312, kBackground},
         {207, 306, kBackground}},
        {ArrowRight,
         {209, 309, RED},
         {207, 309, GREEN},
         {210, 309, kBackground},
         {204, 309, kBackground}},
        {ArrowLeft,
         {205, 309, RED},
         {207, 309, GREEN},
         {204, 309, kBackground},
         {210, 309, kBackground}},
        {4, {205, 309, RED}, {207, 309, GREEN}, {204, 309, kBackground}, {210, 309, kBackground}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        setfillstyle(SOLID_FILL, kBackground);
        bar(190, 290, 230, 330);
        setcolor(RED);
        ArrowGlyph(200, 300, 215, 319, c.direction, GREEN);
        ExpectPixels({c.apex, c.inside, c.beyondApex, c.behindBase});
        ExpectPixels({{200, 310, RED}, {215, 310, RED}, {207, 300, RED}, {207, 319, RED}});
    }
    // The two base corners of each triangle, two s from its axis, and the
    // pixels one further out along the base.
    const struct {
        int direction;
        Fact corners[4];
    } bases[] = {
        {ArrowUp,
         {{203, 311, RED}, {211, 311, RED}, {202, 311, kBackground}, {212, 311, kBackground}}},
        {ArrowDown,
         {{203, 307, RED}, {211, 307, RED}, {202, 307, kBackground}, {212, 307, kBackground}}},
        {ArrowRight,
         {{205, 305, RED}, {205, 313, RED}, {205, 304, kBackground}, {205, 314, kBackground}}},
        {ArrowLeft,
         {{209, 305, RED}, {209, 313, RED}, {209, 304, kBackground}, {209, 314, kBackground}}},
    };
    for (const auto& b : bases) {
        SCOPED_TRACE(b.direction);
        setfillstyle(SOLID_FILL, kBackground);
        bar(190, 290, 230, 330);
        setcolor(RED);
        ArrowGlyph(200, 300, 215, 319, b.direction, GREEN);
        ExpectPixels({b.corners[0], b.corners[1], b.corners[2], b.corners[3]});
    }
}

TEST_F(DrawTest, ANarrowArrowGlyphIsOnlyItsRectangle) {
    // Five pixels wide: s = 0, the triangle shrinks to the centre (202, 309).
    setcolor(RED);
    ArrowGlyph(200, 300, 204, 319, ArrowDown, GREEN);
    for (int y = 300; y <= 319; ++y) {
        EXPECT_EQ(getpixel(200, y), RED);
        EXPECT_EQ(getpixel(204, y), RED);
        for (int x = 201; x <= 203; ++x) {
            if (y == 300 || y == 319 || (x == 202 && y == 309)) {
                continue;
            }
            EXPECT_EQ(getpixel(x, y), kBackground) << x << "," << y;
        }
    }
    EXPECT_NE(getpixel(202, 309), GREEN);
}

TEST_F(DrawTest, HotkeyUnderlineLiesUnderExactlyTheHotkeyCharacter) {
    const int h = textheight("U");
    struct Case {
        const char* label;
        uint8_t index;
        const char* before;
        const char* through;
    } cases[] = {{"Graph", 0, "", "G"}, {"Minimize", 2, "Mi", "Min"}};
    int y = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setcolor(BLUE);
        DrawHotkeyUnderline(c.label, c.index, 300, static_cast<int16_t>(y));
        const int from = 300 + textwidth(c.before);
        const int to = 300 + textwidth(c.through);
        ExpectPixels({{from, y + h + 2, BLUE},
                      {to, y + h + 2, BLUE},
                      {from - 1, y + h + 2, kBackground},
                      {to + 1, y + h + 2, kBackground},
                      {from, y + h + 1, kBackground},
                      {from, y + h + 3, kBackground}});
        y += 40;
    }
    setcolor(BLUE);
    DrawHotkeyUnderline("Close", kNoHotkey, 300, 200);
    for (int x = 290; x < 400; ++x) {
        for (int dy = 0; dy < h + 5; ++dy) {
            ASSERT_EQ(getpixel(x, 200 + dy), kBackground);
        }
    }
}

TEST_F(DrawTest, EllipseInUsesTheHalvedCentreAndRadii) {
    setcolor(RED);
    DrawEllipseIn(Rect{0, 0, 9, 9});  // centre (4, 4), radii (4, 4)
    ExpectPixels({{8, 4, RED},
                  {0, 4, RED},
                  {4, 0, RED},
                  {4, 8, RED},
                  {9, 4, kBackground},
                  {4, 9, kBackground},
                  {4, 4, kBackground}});
    FillEllipseIn(Rect{20, 0, 29, 9}, GREEN);
    ExpectPixels({{24, 4, GREEN}, {21, 4, GREEN}, {30, 4, kBackground}});
}

TEST_F(DrawTest, RoundRectsHaveCutCornersOfRadiusOne) {
    setcolor(RED);
    DrawRoundRect(Rect{10, 100, 30, 120}, 2, 2);
    ExpectPixels(
        {{20, 100, RED}, {20, 120, RED}, {10, 110, RED}, {30, 110, RED}, {20, 110, kBackground}});
    FillRoundRect(Rect{40, 100, 60, 120}, 2, 2, GREEN);
    ExpectPixels({{50, 110, GREEN},
                  {40, 110, GREEN},
                  {50, 100, GREEN},
                  {60, 120 - 1, GREEN},
                  {39, 110, kBackground}});
    EXPECT_EQ(getcolor(), GREEN);
}

TEST_F(DrawTest, ImageSizeForLeavesTwoSparePixels) {
    EXPECT_EQ(ImageSizeFor(Rect{0, 0, 9, 9}), imagesize(0, 0, 11, 11));
    // An odd width: the second spare column takes a byte of its own.
    EXPECT_EQ(ImageSizeFor(Rect{0, 0, 8, 9}), imagesize(0, 0, 10, 11));
    EXPECT_EQ(ImageSizeFor(Rect{0, 0, 639, 479}), kImageTooBig);
    // 640 by 204 pixels with the spares fit in 64 KB; one row more does not.
    EXPECT_NE(ImageSizeFor(Rect{0, 0, 637, 201}), kImageTooBig);
    EXPECT_EQ(ImageSizeFor(Rect{0, 0, 637, 202}), kImageTooBig);
}

}  // namespace
