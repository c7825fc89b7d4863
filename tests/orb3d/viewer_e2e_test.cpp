// Graph windows in the real program: opened with "&New ", turned by key and
// by menu, placed by a typed coordinate, overlapped and moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/graphics_startup.h"
#include "gfx/draw.h"
#include "gfx/viewport.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "scripted_run.h"
#include "viewer/graph_window.h"
#include "windows/window.h"

namespace {

using scripted::Bells;
using scripted::Screen;
using scripted::Script;

// The desktop's top-left corner on the screen.
constexpr int kDeskX = 5, kDeskY = 45;
const std::vector<std::string> kNewGraph = {"key Alt+G", "key N", "key Enter"};

// What a graph window with these bounds shows for the view: the picture
// region of its client area on the screen, drawn here by the same window
// code on a screen of our own.
struct Picture {
    Rect region;  // absolute, inclusive
    std::vector<uint8_t> pixels;

    bool Inside(int x, int y) const {
        return x >= region.x1 && x <= region.x2 && y >= region.y1 && y <= region.y2;
    }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y * scripted::kWidth + x)]; }
};

Picture Expected(const Rect& bounds, const ViewState& view) {
    StartGraphics();
    regions.desktopViewport = ViewportRec{kDeskX, kDeskY, 634, 434, 1};
    Picture p;
    {
        GraphWindow w(kGraphWindowId, "", kWindowRepaintMode, 0, bounds.x1, bounds.y1,
                      static_cast<int16_t>(bounds.x2 - bounds.x1),
                      static_cast<int16_t>(bounds.y2 - bounds.y1));
        w.view = view;
        w.Layout();
        const Rect clip = w.Area().clip;
        SetViewport(w.clientViewport);
        FillRect(clip, BLACK);
        w.picture.DrawHouse(GREEN);
        p.region = clip;
        p.region.Offset(w.clientViewport.x1, w.clientViewport.y1);
    }
    const uint8_t* vga = pc::TheVga().Pixels();
    p.pixels.assign(vga, vga + scripted::kDumpBytes);
    closegraph();
    events.theQueue.Clear();
    return p;
}

// Pixels of the picture region, outside `covered`, that differ on the screen.
int Mismatches(const Screen& s, const Picture& p, const Rect* covered = nullptr) {
    int n = 0;
    for (int y = p.region.y1; y <= p.region.y2; ++y) {
        for (int x = p.region.x1; x <= p.region.x2; ++x) {
            if (covered != nullptr &&
                covered->Contains(static_cast<int16_t>(x), static_cast<int16_t>(y))) {
                continue;
            }
            n += s.At(x, y) != p.At(x, y);
        }
    }
    return n;
}

// A window's bounds on the screen.
Rect OnScreen(const Rect& bounds) {
    Rect r = bounds;
    r.Offset(kDeskX, kDeskY);
    return r;
}

ViewState After(uint16_t key) {
    ViewState v;
    v.ApplyKey(key);
    return v;
}

const Rect kFirst{5, 5, 545, 345};
const Rect kSecond{30, 30, 570, 370};

