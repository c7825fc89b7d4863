#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "first_window.h"
#include "fresh_toolkit.h"
#include "gfx/mouse_cursor.h"
#include "pc/graphics.h"
#include "pc/vga.h"
#include "truncated_edges.h"
#include "viewer/house_model.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"
#include "window_sizes.h"

namespace {

std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

class HouseDrawing : public FreshToolkit {
  protected:
    void SetUp() override { ASSERT_TRUE(StartFirstWindowScreen()); }

    // The client viewport in one colour.
    static void Fill(int colour) {
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, getmaxx(), getmaxy());
    }
};

TEST_F(HouseDrawing, InitialPictureInTheFirstWindow) {
    Projection p;
    p.ProjectHouse(ViewState{}, FirstWindowArea());
    p.DrawHouse(GREEN);
    EXPECT_EQ(ClientPixel(347, 221), GREEN);
    EXPECT_EQ(ClientPixel(335, 67), GREEN);
    EXPECT_EQ(ClientPixel(257, 157), GREEN);  // the door's top edge crosses the centre
    EXPECT_EQ(ClientPixel(300, 200), BLACK);  // on the front wall, between door and corner
    int statusPixels = 0;
    for (const auto& [x, y] : ClientPixelsOf(GREEN)) {
        EXPECT_LE(x, kClipRight);
        EXPECT_LE(y, kClipBottom);
        statusPixels += x >= 15 && y >= 295;
    }
    EXPECT_GT(statusPixels, 100);
    EXPECT_TRUE(ClientPixelsOf(GREEN).size() + ClientPixelsOf(BLACK).size() ==
                static_cast<size_t>((kRight - kLeft + 1) * (kBottom - kTop + 1)));
}

// Views along a walk that comes into the house and turns there, passing
// views with edges through the eye plane and beyond 16 bits.
const ViewState kWalk[] = {
    ViewState{},
    Placed(6.4f, -0.54f, 1.42f, 450.0f),
    Placed(8.0f, 0.8f, 1.5707963f, 450.0f),
    Placed(9.0f, 1.3f, 0.6f, 450.0f),
    Placed(3.0f, 0.5f, 1.2f, 450.0f),
    Placed(40.0f, 0.1f, 1.45f, 460800.0f),
    Placed(kMinDistance, 0.2f, 1.0f, kMaxDistance),
};

TEST_F(HouseDrawing, EraseCoversExactlyWhatTheDrawingCovered) {
    for (const ViewState& view : kWalk) {
        Fill(LIGHTGRAY);
        Projection p;
        p.ProjectHouse(view, FirstWindowArea());
        p.DrawHouse(GREEN);
        const auto drawn = ClientPixelsOf(GREEN);
        p.DrawHouse(BLACK);
        EXPECT_EQ(ClientPixelsOf(BLACK), drawn) << p.statusText;
        EXPECT_TRUE(ClientPixelsOf(GREEN).empty());
        for (const auto& [x, y] : drawn) {
            ASSERT_LE(x, kClipRight) << p.statusText;
            ASSERT_LE(y, kClipBottom) << p.statusText;
        }
    }
}

TEST_F(HouseDrawing, StepsLeaveNothingOfEarlierPictures) {
    // As the graph window steps: erase with the old projection, move the
    // view, project, draw. The screen ends as a single fresh drawing.
    Projection p;
    p.ProjectHouse(kWalk[0], FirstWindowArea());
    p.DrawHouse(GREEN);
    for (const ViewState& view : kWalk) {
        p.DrawHouse(BLACK);
        p.ProjectHouse(view, FirstWindowArea());
        p.DrawHouse(GREEN);
    }
    const auto stepped = Screen();
    Fill(BLACK);
    Projection fresh;
    fresh.ProjectHouse(kWalk[std::size(kWalk) - 1], FirstWindowArea());
    fresh.DrawHouse(GREEN);
    EXPECT_TRUE(Screen() == stepped);
}

// The pixels the lines between the truncated ends of every visible edge
// light inside the picture, as the viewer should draw them.
std::set<std::pair<int, int>> TruncatedLines(const Projection& p, float distance,
                                             const Rect& clip) {
    std::set<std::pair<int, int>> lit;
    reference::TruncatedEdges(p, distance, clip, [&](int64_t x, int64_t y) {
        lit.insert({static_cast<int>(x), static_cast<int>(y)});
    });
    return lit;
}

ViewState AfterKeys(std::initializer_list<uint16_t> keys) {
    ViewState v;
    for (uint16_t key : keys) {
        v.ApplyKey(key);
    }
    return v;
}

// An eye just off a face puts the far ends of its edges 10^5 to 10^6
// pixels away.
ViewState NearTheFrontWall() {
    ViewState v = AfterKeys({KEY_ZOOM_IN, KEY_ZOOM_OUT, KEY_TURN_DOWN, KEY_TURN_DOWN,
                             KEY_TURN_RIGHT, KEY_NEAR, KEY_TURN_DOWN, KEY_FAR, KEY_NEAR, KEY_FAR});
    v.PlaceEye(Axis::kX, -0.754f);
    v.ApplyKey(KEY_NEAR);
    v.ApplyKey(KEY_NEAR);
    v.ApplyKey(KEY_TURN_DOWN);
    return v;
}

// Clipping keeps the picture's last row and column and moves no pixel: at
// many window sizes, at the sizes where lines once vanished (540 x 154;
// 110 x 340 after a turn to the left; 190 x 200 looking down, zoomed in
// three times, where one edge grazes the last column) and with ends far off
// the picture (an eye near a face; the largest zoom), the drawn pixels are
// exactly those of the whole lines that fall inside the picture, and
// nothing is drawn below or beside it.
TEST_F(HouseDrawing, ClippedLinesLightExactlyThePixelsOfTheWholeLines) {
    const std::vector<SizedView> cases = WindowSizes(
        {
            {540, 154, ViewState{}},
            {110, 340, AfterKeys({KEY_TURN_LEFT})},
            {190, 200, AfterKeys({KEY_TURN_UP, KEY_ZOOM_IN, KEY_ZOOM_IN, KEY_ZOOM_IN})},
            {540, 340, NearTheFrontWall()},
            {540, 340, Placed(40.0f, 0.1f, 1.45f, kMaxDistance)},
            {300, 200, ZoomedIn(NearTheFrontWall(), 21)},
        },
        {ViewState{}, AfterKeys({KEY_TURN_LEFT}), AfterKeys({KEY_TURN_UP}), AfterKeys({KEY_NEAR})});
    for (const SizedView& c : cases) {
        const PictureArea area = AreaOfWindow(c.w, c.h);
        Projection p;
        p.ProjectHouse(c.view, area);
        setviewport(kLeft, kTop, kLeft + c.w - 6, kTop + c.h - 6, 1);
        Fill(BLACK);
        setcolor(GREEN);
        for (int16_t f = 0; f < kHouseFaceCount; ++f) {
            if (p.faceVisible[f] == 1) {
                p.DrawFace(f);
            }
        }
        std::set<std::pair<int, int>> drawn;
        for (int y = 0; y <= c.h - 6; ++y) {
            for (int x = 0; x <= c.w - 6; ++x) {
                if (ClientPixel(x, y) == GREEN) {
                    drawn.insert({x, y});
                }
            }
        }
        ASSERT_EQ(drawn, TruncatedLines(p, c.view.screenDistance, area.clip))
            << c.w << " x " << c.h << ", theta " << c.view.theta << ", phi " << c.view.phi
            << ", rho " << c.view.rho << ", distance " << c.view.screenDistance;
    }
}

}  // namespace
