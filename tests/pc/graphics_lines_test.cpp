// Lines, rectangles and bars: clipping, line styles, widths and write modes.
#include <algorithm>
#include <cstdlib>
#include <random>

#include "graphics_test_helpers.h"
#include "truncated_line.h"

namespace graphics_test {
namespace {

// Checks where lines, rectangles and bars put their pixels. Simple cases compare bounds and
// counts, while the harder ones build the expected picture on their own, from the rounding rule,
// from an unclipped drawing or from reference::TruncatedLine, and compare it pixel by pixel. Line
// style, write mode, viewport and colour persist between calls, so the loops set what they depend
// on again or start over with initgraph. Coordinates given to the drawing calls count from the
// viewport's corner, whereas Px, BoundsOf and Dump read screen positions.
class LinesTest : public GraphicsTest {};

TEST_F(LinesTest, BarFillsItsInclusiveRectangleWithoutOutline) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, RED);
    bar(10, 20, 15, 25);
    EXPECT_EQ(BoundsOf(RED), (Box{10, 20, 15, 25}));
    // Both corners belong to the bar, so 10..15 by 20..25 is 6 * 6 pixels.
    EXPECT_EQ(CountOf(RED), 36);
    EXPECT_EQ(CountOf(WHITE), 0);

    setfillstyle(SOLID_FILL, GREEN);
    bar(40, 30, 35, 28);  // corners given the other way round
    EXPECT_EQ(BoundsOf(GREEN), (Box{35, 28, 40, 30}));

    // An empty fill paints the background colour and ignores the GREEN given with it. The bar ends
    // at column 12, so column 13 keeps the red from before.
    setfillstyle(EMPTY_FILL, GREEN);
    bar(10, 20, 12, 25);
    EXPECT_EQ(Px(10, 20), BLACK);
    EXPECT_EQ(Px(13, 20), RED);
}

TEST_F(LinesTest, LineCoversBothEndsAndOnePixelPerStep) {
    const struct {
        int x1, y1, x2, y2;
    } cases[] = {{5, 5, 5, 5},   {10, 10, 60, 10}, {60, 40, 10, 40}, {20, 5, 20, 90},
                 {0, 0, 99, 33}, {99, 0, 0, 33},   {50, 90, 60, 10}, {5, 100, 45, 60}};
    for (const auto& c : cases) {
        cleardevice();
        setcolor(YELLOW);
        line(c.x1, c.y1, c.x2, c.y2);
        // The longer of the two distances sets the number of steps, and the starting pixel adds
        // one: 0,0 to 99,33 gives 100 pixels, and a line from a point to itself gives one.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(CountOf(YELLOW), steps + 1) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(Px(c.x1, c.y1), YELLOW);
        EXPECT_EQ(Px(c.x2, c.y2), YELLOW);
        EXPECT_EQ(BoundsOf(YELLOW), (Box{std::min(c.x1, c.x2), std::min(c.y1, c.y2),
                                         std::max(c.x1, c.x2), std::max(c.y1, c.y2)}));
    }
}

