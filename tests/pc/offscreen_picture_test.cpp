// Drawing into a picture of the library's own, larger than the screen, and
// the drawing log's account of what is drawn.
#include "pc/offscreen_picture.h"

#include <string>
#include <vector>

#include "graphics_test_helpers.h"

namespace graphics_test {
namespace {

class OffscreenTest : public GraphicsTest {};

// What the log was told, in the order it was.
struct Told : pc::DrawingLog {
    void Line(double x1, double y1, double x2, double y2, uint8_t colour) override {
        lines.push_back({x1, y1, x2, y2, double(colour)});
    }
    void Fill(int x1, int y1, int x2, int y2, uint8_t colour) override {
        fills.push_back({x1, y1, x2, y2, colour});
    }
    void Text(int x, int y, int width, int height, const char* text, uint8_t) override {
        texts.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) +
                        "x" + std::to_string(height) + " " + text);
    }
    std::vector<std::vector<double>> lines;
    std::vector<std::vector<int>> fills;
    std::vector<std::string> texts;
};

// A picture of any size takes the drawing, reads back as drawn and leaves
// the screen and its changes alone; afterwards the screen is drawn into
// again, in the viewport it had.
TEST_F(OffscreenTest, APictureOfItsOwnTakesTheDrawingAtAnySize) {
    setviewport(10, 20, 200, 100, 1);
    pc::TheVga().changes().Clear();
    const std::vector<uint8_t> screen = Snapshot();
    {
        pc::OffscreenPicture picture(1500, 900);
        EXPECT_EQ(getmaxx(), 1499);
        EXPECT_EQ(getmaxy(), 899);
        setviewport(1000, 600, 1400, 850, 1);
        setcolor(YELLOW);
        line(0, 0, 399, 250);
        putpixel(5, 0, RED);
        EXPECT_EQ(getpixel(0, 0), YELLOW);
        EXPECT_EQ(getpixel(5, 0), RED);
        EXPECT_EQ(picture.pixels()[size_t(850) * 1500 + 1399], YELLOW);
        EXPECT_EQ(picture.pixels()[size_t(600) * 1500 + 999], BLACK);
        // Beyond the screen's own size is no error here.
        EXPECT_EQ(graphresult(), grOk);
    }
    EXPECT_TRUE(Snapshot() == screen);
    EXPECT_TRUE(pc::TheVga().changes().empty());
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 10);
    EXPECT_EQ(vp.bottom, 100);
    EXPECT_EQ(getmaxx(), pc::kScreenWidth - 1);
}

// The log hears of each line as the run its clip leaves, of boxes and pixels
// as filled, and of text as text, its strokes untold.
TEST_F(OffscreenTest, TheLogIsToldTheVisibleRunsBoxesAndTexts) {
    Told told;
    {
        pc::OffscreenPicture picture(100, 100, &told);
        setviewport(10, 10, 59, 59, 1);
        setcolor(GREEN);
        line(0, 0, 20, 10);        // inside: the whole line
        line(-40, 20, 80, 20);     // cut to the clip's columns 10 to 59
        line(100, 100, 200, 200);  // nowhere in it
        setfillstyle(SOLID_FILL, BLUE);
        bar(-5, 40, 3, 45);
        outtextxy(2, 2, "Ab");
    }
    ASSERT_EQ(told.lines.size(), 2u);
    EXPECT_EQ(told.lines[0], (std::vector<double>{10, 10, 30, 20, GREEN}));
    EXPECT_EQ(told.lines[1], (std::vector<double>{10, 30, 59, 30, GREEN}));
    ASSERT_EQ(told.fills.size(), 1u);
    EXPECT_EQ(told.fills[0], (std::vector<int>{10, 50, 13, 55, BLUE}));
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0].substr(0, 6), "12,12 ");
    EXPECT_EQ(told.texts[0].substr(told.texts[0].size() - 3), " Ab");
}

}  // namespace
}  // namespace graphics_test
