// Entering and leaving graphics mode, the display hooks, and the state that
// initgraph sets up.
#include <cstring>

#include "graphics_test_helpers.h"
#include "pc/display.h"

namespace graphics_test {
namespace {

// Checks how graphics mode is entered and left and what state it starts with. DisplayTest installs
// hooks that count calls in the globals below and can refuse to open, which shows when initgraph
// and closegraph reach the display. The GraphicsStateTest cases run without hooks and compare what
// the setters took, changed or refused with what the getters return. graphresult clears the error
// as it reports it, so its value has to be kept if it is needed twice.
int opens = 0, closes = 0;
bool refuse = false;

// Counts refused attempts as well, so opens tells how often the display was asked and not how
// often it opened. The reason is a string literal and stays valid after the call returns.
bool CountingOpen(const char** whyNot) {
    ++opens;
    if (refuse) {
        *whyNot = "no display: DISPLAY is not set";
        return false;
    }
    return true;
}

void CountingClose() {
    ++closes;
}

class DisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        opens = closes = 0;
        refuse = false;
        pc::SetDisplayHooks({CountingOpen, CountingClose});
    }
    void TearDown() override {
        // Must come before the hooks are removed, so that a display still open is closed through
        // the hook that belongs to it.
        closegraph();
        // Hooks outlive a test, and the GraphicsStateTest cases rely on there being none.
        pc::SetDisplayHooks({});
    }
};

TEST_F(DisplayTest, InitgraphOpensTheDisplayAndClosegraphClosesIt) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    // initgraph replaces DETECT with the driver it chose and fills in the mode, so both variables
    // are results as well as arguments.
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(opens, 1);
    closegraph();
    EXPECT_EQ(closes, 1);
    // A second closegraph finds nothing open and must not call the hook again.
    closegraph();
    EXPECT_EQ(closes, 1);
}

TEST_F(DisplayTest, NoDisplayIsReportedWithTheHostsReason) {
    refuse = true;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    // Kept in a variable because reading it resets the error, as the grOk check below shows.
    const int result = graphresult();
    EXPECT_EQ(result, grNotDetected);
    EXPECT_NE(std::strstr(grapherrormsg(result), "DISPLAY is not set"), nullptr)
        << grapherrormsg(result);
    EXPECT_EQ(graphresult(), grOk);
    closegraph();
    // The display never opened, so closegraph has nothing to close.
    EXPECT_EQ(closes, 0);
}

TEST_F(DisplayTest, OnlyTheVgaDriverInItsHighModeIsAvailable) {
    int driver = 3, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grNotDetected);
    driver = VGA;
    mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grInvalidMode);
    // Both requests were turned down before the display was asked to open.
    EXPECT_EQ(opens, 0);
}

TEST(GraphicsStateTest, WithoutHooksTheDisplayOpensHeadless) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    closegraph();
}

TEST(GraphicsStateTest, InitgraphResetsEveryPartOfTheState) {
    // The first initgraph changes these to VGA and VGAHI, so the second call below asks for that
    // driver and mode by name instead of detecting them.
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    // Each setting is moved away from its default here, so that the checks after the second
    // initgraph cannot pass on values that were never changed.
    setviewport(10, 10, 100, 100, 0);
    setcolor(RED);
    setfillstyle(EMPTY_FILL, BLUE);
    setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
    setwritemode(XOR_PUT);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    moveto(5, 5);
    bar(0, 0, 50, 50);

    initgraph(&driver, &mode, "");
    EXPECT_EQ(CountOf(BLACK), pc::kScreenWidth * pc::kScreenHeight);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, 639);
    EXPECT_EQ(vp.bottom, 479);
    EXPECT_EQ(vp.clip, 1);
    EXPECT_EQ(getcolor(), WHITE);
    linesettingstype lines;
    getlinesettings(&lines);
    EXPECT_EQ(lines.linestyle, SOLID_LINE);
    EXPECT_EQ(lines.upattern, 0xFFFFu);
    EXPECT_EQ(lines.thickness, NORM_WIDTH);
    EXPECT_EQ(getwritemode(), COPY_PUT);
    fillsettingstype fill;
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, WHITE);
    EXPECT_EQ(getx(), 0);
    // The height of the default bitmap font, which shows that the stroked font is no longer
    // selected.
    EXPECT_EQ(textheight("A"), 8);
    bar(0, 0, 1, 1);  // solid white
    EXPECT_EQ(Px(1, 1), WHITE);
    line(0, 10, 20, 10);  // solid, one pixel, copied
    // The second pass would erase the line if exclusive-or were still on.
    line(0, 10, 20, 10);
    EXPECT_EQ(BoundsOf(WHITE), (Box{0, 0, 20, 10}));
    // Four pixels from the 2 x 2 bar and 21 from the line. A dashed line would give fewer and a
    // thick one more.
    EXPECT_EQ(CountOf(WHITE), 4 + 21);
    closegraph();
}

