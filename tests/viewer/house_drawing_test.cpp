#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "first_window.h"
#include "gfx/mouse_cursor.h"
#include "platform/graphics.h"
#include "platform/vga.h"
#include "viewer/house_model.h"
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

// The pixels a line between the truncated ends of every visible edge
// lights inside the picture, stepped along its main direction with the
// nearest pixel across it, rounding halves up.
std::set<std::pair<int, int>> TruncatedLines(const Projection& p, const Rect& clip) {
    std::set<std::pair<int, int>> lit;
    for (int f = 0; f < kHouseFaceCount; ++f) {
        for (int i = 0; p.faceVisible[f] == 1 && i + 1 < houseFaceSizes[f]; ++i) {
            const ScreenPoint& a = p.screenPoints[houseFaces[f][i] - 1];
            const ScreenPoint& b = p.screenPoints[houseFaces[f][i + 1] - 1];
            const long x0 = static_cast<long>(a.x), y0 = static_cast<long>(a.y);
            const long x1 = static_cast<long>(b.x), y1 = static_cast<long>(b.y);
            const bool xMajor = std::labs(x1 - x0) >= std::labs(y1 - y0);
            const long du = xMajor ? std::labs(x1 - x0) : std::labs(y1 - y0);
            const long dv = xMajor ? std::labs(y1 - y0) : std::labs(x1 - x0);
            const long su = (xMajor ? x1 - x0 : y1 - y0) < 0 ? -1 : 1;
            const long sv = (xMajor ? y1 - y0 : x1 - x0) < 0 ? -1 : 1;
            for (long k = 0; k <= du; ++k) {
                const long v = du == 0 ? 0 : (2 * k * dv + du) / (2 * du);
                const long x = xMajor ? x0 + su * k : x0 + sv * v;
                const long y = xMajor ? y0 + sv * v : y0 + su * k;
                if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2) {
                    lit.insert({static_cast<int>(x), static_cast<int>(y)});
                }
            }
        }
    }
    return lit;
}

// Clipping keeps the picture's last row and column: at many window sizes,
// and at the sizes where lines once vanished (540 x 154; 110 x 340 after a
// turn to the left), the drawn pixels are exactly those of the whole lines
// that fall inside the picture, and nothing is drawn below or beside it.
TEST_F(HouseDrawing, ClippedLinesLightExactlyThePixelsOfTheWholeLines) {
    struct Size {
        int w, h;
    };
    std::vector<Size> sizes = {{540, 154}, {110, 340}};
    for (int w = 60; w <= 630; w += 57) {
        for (int h = 50; h <= 410; h += 31) {
            sizes.push_back({w, h});
        }
    }
    ViewState left;
    left.ApplyKey(KEY_TURN_LEFT);
    ViewState up;
    up.ApplyKey(KEY_TURN_UP);
    ViewState near;
    near.ApplyKey(KEY_NEAR);
    const ViewState views[] = {ViewState{}, left, up, near};
    for (const Size& size : sizes) {
        // A w x h window's client viewport is w - 6 wide and reaches 20
        // rows below the window; the picture leaves those rows out.
        PictureArea area;
        area.centreX = static_cast<int16_t>((size.w - 25) / 2);
        area.centreY = static_cast<int16_t>((size.h - 25) / 2);
        area.clip = Rect{0, 0, static_cast<int16_t>(size.w - 6), static_cast<int16_t>(size.h - 26)};
        for (const ViewState& view : views) {
            Projection p;
            p.ProjectHouse(view, area);
            setviewport(kLeft, kTop, kLeft + size.w - 6, kTop + size.h - 6, 1);
            Fill(BLACK);
            setcolor(GREEN);
            for (int16_t f = 0; f < kHouseFaceCount; ++f) {
                if (p.faceVisible[f] == 1) {
                    p.DrawFace(f);
                }
            }
            std::set<std::pair<int, int>> drawn;
            for (int y = 0; y <= size.h - 6; ++y) {
                for (int x = 0; x <= size.w - 6; ++x) {
                    if (ClientPixel(x, y) == GREEN) {
                        drawn.insert({x, y});
                    }
                }
            }
            ASSERT_EQ(drawn, TruncatedLines(p, area.clip))
                << size.w << " x " << size.h << ", theta " << view.theta << ", phi " << view.phi
                << ", rho " << view.rho;
        }
    }
}

}  // namespace