TEST(ViewerE2eTest, NewOpensTheGraphWindowAfterTheMessage) {
    const scripted::Result r = scripted::Run(
        {"dump desk.dump", "key Alt+G", "key N", "dump box.dump", "key Enter", "dump one.dump"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto desk = r.Dump("desk.dump");
    const auto box = r.Dump("box.dump");
    const auto one = r.Dump("one.dump");
    ASSERT_TRUE(desk && box && one);

    // The "Message" box, 360 x 160 in the middle of the desktop, active.
    const int boxX1 = kDeskX + 134, boxY1 = kDeskY + 114;
    EXPECT_GT(box->Count(boxX1 + 30, boxY1 + 4, boxX1 + 300, boxY1 + 20, BLUE), 2000);
    EXPECT_GT(box->Count(boxX1 + 6, boxY1 + 43, boxX1 + 354, boxY1 + 63, BLACK), 50) << "text";
    EXPECT_EQ(desk->Count(0, 0, 639, 479, GREEN), 0);
    EXPECT_EQ(box->Count(0, 0, 639, 479, GREEN), 0) << "no window before the box is closed";

    // The picture's facts in the client area at (13, 73).
    EXPECT_EQ(one->At(13 + 347, 73 + 221), GREEN) << "vertex 1";
    EXPECT_EQ(one->At(13 + 335, 73 + 67), GREEN) << "the ridge end";
    EXPECT_GT(one->Count(13 + 15, 73 + 295, 13 + 400, 73 + 305, GREEN), 100) << "status line";
    EXPECT_GT(one->Count(13, 73, 13 + 534, 73 + 314, BLACK), 150000);
    const Picture expected = Expected(kFirst, ViewState{});
    EXPECT_EQ(Mismatches(*one, expected), 0);
    EXPECT_EQ(one->Count(0, 0, 639, 479, GREEN),
              std::count(expected.pixels.begin(), expected.pixels.end(), GREEN))
        << "green only in the picture";
    // Active: a blue title bar.
    EXPECT_GT(one->Count(kDeskX + 30, kDeskY + 9, kDeskX + 480, kDeskY + 24, BLUE), 5000);
    EXPECT_EQ(Bells(r.out), 1) << "the window's paint";
}

TEST(ViewerE2eTest, MenuCommandsTurnAsTheirKeys) {
    const struct {
        const char* what;
        std::vector<std::string> byMenu;
        std::string byKey;
        uint16_t key;
    } cases[] = {
        {"Left", {"key Alt+R", "key L"}, "key Left", KEY_TURN_LEFT},
        {"Up", {"key Alt+R", "key U"}, "key Up", KEY_TURN_UP},
        {"Far", {"key Alt+R", "key F"}, "key F1", KEY_FAR},
        {"Near", {"key Alt+R", "key N"}, "key F2", KEY_NEAR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scripted::Result menu = scripted::Run(Script({kNewGraph, c.byMenu, {"dump a.dump"}}));
        const scripted::Result key = scripted::Run(Script({kNewGraph, {c.byKey, "dump a.dump"}}));
        const auto byMenu = menu.Dump("a.dump");
        const auto byKey = key.Dump("a.dump");
        ASSERT_TRUE(byMenu && byKey) << menu.err << key.err;
        EXPECT_TRUE(*byMenu == *byKey) << "the same screen, the menu gone";
        EXPECT_EQ(Mismatches(*byKey, Expected(kFirst, After(c.key))), 0);
        EXPECT_EQ(Bells(key.out), 1) << "a step erases and redraws, no repaint";
    }
}

TEST(ViewerE2eTest, AltKeypadDigitsZoomAndOtherKeysOnlyRedraw) {
    const scripted::Result r =
        scripted::Run(Script({kNewGraph,
                              {"dump one.dump", "key a", "key 7", "dump same.dump", "key AltKP:55",
                               "dump in.dump", "key AltKP:56", "key AltKP:56", "dump out.dump"}}));
    const auto one = r.Dump("one.dump");
    const auto same = r.Dump("same.dump");
    const auto in = r.Dump("in.dump");
    const auto out = r.Dump("out.dump");
    ASSERT_TRUE(one && same && in && out) << r.err;
    EXPECT_TRUE(*same == *one);
    EXPECT_EQ(Mismatches(*in, Expected(kFirst, After(KEY_ZOOM_IN))), 0);
    EXPECT_EQ(Mismatches(*out, Expected(kFirst, After(KEY_ZOOM_OUT))), 0);
}

TEST(ViewerE2eTest, ACoordinateTypedIntoTheDialogPlacesTheEye) {
    const scripted::Result r = scripted::Run(
        Script({kNewGraph,
                {"key Alt+R", "key I", "key Down", "key Down", "key Enter", "dump dialog.dump",
                 "key -", "key 1", "key 0", "key Enter", "key Enter", "dump placed.dump"}}));
    EXPECT_EQ(r.status, 0) << r.err;
    const auto dialog = r.Dump("dialog.dump");
    const auto placed = r.Dump("placed.dump");
    ASSERT_TRUE(dialog && placed);

    // "INPUT Y VALUE", 300 x 200 at (150, 100), its field at (20, 20) of
    // the client area with " 0.0" selected, white on blue.
    const int clientX = kDeskX + 150 + 3, clientY = kDeskY + 100 + 23;
    EXPECT_GT(dialog->Count(clientX + 20, kDeskY + 104, clientX + 240, kDeskY + 120, BLUE), 2000);
    const int fieldBlue =
        dialog->Count(clientX + 21, clientY + 21, clientX + 279, clientY + 44, BLUE);
    EXPECT_GT(fieldBlue, 50);
    EXPECT_LT(fieldBlue, 1000) << "only the text is selected";

    ViewState view;
    ASSERT_TRUE(view.PlaceEye(Axis::kY, -10.0f));
    EXPECT_EQ(Mismatches(*placed, Expected(kFirst, view)), 0);
    EXPECT_EQ(Bells(r.out), 2) << "the first paint and the one after OK";
}

TEST(ViewerE2eTest, TwoWindowsEachWithItsViewOverlapAndOneMovesAside) {
    // The second window is turned, then dragged by its title bar 60 right
    // and 20 down; pushed against the desktop's right and bottom edges it
    // slides back, keeping its size: (87, 47, 627, 387).
    const scripted::Result r =
        scripted::Run(Script({kNewGraph,
                              kNewGraph,
                              {"key Left", "dump two.dump", "move 135 85", "press", "move 195 105",
                               "release", "move 630 470", "dump moved.dump"}}));
    EXPECT_EQ(r.status, 0) << r.err;
    const auto two = r.Dump("two.dump");
    const auto moved = r.Dump("moved.dump");
    ASSERT_TRUE(two && moved);

    const ViewState turned = After(KEY_TURN_LEFT);
    const Rect second = OnScreen(kSecond);
    EXPECT_EQ(Mismatches(*two, Expected(kSecond, turned)), 0);
    EXPECT_EQ(Mismatches(*two, Expected(kFirst, ViewState{}), &second), 0);
    EXPECT_EQ(two->At(kDeskX + 30 + 100, kDeskY + 30 + 10), BLUE) << "the second is active";
    EXPECT_EQ(two->At(kDeskX + 50, kDeskY + 15), LIGHTGRAY) << "the first is not";

    const Rect movedBounds{87, 47, 627, 387};
    const Rect movedOnScreen = OnScreen(movedBounds);
    EXPECT_EQ(Mismatches(*moved, Expected(movedBounds, turned)), 0);
    EXPECT_EQ(Mismatches(*moved, Expected(kFirst, ViewState{}), &movedOnScreen), 0)
        << "the first window's uncovered strip is repainted";
    // Both opened, then the first repainted, the second reopened and the bell of the move.
    EXPECT_EQ(Bells(r.out), 5);
}

TEST(ViewerE2eTest, CloseTakesTheActiveWindowAndTheOneBelowIsWholeAgain) {
    const scripted::Result r =
        scripted::Run(Script({kNewGraph, kNewGraph, {"key Alt+G", "key C", "dump closed.dump"}}));
    EXPECT_EQ(r.status, 0) << r.err;
    const auto closed = r.Dump("closed.dump");
    ASSERT_TRUE(closed);
    EXPECT_EQ(Mismatches(*closed, Expected(kFirst, ViewState{})), 0);
    EXPECT_EQ(closed->At(kDeskX + 50, kDeskY + 15), BLUE) << "the first is active again";
    const Rect second = OnScreen(kSecond);
    EXPECT_EQ(closed->Count(kDeskX + 546, second.y1, second.x2, second.y2, WHITE),
              (second.x2 - kDeskX - 546 + 1) * (second.y2 - second.y1 + 1))
        << "the desktop where only the second window was";
}

// Lines that fall into the picture's last row or column are drawn there: the
// first window sized by its grip to 540 x 154 shows the floor edge along its
// bottom row, and sized to 110 x 340 and turned left once, the front corner
// edge down its right column. The whole picture is what the window code
// draws for those bounds.
TEST(ViewerE2eTest, ThePicturesLastRowAndColumnKeepTheirLines) {
    const struct {
        const char* what;
        int gripToX, gripToY;
        std::vector<std::string> keys;
        Rect bounds;
        ViewState view;
        bool row;  // the last row, else the last column
    } cases[] = {
        {"540 x 154", 547, 201, {}, Rect{5, 5, 545, 159}, ViewState{}, true},
        {"110 x 340, one left",
         117,
         387,
         {"key Left"},
         Rect{5, 5, 115, 345},
         After(KEY_TURN_LEFT),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> script = kNewGraph;
        // The size grip is the window's bottom-right 6 x 6 pixels.
        script.insert(script.end(),
                      {"move 547 387", "press",
                       "move " + std::to_string(c.gripToX) + " " + std::to_string(c.gripToY),
                       "release", "tick 1"});
        script.insert(script.end(), c.keys.begin(), c.keys.end());
        script.push_back("dump end.dump");
        const scripted::Result r = scripted::Run(script);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto end = r.Dump("end.dump");
        ASSERT_TRUE(end.has_value()) << r.err;
        const Picture expected = Expected(c.bounds, c.view);
        EXPECT_EQ(Mismatches(*end, expected), 0);
        const Rect& p = expected.region;
        const int lit = c.row ? end->Count(p.x1, p.y2, p.x2, p.y2, GREEN)
                              : end->Count(p.x2, p.y1, p.x2, p.y2, GREEN);
        EXPECT_GT(lit, 100);
    }
}

// An edge that only grazes the picture's last column is drawn there: the
// first window sized by keys to 190 x 200, turned up and zoomed in three
// times, has one edge that lights the 8 pixels of that column at rows 73
// to 80 of the screen.
TEST(ViewerE2eTest, AnEdgeGrazingTheLastColumnIsDrawnThere) {
    std::vector<std::string> script = kNewGraph;
    script.insert(script.end(), {"tick 1", "key Ctrl+F5"});
    script.insert(script.end(), 350, "key KP4");
    script.insert(script.end(), 140, "key KP8");
    script.insert(script.end(), {"key Enter", "tick 1", "key Up"});
    script.insert(script.end(), 3, "key AltKP:55");
    script.push_back("dump end.dump");
    const scripted::Result r = scripted::Run(script);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto end = r.Dump("end.dump");
    ASSERT_TRUE(end.has_value()) << r.err;
    ViewState view = After(KEY_TURN_UP);
    for (int i = 0; i < 3; ++i) {
        view.ApplyKey(KEY_ZOOM_IN);
    }
    const Picture expected = Expected(Rect{5, 5, 195, 205}, view);
    ASSERT_EQ(expected.region.x2, 197);
    EXPECT_EQ(end->Count(197, 73, 197, 80, GREEN), 8);
    EXPECT_EQ(Mismatches(*end, expected), 0);
}

}  // namespace
