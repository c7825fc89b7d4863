#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "first_window.h"
#include "gfx/mouse_cursor.h"
#include "platform/graphics.h"
#include "platform/vga.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

namespace {

int ClientPixel(int x, int y) {
    return pc::TheVga().Pixels()[(y + kTop) * pc::kScreenWidth + x + kLeft];
}

std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

// Client pixels of one colour, as (x, y) pairs in row order.
std::vector<std::pair<int, int>> ClientPixelsOf(int colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y <= kBottom - kTop; ++y) {
        for (int x = 0; x <= kRight - kLeft; ++x) {
            if (ClientPixel(x, y) == colour) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

class HouseDrawing : public testing::Test {
  protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        input.theMouse = nullptr;
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        Fill(BLACK);
        setviewport(kLeft, kTop, kRight, kBottom, 1);
        setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
        setwritemode(COPY_PUT);
    }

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

}  // namespace
