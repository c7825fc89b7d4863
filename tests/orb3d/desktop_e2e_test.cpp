// The real program's start: the desktop to the pixel, the switches of its
// first argument, and Ctrl-Break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "fresh_toolkit.h"
#include "pc/graphics.h"
#include "scripted_run.h"

namespace {

using scripted::Screen;

// regions.shellViewport's corner on the screen.
constexpr int kShell = 5;

// What the program measures, measured here with the same text style.
struct Metrics {
    int space, graph, rotate, helps, title, hint, underlineY;
    int g, r, h;
};

Metrics Measure() {
    StartGraphics();
    Metrics m{};
    m.space = textwidth(" ") + 5;
    m.graph = textwidth("&Graph") + 5;
    m.rotate = textwidth("&Rotate") + 5;
    m.helps = textwidth("&Helps") + 5;
    m.title = textwidth("                    ORB 3-D SYSTEM     ");  // the 39 shown
    m.hint = textwidth("WELCOME ANY USERS");
    m.underlineY = 20 + textheight("U") + 2;
    m.g = textwidth("G");
    m.r = textwidth("R");
    m.h = textwidth("H");
    closegraph();
    return m;
}

class Desktop : public FreshToolkit {
  protected:
    static void SetUpTestSuite() {
        const scripted::Result r = scripted::Run({"dump desk.dump"});
        status = r.status;
        screen = r.Dump("desk.dump");
        metrics = Measure();
    }

    // Colour at a regions.shellViewport-relative point.
    static int At(int x, int y) { return screen->At(x + kShell, y + kShell); }
    static int Count(int x1, int y1, int x2, int y2, uint8_t colour) {
        return screen->Count(x1 + kShell, y1 + kShell, x2 + kShell, y2 + kShell, colour);
    }

    void SetUp() override { ASSERT_TRUE(screen.has_value()); }

