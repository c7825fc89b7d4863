// The draw limit: a box of the screen that every primitive keeps to besides
// its viewport's clip, and inside which it draws what it draws without one.
#include <functional>
#include <vector>

#include "graphics_test_helpers.h"
#include "pc/offscreen_picture.h"

namespace graphics_test {
namespace {

using LimitTest = GraphicsTest;

// Checks the draw limit by comparing pictures. The table test draws each case twice over the same
// noise, once without a limit and once with one, and demands the unlimited picture inside the box
// and untouched noise outside it. The other tests cover how a limit is cut to the screen, how an
// empty one behaves, that initgraph lifts it, and that drawing into an offscreen picture neither
// obeys nor loses it. LimitTo hands over a Box whose corners are inclusive screen coordinates, not
// viewport ones.
void LimitTo(const Box& b) {
    setdrawlimit(b.x1, b.y1, b.x2, b.y2);
}

TEST_F(LimitTest, EveryPrimitiveDrawsInsideTheLimitWhatItDrawsWithoutIt) {
    // Static so that the lambdas below can use it without a capture. The 200 * 120 part matches
    // the 0..199 by 0..119 area that getimage takes.
    static uint8_t image[8 + 200 * 120];
    const struct {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"bar", [] { bar(-20, -20, 700, 500); }},
        {"thin lines",
         [] {
             line(0, 0, 639, 479);
             line(639, 0, 0, 479);
             line(100, 200, 500, 210);
         }},
        {"a thick dashed XOR rectangle",
         [] {
             setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
             setwritemode(XOR_PUT);
             rectangle(120, 100, 400, 300);
         }},
        {"a line from far off the screen",
         [] { farline(320 - 3000000, 240 - 2000000, 320 + 3000000, 240 + 2000000); }},
        {"pixels",
         [] {
             for (int x = 0; x < 640; x += 3) {
                 putpixel(x, 240, YELLOW);
             }
         }},
        {"text in both fonts",
         [] {
             outtextxy(100, 190, "Limited text, bitmap font");
             settextstyle(SMALL_FONT, HORIZ_DIR, 6);
             outtextxy(100, 230, "Limited text, stroked font");
         }},
        {"ellipses and a sector",
         [] {
             ellipse(300, 240, 0, 360, 200, 100);
             fillellipse(260, 220, 60, 40);
             sector(340, 260, 30, 200, 80, 60);
         }},
        {"a polygon",
         [] {
             const int points[] = {50, 300, 320, 20, 600, 300, 320, 460};
             fillpoly(4, points);
         }},
        {"putimage",
         [] {
             // The source rows 0..119 lie above the limit's first row, 160, so both runs pick up
             // the same noise. The copy covers 150..349 by 150..269 and so crosses the limit's
             // top, right and bottom edges.
             getimage(0, 0, 199, 119, image);
             putimage(150, 150, image, COPY_PUT);
         }},
        {"clearviewport",
         [] {
             setviewport(100, 100, 500, 400, 1);
             clearviewport();
         }},
        {"cleardevice", [] { cleardevice(); }},
        {"a viewport that does not clip",
         [] {
             // With clipping off the bar runs from 50 to 450 on both axes, far past its viewport,
             // so here the limit alone has to cut it to the box.
             setviewport(150, 150, 200, 200, 0);
             bar(-100, -100, 300, 300);
         }},
    };
    const Box limit{140, 160, 330, 250};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case may leave a line style, write mode, font or viewport behind; initgraph resets
        // them so that the next one starts from the defaults.
        initgraph(nullptr, nullptr, "");
        PaintNoise();
        const std::vector<uint8_t> before = Snapshot();
        c.draw();
        const std::vector<uint8_t> whole = Snapshot();
        // If a case drew nothing, the comparison below would pass without proving anything.
        ASSERT_NE(whole, before) << "draws nothing without a limit";

        // The second run needs the same start and the same noise as the first, because before and
        // whole come from the first run and are compared with this one.
        initgraph(nullptr, nullptr, "");
        PaintNoise();
        // This has to follow initgraph, which would lift the limit again.
        LimitTo(limit);
        c.draw();
        const std::vector<uint8_t> limited = Snapshot();
        int wrong = 0;
        for (int y = 0; y < pc::kScreenHeight; ++y) {
            for (int x = 0; x < pc::kScreenWidth; ++x) {
                const size_t i = size_t(y * pc::kScreenWidth + x);
                const bool inside =
                    x >= limit.x1 && x <= limit.x2 && y >= limit.y1 && y <= limit.y2;
                // Wrong pixels are added up so that a case fails once rather than once per pixel.
                // For example (140, 160) must match whole, while (139, 160) must match before.
                wrong += limited[i] != (inside ? whole[i] : before[i]);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(LimitTest, ReadsBackWithinTheScreenAndInitgraphLiftsIt) {
    int left, top, right, bottom;
    getdrawlimit(&left, &top, &right, &bottom);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Box{left, top, right, bottom}), (Box{0, 0, 639, 479}));
    // Sides beyond the screen are cut back to it: -5 becomes 0 and 700 becomes 639, while 10 and
    // 300 stay.
    setdrawlimit(-5, 10, 700, 300);
    getdrawlimit(&left, &top, &right, &bottom);
    EXPECT_EQ((Box{left, top, right, bottom}), (Box{0, 10, 639, 300}));

    // An empty limit lets nothing be drawn; the viewport stays as it was.
    setviewport(20, 20, 200, 200, 1);
    // The right side, 99, is one less than the left, 100, which makes the box empty. Were the
    // corners swapped into order as bar does with its own, columns 99 and 100 would show.
    setdrawlimit(100, 100, 99, 200);
    bar(0, 0, 300, 300);
    line(0, 0, 300, 300);
    EXPECT_EQ(CountOf(BLACK), pc::kScreenWidth * pc::kScreenHeight);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ((Box{vp.left, vp.top, vp.right, vp.bottom}), (Box{20, 20, 200, 200}));

    initgraph(nullptr, nullptr, "");
    getdrawlimit(&left, &top, &right, &bottom);
    EXPECT_EQ((Box{left, top, right, bottom}), (Box{0, 0, 639, 479}));
    // Filling the whole screen shows that the limit is gone from the drawing itself and not just
    // from what getdrawlimit reports.
    bar(0, 0, 639, 479);
    EXPECT_EQ(CountOf(WHITE), pc::kScreenWidth * pc::kScreenHeight);
}

TEST_F(LimitTest, AnOffscreenPictureIsDrawnWholeAndTheScreenKeepsItsLimit) {
    LimitTo({100, 100, 199, 149});
    {
        // While picture lives, drawing goes to its 800 x 600 pixels; the end of this block gives
        // drawing back to the screen. The bar must therefore come before the closing brace and the
        // screen checks after it.
        pc::OffscreenPicture picture(800, 600);
        bar(0, 0, 799, 599);
        int white = 0;
        for (int i = 0; i < 800 * 600; ++i) {
            white += picture.pixels()[i] == WHITE;
        }
        EXPECT_EQ(white, 800 * 600);
    }
    // The same limit applies again without being set anew: a full-screen bar leaves columns
    // 100..199 and rows 100..149, 100 * 50 pixels.
    bar(0, 0, 639, 479);
    EXPECT_EQ(BoundsOf(WHITE), (Box{100, 100, 199, 149}));
    EXPECT_EQ(CountOf(WHITE), 100 * 50);
}

}  // namespace
}  // namespace graphics_test