TEST(GraphicsStateTest, ViewportsReadBackAndRefuseToLeaveTheScreen) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    moveto(3, 3);
    setviewport(5, 45, 634, 434, 1);
    viewporttype saved;
    getviewsettings(&saved);
    // setviewport moves the current position back to the viewport's corner, away from 3, 3.
    EXPECT_EQ(getx(), 0);

    // Each entry breaks one rule: a negative left side, a right side of 640, a bottom of 480, and
    // a left side beyond the right.
    const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {20, 0, 10, 10}};
    for (const auto& b : bad) {
        setviewport(b[0], b[1], b[2], b[3], 1);
        // Reading the error also clears it, so each entry has to raise its own.
        EXPECT_EQ(graphresult(), grError);
        viewporttype vp;
        getviewsettings(&vp);
        EXPECT_EQ(vp.left, 5);
        EXPECT_EQ(vp.bottom, 434);
    }
    setviewport(0, 0, 9, 9, 0);
    // What getviewsettings returned can be passed straight back, which lets a caller borrow the
    // viewport and restore it afterwards.
    setviewport(saved.left, saved.top, saved.right, saved.bottom, saved.clip);
    putpixel(0, 0, WHITE);
    EXPECT_EQ(Px(5, 45), WHITE);

    setfillstyle(SOLID_FILL, GREEN);
    bar(-10, -10, 700, 500);
    clearviewport();
    // Covers two things at once: green left outside the viewport would mean the bar was not
    // clipped, and green inside that clearviewport missed a part.
    EXPECT_EQ(CountOf(GREEN), 0);
    closegraph();
}

// What the setters took reads back; what they refused or ignored leaves the
// setting as it was.
TEST(GraphicsStateTest, LineWriteModeAndFillReadBack) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    const auto expectLine = [](int style, unsigned pattern, int thickness) {
        linesettingstype line;
        getlinesettings(&line);
        EXPECT_EQ(line.linestyle, style);
        EXPECT_EQ(line.upattern, pattern);
        EXPECT_EQ(line.thickness, thickness);
    };
    setlinestyle(USERBIT_LINE, 0x1234, THICK_WIDTH);
    expectLine(USERBIT_LINE, 0x1234, THICK_WIDTH);
    // The user pattern stays for the next USERBIT_LINE.
    setlinestyle(DASHED_LINE, 0xFFFF, NORM_WIDTH);
    // The 0xFFFF passed with DASHED_LINE is ignored, and upattern still reads as the last user
    // pattern even though another style is active.
    expectLine(DASHED_LINE, 0x1234, NORM_WIDTH);
    setlinestyle(USERBIT_LINE + 1, 0, NORM_WIDTH);
    EXPECT_EQ(graphresult(), grError);
    // The style is valid here but the thickness is neither NORM_WIDTH nor THICK_WIDTH. The whole
    // call is refused, so the style stays DASHED_LINE too.
    setlinestyle(SOLID_LINE, 0, 2);
    EXPECT_EQ(graphresult(), grError);
    expectLine(DASHED_LINE, 0x1234, NORM_WIDTH);

    setwritemode(XOR_PUT);
    EXPECT_EQ(getwritemode(), XOR_PUT);
    // Lines know only copying and exclusive-or, so this mode leaves the earlier one in place.
    setwritemode(OR_PUT);
    EXPECT_EQ(getwritemode(), XOR_PUT);

    // Only the low four bits of the colour are kept: 0x1C becomes 0xC, which is 12, LIGHTRED.
    setfillstyle(EMPTY_FILL, 0x1C);
    fillsettingstype fill;
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, EMPTY_FILL);
    EXPECT_EQ(fill.color, LIGHTRED);
    closegraph();
}

}  // namespace
}  // namespace graphics_test