// Every short line, every direction, solid and dotted, copied and
// exclusive-or: step i is the pixel u0 + su i, v0 + sv floor((2 i dv + du) /
// 2 du) along the main direction u, with bit i of the pattern deciding it.
TEST_F(LinesTest, ShortLinesInEveryDirectionFollowTheOneRoundingRule) {
    // A reach of 17 gives lines of up to 18 pixels, just enough for the 16-bit pattern to wrap
    // round. The region is 35 x 35 pixels, centred on the lines' common start.
    constexpr int kReach = 17, x0 = 100, y0 = 80;
    const auto region = [] {
        std::vector<uint8_t> r;
        for (int y = y0 - kReach; y <= y0 + kReach; ++y) {
            for (int x = x0 - kReach; x <= x0 + kReach; ++x) {
                r.push_back(uint8_t(Px(x, y)));
            }
        }
        return r;
    };
    // Must follow the row-by-row order in which region pushes its pixels. The centre (100, 80),
    // for instance, is entry 17 * 35 + 17 = 612.
    const auto at = [](int x, int y) {
        return size_t(y - y0 + kReach) * (2 * kReach + 1) + size_t(x - x0 + kReach);
    };
    // Noise rather than black makes exclusive-or results differ from copied ones and shows stray
    // pixels.
    PaintNoise();
    // The size depends only on width and height, so the corner 0, 0 serves for an area that lies
    // elsewhere on the screen.
    std::vector<uint8_t> saved(imagesize(0, 0, 2 * kReach, 2 * kReach));
    getimage(x0 - kReach, y0 - kReach, x0 + kReach, y0 + kReach, saved.data());
    const std::vector<uint8_t> noise = region();
    setcolor(13);
    for (int dx = -kReach; dx <= kReach; ++dx) {
        for (int dy = -kReach; dy <= kReach; ++dy) {
            for (int style : {SOLID_LINE, DOTTED_LINE}) {
                for (int mode : {COPY_PUT, XOR_PUT}) {
                    std::vector<uint8_t> want = noise;
                    // On a tie, as in a perfect diagonal, x is the main direction; both directions
                    // then take one step per pixel anyway.
                    const bool xMajor = std::abs(dx) >= std::abs(dy);
                    const int du = std::abs(xMajor ? dx : dy), dv = std::abs(xMajor ? dy : dx);
                    const int su = (xMajor ? dx : dy) < 0 ? -1 : 1;
                    const int sv = (xMajor ? dy : dx) < 0 ? -1 : 1;
                    const uint16_t pattern = style == SOLID_LINE ? 0xFFFF : 0xCCCC;
                    for (int i = 0; i <= du; ++i) {
                        // The pattern is read from its highest bit down and starts again after 16
                        // steps, so step 16 uses bit 15 just as step 0 does.
                        if (!((pattern >> (15 - (i & 15))) & 1)) {
                            continue;
                        }
                        // Adding du before dividing rounds to the nearest pixel, with halves going
                        // away from the start. With du = 4 and dv = 1, step 1 gives 6 / 8 = 0 and
                        // step 2 gives 8 / 8 = 1. A line of a single point has du = 0 and must not
                        // reach the division.
                        const int q = du == 0 ? 0 : (2 * i * dv + du) / (2 * du);
                        uint8_t& p = want[xMajor ? at(x0 + su * i, y0 + sv * q)
                                                 : at(x0 + sv * q, y0 + su * i)];
                        p = mode == XOR_PUT ? p ^ 13 : 13;
                    }
                    setlinestyle(style, 0, NORM_WIDTH);
                    setwritemode(mode);
                    line(x0, y0, x0 + dx, y0 + dy);
                    ASSERT_EQ(region(), want)
                        << dx << ", " << dy << " style " << style << " mode " << mode;
                    // want starts from the clean noise each time, so the screen has to be put back
                    // before the next line is drawn.
                    putimage(x0 - kReach, y0 - kReach, saved.data(), COPY_PUT);
                }
            }
        }
    }
}

// A clipped line shows exactly the pixels the whole line has inside the
// viewport, whatever the clipping cut off, and nothing outside it.
TEST_F(LinesTest, ClippedLinesKeepTheirPixelsAtEveryViewportEdge) {
    const Box vp{200, 150, 359, 289};
    // The fixed seed repeats the same lines on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-250, 450), y(-200, 330), far(-100000, 100000);
    for (int n = 0; n < 200; ++n) {
        // Every fourth line, 50 of the 200, starts up to 100000 pixels away, so that nearly all of
        // it is cut off and an error in the clipped start would show.
        const bool farEnds = n % 4 == 0;
        const int x1 = farEnds ? far(random) : x(random), y1 = farEnds ? far(random) : y(random);
        const int x2 = x(random), y2 = y(random);

        cleardevice();
        // The clip flag is the only difference between the two drawings. The viewport's corner
        // stays the same, so the same arguments name the same screen pixels.
        setviewport(vp.x1, vp.y1, vp.x2, vp.y2, 0);
        setcolor(LIGHTRED);
        line(x1, y1, x2, y2);
        const std::vector<uint8_t> whole = Snapshot();

        cleardevice();
        setviewport(vp.x1, vp.y1, vp.x2, vp.y2, 1);
        line(x1, y1, x2, y2);
        for (int py = 0; py < pc::kScreenHeight; ++py) {
            for (int px = 0; px < pc::kScreenWidth; ++px) {
                const bool inside = px >= vp.x1 && px <= vp.x2 && py >= vp.y1 && py <= vp.y2;
                const int expected = inside ? whole[size_t(py * pc::kScreenWidth + px)] : 0;
                ASSERT_EQ(Px(px, py), expected) << "line " << x1 << "," << y1 << " " << x2 << ","
                                                << y2 << " at " << px << "," << py;
            }
        }
    }
}