    static inline int status = -1;
    static inline std::optional<Screen> screen;
    static inline Metrics metrics;
};

struct Pixel {
    int x, y;
    int colour;
};

void ExpectPixels(const std::vector<Pixel>& pixels, int (*at)(int, int)) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(at(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(Desktop, SurfaceBorderAndStatusFields) {
    EXPECT_EQ(status, 0);
    ExpectPixels(
        {
            // The light grey border round the screen (screen coordinates less 5).
            {-5, -5, LIGHTGRAY},
            {-1, 240, LIGHTGRAY},
            {634, 474, LIGHTGRAY},
            {630, 5, LIGHTGRAY},
            {315, 472, LIGHTGRAY},
            // The white surface, between the fields too.
            {300, 200, WHITE},
            {0, 42, WHITE},
            {629, 438, WHITE},
            {260, 450, WHITE},
            {370, 450, WHITE},
        },
        At);
    // Each field: light grey, a sunken frame 5 pixels in, the text area inside.
    for (int x1 : {0, 270, 380}) {
        const int x2 = x1 == 0 ? 250 : x1 == 270 ? 360 : 629;
        SCOPED_TRACE(x1);
        ExpectPixels(
            {
                {x1 + 2, 441, LIGHTGRAY},
                {x2, 469, LIGHTGRAY},
                {x1 + 5, 450, DARKGRAY},
                {x1 + 50, 444, DARKGRAY},
                {x2 - 5, 450, WHITE},
                {x1 + 50, 464, WHITE},
                {x1 + 6, 445, LIGHTGRAY},
                {x2 - 6, 463, LIGHTGRAY},
            },
            At);
    }
}

TEST_F(Desktop, HintFieldWelcomesAnyUsers) {
    const int end = 16 + metrics.hint;
    EXPECT_GT(Count(16, 445, end, 463, BLACK), 20);
    EXPECT_EQ(Count(6, 445, 15, 463, BLACK), 0);
    EXPECT_EQ(Count(end + 2, 445, 244, 463, BLACK), 0);
}

TEST_F(Desktop, TitleRowShowsTheFirst39CharactersWhiteOnBlue) {
    const int x1 = 20, y1 = 0, x2 = 592, y2 = 18;
    const int area = (x2 - x1 + 1) * (y2 - y1 + 1);
    const int white = Count(x1, y1, x2, y2, WHITE);
    EXPECT_GT(white, 30);
    EXPECT_EQ(Count(x1, y1, x2, y2, BLUE) + white, area);
    // Nothing after the cut: the year never shows.
    EXPECT_EQ(Count(5 + metrics.title + 2, y1, x2, y2, WHITE), 0);
}

TEST_F(Desktop, SystemBoxBarFrameAndRaisedBoxes) {
    ExpectPixels(
        {
            // The desktop system box, filled and framed at (1, 1)-(19, 19).
            {1, 10, BLACK},
            {19, 10, BLACK},
            {10, 1, BLACK},
            {10, 19, BLACK},
            {3, 15, LIGHTGRAY},
            {16, 4, LIGHTGRAY},
            // The black frame round the bar row, (0, 19)-(629, 41).
            {0, 30, BLACK},
            {629, 30, BLACK},
            {300, 41, BLACK},
            {300, 19, BLACK},
            {300, 30, WHITE},
            {300, 42, WHITE},
            // Raised box (593, 0)-(611, 19): outline, white and dark grey edges.
            {600, 0, BLACK},
            {593, 10, BLACK},
            {611, 10, BLACK},
            {602, 19, BLACK},
            {594, 8, WHITE},
            {600, 1, WHITE},
            {609, 8, DARKGRAY},
            {600, 17, DARKGRAY},
            {600, 8, LIGHTGRAY},
            // Raised box (612, 0)-(630, 19), clipped at the viewport's edge.
            {613, 8, WHITE},
            {620, 8, LIGHTGRAY},
            {628, 8, DARKGRAY},
        },
        At);
    EXPECT_GT(Count(2, 2, 18, 18, DARKGRAY), 0) << "the \"-\" glyph";
}

TEST_F(Desktop, BarCellsAreMeasuredWithTheirAmpersand) {
    // The cells follow the system boxes, whose bounds end at x 19.
    const int graph = 19 + metrics.space;
    const int rotate = graph + metrics.graph;
    const int helps = rotate + metrics.rotate;
    const int y = metrics.underlineY;
    struct Cell {
        const char* name;
        int x1, width, hotkeyWidth;
    };
    for (const Cell& c : {Cell{"Graph", graph, metrics.graph, metrics.g},
                          Cell{"Rotate", rotate, metrics.rotate, metrics.r},
                          Cell{"Helps", helps, metrics.helps, metrics.h}}) {
        SCOPED_TRACE(c.name);
        const int tx = c.x1 + 5;
        EXPECT_GT(Count(tx, 21, c.x1 + c.width, 39, BLACK), 20);
        EXPECT_EQ(At(tx - 1, y), WHITE);
        for (int x = tx + 1; x < tx + c.hotkeyWidth; ++x) {
            EXPECT_EQ(At(x, y), BLACK) << "underline at x " << x;
        }
    }
    EXPECT_EQ(Count(helps + metrics.helps + 1, 21, 628, 39, BLACK), 0);
}

TEST(ProgramSwitches, HelpPrintsTheUsageAndEndsWithStatusZero) {
    for (const char* option : {"/?", "/H", "/HELP"}) {
        SCOPED_TRACE(option);
        const scripted::Result r = scripted::Run({"dump desk.dump"}, {option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "\n Usage: " + scripted::ProgramPath().string() +
                             " [/NOMOUSE /MOUSECOM1 /MOUSECOM2]\n"
                             " orb3d - a 3-D house viewer\n"
                             "OK, Exited\n");
        EXPECT_FALSE(r.Dump("desk.dump").has_value());
    }
}

TEST(ProgramSwitches, AnythingElseStartsTheProgram) {
    // Matched whole and case-sensitively, and only the first argument counts.
    const std::vector<std::vector<std::string>> argumentLists = {
        {"/h"}, {"/help"}, {"/?x"}, {"/NOMOUSE", "/?"}, {"NOMOUSE"}};
    for (const auto& args : argumentLists) {
        SCOPED_TRACE(args[0]);
        const scripted::Result r = scripted::Run({"dump desk.dump"}, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.Dump("desk.dump").has_value());
        EXPECT_EQ(r.out, "OK, Exited\n");
    }
}

TEST(ProgramBreak, CtrlBreakEndsWithStatusOne) {
    const scripted::Result r = scripted::Run({"key Break", "dump after.dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Ctrl  Break Pressed\n\aOK, Exited\n");
    EXPECT_FALSE(r.Dump("after.dump").has_value());
}

// A character composed on the keypad that comes to 0 is no Ctrl-Break: it
// types nothing, and the program goes on as if it had not been typed.
TEST(ProgramBreak, AltKeypadZeroTypesNothing) {
    const scripted::Result quiet = scripted::Run({"dump after.dump"});
    for (const char* zero : {"key AltKP:0", "key AltKP:256", "key AltKP:512"}) {
        SCOPED_TRACE(zero);
        const scripted::Result r = scripted::Run({zero, "dump after.dump"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "OK, Exited\n");
        ASSERT_TRUE(r.Dump("after.dump").has_value());
        EXPECT_EQ(r.Dump("after.dump"), quiet.Dump("after.dump"));
    }
}

}  // namespace