// farline takes ends far beyond what an int holds and still lights, inside
// the viewport, exactly the pixels the whole line has there; with ends that
// fit it is line. Thick lines are three such lines side by side.
TEST_F(LinesTest, FarLinesKeepEveryPixelOfTheWholeLine) {
    const Box vp{200, 150, 359, 289};
    // 2 to the 44th is far beyond 32 bits, and the product of two such distances does not fit in
    // 64 bits either.
    constexpr int64_t kFar = int64_t(1) << 44;
    const struct {
        int64_t x1, y1, x2, y2;
    } lines[] = {
        {-kFar, 70, kFar, 71},                   // nearly level, both ends far
        {80, -kFar / 3, 81, kFar},               // nearly upright
        {10, 20, kFar, kFar / 2 + 12345},        // one end far, shallow
        {kFar + 7, -kFar + 3, -kFar + 1, kFar},  // a diagonal through the middle
        {159, 0, 159 - kFar, 3 * kFar},          // from the last column
        {-3000000000, 139, 3000000000, 139},     // just past 32 bits, along the last row
        {-kFar, -kFar, -kFar + 5, kFar},         // never inside
        {5, 7, 150, 120},                        // ends that fit
    };
    for (const auto& l : lines) {
        for (int thickness : {NORM_WIDTH, THICK_WIDTH}) {
            cleardevice();
            setviewport(vp.x1, vp.y1, vp.x2, vp.y2, 1);
            setlinestyle(SOLID_LINE, 1, thickness);
            setcolor(LIGHTRED);
            farline(l.x1, l.y1, l.x2, l.y2);
            std::vector<uint8_t> expected(size_t(pc::kScreenWidth) * pc::kScreenHeight, 0);
            // A thick line's copies lie side by side across its main direction: above and below
            // one that runs mostly level, left and right of one that runs mostly upright.
            const bool acrossY = std::llabs(l.x2 - l.x1) >= std::llabs(l.y2 - l.y1);
            // The comparison at the end of the condition yields 1 or 0, so d takes -1, 0 and 1 for
            // a thick line and just 0 for a normal one.
            for (int64_t d = thickness == THICK_WIDTH ? -1 : 0; d <= (thickness == THICK_WIDTH);
                 ++d) {
                // The reference works in screen coordinates, so the viewport's corner is added
                // here along with the sideways shift.
                const int64_t ox = vp.x1 + (acrossY ? 0 : d), oy = vp.y1 + (acrossY ? d : 0);
                reference::TruncatedLine(l.x1 + ox, l.y1 + oy, l.x2 + ox, l.y2 + oy,
                                         {vp.x1, vp.y1, vp.x2, vp.y2}, [&](int64_t x, int64_t y) {
                                             expected[size_t(y * pc::kScreenWidth + x)] = LIGHTRED;
                                         });
            }
            const bool shows = std::count(expected.begin(), expected.end(), LIGHTRED) > 0;
            // The line whose start is -kFar on both axes is the one that misses the viewport; the
            // others must light something, or comparing two black screens would prove nothing.
            EXPECT_EQ(shows, l.x1 != -kFar || l.y1 != -kFar);
            ASSERT_EQ(Snapshot(), expected)
                << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2 << " width " << thickness;
        }
    }
}

TEST_F(LinesTest, EveryPrimitiveIsClippedToTheViewport) {
    const Box vp{100, 100, 199, 149};
    const struct {
        const char* name;
        void (*draw)();
    } primitives[] = {
        {"line", [] { line(-30, -20, 130, 80); }},
        {"thick line",
         [] {
             // Its row 25 lies well inside the viewport, so the thick line is cut at the left and
             // right sides only.
             setlinestyle(SOLID_LINE, 1, THICK_WIDTH);
             line(-30, 25, 130, 25);
         }},
        {"rectangle", [] { rectangle(-5, -5, 99, 49); }},
        {"bar", [] { bar(-10, -10, 110, 60); }},
        {"ellipse", [] { ellipse(50, 25, 0, 360, 55, 30); }},
        {"fillellipse", [] { fillellipse(50, 25, 55, 30); }},
        {"sector", [] { sector(0, 0, 0, 360, 60, 60); }},
        {"fillpoly",
         [] {
             const int pts[] = {-20, -20, 150, 10, 30, 90};
             fillpoly(3, pts);
         }},
        {"text",
         [] {
             settextstyle(SMALL_FONT, HORIZ_DIR, 6);
             outtextxy(-20, -4, "Clipped text, clipped text");
             outtextxy(-20, 44, "Clipped text, clipped text");
         }},
        {"default font", [] { outtextxy(-4, -4, "Clipped text, clipped text"); }},
        {"putpixel",
         [] {
             // The first four points lie one pixel beyond the left, right, top and bottom edges of
             // the 100 x 50 viewport. The last is inside, so that the count below is not zero.
             putpixel(-1, 0, WHITE);
             putpixel(100, 0, WHITE);
             putpixel(0, -1, WHITE);
             putpixel(0, 50, WHITE);
             putpixel(0, 0, WHITE);
         }},
    };
    for (const auto& p : primitives) {
        int driver = DETECT, mode = 0;
        // Starting over clears the screen and drops the line style or font that the previous
        // primitive set.
        initgraph(&driver, &mode, "");
        setviewport(vp.x1, vp.y1, vp.x2, vp.y2, 1);
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, WHITE);
        p.draw();
        const Box drawn = BoundsOf(WHITE);
        EXPECT_GE(drawn.x1, vp.x1) << p.name;
        EXPECT_GE(drawn.y1, vp.y1) << p.name;
        EXPECT_LE(drawn.x2, vp.x2) << p.name;
        EXPECT_LE(drawn.y2, vp.y2) << p.name;
        // Without this a primitive that drew nothing at all could go unnoticed.
        EXPECT_GT(CountOf(WHITE), 0) << p.name;
    }
}

TEST_F(LinesTest, ClipOffClipsToTheScreenOnly) {
    setviewport(100, 100, 199, 149, 0);
    setcolor(WHITE);
    // The viewport still shifts the line, to -100 + 100 = 0 and 600 + 100 = 700, but only the
    // screen cuts it, at column 639.
    line(-100, 0, 600, 0);
    EXPECT_EQ(BoundsOf(WHITE), (Box{0, 100, 639, 100}));
}

TEST_F(LinesTest, PatternsRepeatEverySixteenPixelsAlongTheLine) {
    const struct {
        int style;
        unsigned pattern;
        const char* expected;  // the first 32 pixels
    } cases[] = {
        {SOLID_LINE, 1, "11111111111111111111111111111111"},
        {DOTTED_LINE, 1, "11001100110011001100110011001100"},
        {DASHED_LINE, 1, "11111000111110001111100011111000"},
        {USERBIT_LINE, 0x8001, "10000000000000011000000000000001"},
    };
    for (const auto& c : cases) {
        for (bool vertical : {false, true}) {
            cleardevice();
            // The pattern argument counts for USERBIT_LINE alone; the 1 passed with the other
            // styles has no effect.
            setlinestyle(c.style, c.pattern, NORM_WIDTH);
            setcolor(1);
            // Both lines start at 10, which is not a multiple of 16, so the expected strings hold
            // only if the pattern counts from the line's start and not from the screen's edge.
            if (vertical) {
                line(5, 10, 5, 41);
            } else {
                line(10, 5, 41, 5);
            }
            std::string got;
            for (int i = 0; i < 32; ++i) {
                // The pixel's colour picks the character, which works because colour 1 is drawn on
                // black and so only 0 and 1 occur.
                got += vertical ? "01"[Px(5, 10 + i)] : "01"[Px(10 + i, 5)];
            }
            EXPECT_EQ(got, c.expected) << "style " << c.style << (vertical ? " vertical" : "");
        }
    }
}

TEST_F(LinesTest, ThickLinesAreThreePixelsAcrossTheirDirection) {
    setlinestyle(SOLID_LINE, 1, THICK_WIDTH);
    setcolor(1);
    line(10, 10, 30, 10);
    EXPECT_EQ(BoundsOf(1), (Box{10, 9, 30, 11}));
    EXPECT_EQ(CountOf(1), 3 * 21);

    cleardevice();
    line(50, 10, 50, 40);
    EXPECT_EQ(BoundsOf(1), (Box{49, 10, 51, 40}));

    cleardevice();
    line(10, 10, 40, 20);
    // Thickness is measured along the column, not at right angles to the line: 30 steps make 31
    // columns of three pixels each.
    EXPECT_EQ(CountOf(1), 3 * 31);
    for (int x = 10; x <= 40; ++x) {
        int run = 0;
        for (int y = 0; y < 40; ++y) {
            run += Px(x, y) == 1;
        }
        EXPECT_EQ(run, 3) << "column " << x;
    }
}

TEST_F(LinesTest, RectangleOutlinesHaveSquareCorners) {
    setcolor(2);
    rectangle(10, 10, 20, 15);
    EXPECT_EQ(BoundsOf(2), (Box{10, 10, 20, 15}));
    // The top and bottom rows have 11 pixels each; the sides add only rows 11 to 14, since the
    // corners are already counted.
    EXPECT_EQ(CountOf(2), 2 * 11 + 2 * 4);

    cleardevice();
    setlinestyle(SOLID_LINE, 1, THICK_WIDTH);
    rectangle(10, 10, 20, 20);
    EXPECT_EQ(BoundsOf(2), (Box{9, 9, 21, 21}));
    // The outer square 9..21 is 13 wide and the hole 12..18 is 7 wide. The count also requires the
    // four corner blocks to be filled.
    EXPECT_EQ(CountOf(2), 13 * 13 - 7 * 7);
    EXPECT_EQ(Px(9, 9), 2);
    EXPECT_EQ(Px(12, 12), BLACK);
}

TEST_F(LinesTest, ExclusiveOrTwiceLeavesTheScreenAsItWas) {
    const struct {
        const char* name;
        int style, width;
        // In the flat thick rectangle the borders round rows 60 and 61 cover rows 59..61 and
        // 60..62, so the rows they share must still be toggled just once.
        void (*draw)();
    } cases[] = {
        {"line", SOLID_LINE, NORM_WIDTH, [] { line(3, 7, 400, 301); }},
        {"thick dashed line", DASHED_LINE, THICK_WIDTH, [] { line(600, 10, 20, 470); }},
        {"lineto", DOTTED_LINE, NORM_WIDTH,
         [] {
             // The three sides have 290, 190 and 290 steps. With the pattern counted from each
             // side's start they end on steps 2, 14 and 2 of the dotted pattern, all gaps, so a
             // shared corner is toggled only by the side that starts there.
             moveto(10, 10);
             lineto(300, 10);
             lineto(300, 200);
             lineto(10, 10);
         }},
        {"rectangle", SOLID_LINE, NORM_WIDTH, [] { rectangle(50, 60, 500, 400); }},
        {"thick dashed rectangle", DASHED_LINE, THICK_WIDTH, [] { rectangle(50, 60, 500, 400); }},
        {"flat thick rectangle", SOLID_LINE, THICK_WIDTH, [] { rectangle(50, 60, 500, 61); }},
    };
    for (const auto& c : cases) {
        PaintNoise();
        const std::vector<uint8_t> before = Snapshot();
        setwritemode(XOR_PUT);
        setcolor(GREEN);
        setlinestyle(c.style, 1, c.width);
        c.draw();
        // Guards the next check, which a drawing without effect would pass as well.
        EXPECT_NE(Snapshot(), before) << c.name;
        c.draw();
        EXPECT_EQ(Snapshot(), before) << c.name;

        // Drawn once on black, exclusive-or must reach the same pixels as
        // copying: no pixel of the outline is toggled twice.
        cleardevice();
        c.draw();
        const std::vector<uint8_t> once = Snapshot();
        cleardevice();
        setwritemode(COPY_PUT);
        c.draw();
        EXPECT_EQ(Snapshot(), once) << c.name;
    }
}

TEST_F(LinesTest, LinetoAndMovetoKeepTheCurrentPosition) {
    setviewport(100, 100, 300, 300, 1);
    moveto(10, 20);
    lineto(30, 20);
    // The current position is kept relative to the viewport, so it reads 30, 20 although the pixel
    // lies at 130, 120 on the screen.
    EXPECT_EQ(getx(), 30);
    EXPECT_EQ(gety(), 20);
    EXPECT_EQ(Px(110, 120), WHITE);
    EXPECT_EQ(Px(130, 120), WHITE);
    line(0, 0, 5, 5);
    EXPECT_EQ(getx(), 30);  // line leaves it alone
}

// A small drawing in a viewport, pixel by pixel.
TEST_F(LinesTest, SmallDrawingDump) {
    setviewport(10, 10, 630, 470, 1);
    setcolor(1);
    rectangle(0, 0, 7, 4);
    setcolor(2);
    // Three steps across and one down: the offsets (2i + 3) / 6 for i = 0..3 are 0, 0, 1, 1, which
    // gives the two pairs of 2 in the dump.
    line(1, 1, 4, 2);
    setfillstyle(SOLID_FILL, 14);
    bar(5, 3, 6, 3);
    putpixel(6, 1, 12);
    // One hexadecimal digit per pixel. The area is one column and one row larger than the
    // rectangle, to show that nothing spills over.
    EXPECT_EQ(Dump(10, 10, 18, 15),
              "111111110\n"
              "122000C10\n"
              "100220010\n"
              "10000EE10\n"
              "111111110\n"
              "000000000\n");
}

}  // namespace
}  // namespace graphics_test
