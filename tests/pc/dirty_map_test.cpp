// The map of changed tiles, and the invariant the hosts rely on: whatever a
// drawing call changes on the screen lies inside the tiles it marked.
#include "pc/dirty_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics_test_helpers.h"
#include "pc/machine.h"

namespace graphics_test {
namespace {

using pc::DirtyMap;
using pc::DirtyRect;

std::vector<DirtyRect> RectsOf(const DirtyMap& map) {
    std::vector<DirtyRect> rects;
    map.Rects(&rects);
    return rects;
}

TEST(DirtyMapTest, MarksWholeTilesCutToTheScreenAndJoinsThemIntoFewRectangles) {
    DirtyMap map;
    EXPECT_TRUE(map.empty());
    EXPECT_TRUE(RectsOf(map).empty());

    map.Mark(20, 5, 17, 40);  // corners in any order
    EXPECT_FALSE(map.empty());
    EXPECT_EQ(RectsOf(map), (std::vector<DirtyRect>{{16, 0, 31, 47}}));
    EXPECT_TRUE(map.Covers(16, 0));
    EXPECT_TRUE(map.Covers(31, 47));
    EXPECT_FALSE(map.Covers(32, 0));
    EXPECT_FALSE(map.Covers(16, 48));

    // Runs on one tile row stay apart; the same run on the rows below grows.
    map.Clear();
    map.Mark(0, 0, 0, 0);
    map.Mark(100, 0, 120, 0);
    map.Mark(100, 16, 120, 40);
    EXPECT_EQ(RectsOf(map), (std::vector<DirtyRect>{{0, 0, 15, 15}, {96, 0, 127, 47}}));

    // Off the screen: cut, or nothing at all.
    map.Clear();
    map.Mark(-50, -50, -1, 10);
    EXPECT_TRUE(map.empty());
    map.Mark(630, 470, 5000, 5000);
    EXPECT_EQ(RectsOf(map), (std::vector<DirtyRect>{{624, 464, 639, 479}}));
    EXPECT_FALSE(map.Covers(640, 470));
    EXPECT_FALSE(map.Covers(-1, 470));

    DirtyMap other;
    other.Mark(0, 0, 1, 1);
    map.Add(other);
    EXPECT_EQ(RectsOf(map).size(), 2u);
    map.MarkAll();
    EXPECT_EQ(RectsOf(map), (std::vector<DirtyRect>{{0, 0, 639, 479}}));
}

// Keeps what each frame says has changed.
class FrameHost : public pc::Host {
  public:
    uint64_t Now() override { return 0; }
    bool WaitEvent(pc::HostEvent&, uint64_t, pc::WaitKind) override { return false; }
    void Present(const pc::Frame& frame) override {
        ASSERT_NE(frame.changed, nullptr);
        frame.changed->Rects(&rects);
    }
    std::vector<DirtyRect> rects;
};

TEST(MachineFramesTest, EachFrameCarriesTheTilesDrawnSinceThePreviousOne) {
    FrameHost host;
    pc::TheMachine().Start(host, {});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    pc::TheMachine().Present();
    EXPECT_EQ(host.rects, (std::vector<DirtyRect>{{0, 0, 639, 479}}));
    pc::TheMachine().Present();
    EXPECT_TRUE(host.rects.empty());
    putpixel(300, 200, 5);
    pc::TheMachine().Present();
    EXPECT_EQ(host.rects, (std::vector<DirtyRect>{{288, 192, 303, 207}}));
    closegraph();
    pc::TheMachine().Stop();
}

// Draws with each call on noise and checks every pixel it changed.
class MarkedChangesTest : public GraphicsTest {
  protected:
    // The number of changed pixels outside the marked tiles.
    long Unmarked(const std::function<void()>& draw, long* changed = nullptr) {
        PaintNoise();
        const std::vector<uint8_t> before = Snapshot();
        pc::TheVga().changes().Clear();
        draw();
        const std::vector<uint8_t> after = Snapshot();
        long outside = 0, n = 0;
        for (int y = 0; y < pc::kScreenHeight; ++y) {
            for (int x = 0; x < pc::kScreenWidth; ++x) {
                const size_t i = size_t(y) * pc::kScreenWidth + size_t(x);
                if (after[i] != before[i]) {
                    ++n;
                    outside += !pc::TheVga().changes().Covers(x, y);
                }
            }
        }
        if (changed != nullptr) {
            *changed = n;
        }
        return outside;
    }
};

TEST_F(MarkedChangesTest, EveryPrimitiveMarksWhatItChanges) {
    std::vector<uint8_t> image(imagesize(0, 0, 99, 59));
    const int poly[] = {10, 10, 300, 40, 120, 400, 5, 200};
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"putpixel", [] { putpixel(17, 33, 3); }},
        {"bar", [] { bar(-20, 30, 70, 500); }},
        {"rectangle", [] { rectangle(5, 6, 600, 470); }},
        {"thick dashed rectangle",
         [] {
             setlinestyle(DASHED_LINE, 1, THICK_WIDTH);
             rectangle(100, 100, 101, 300);
         }},
        {"exclusive-or line",
         [] {
             setwritemode(XOR_PUT);
             setcolor(9);
             line(0, 479, 639, 0);
         }},
        {"ellipse", [] { ellipse(320, 240, 30, 300, 200, 120); }},
        {"fillellipse", [] { fillellipse(600, 20, 90, 60); }},
        {"sector", [] { sector(100, 400, 45, 200, 150, 90); }},
        {"fillpoly", [&] { fillpoly(4, poly); }},
        {"outtextxy",
         [] {
             setusercharsize(10, 10, 10, 10);
             settextstyle(SMALL_FONT, HORIZ_DIR, 6);
             outtextxy(630, 200, "X=40.0,Y= 0.0,Z= 0.0");
             settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
             outtextxy(-5, 470, "Quit");
         }},
        {"putimage",
         [&] {
             getimage(200, 200, 299, 259, image.data());
             putimage(590, 450, image.data(), COPY_PUT);
         }},
        {"clearviewport",
         [] {
             setviewport(50, 60, 250, 170, 1);
             clearviewport();
         }},
        {"cleardevice", [] { cleardevice(); }},
    };
    for (const auto& [name, draw] : calls) {
        setviewport(0, 0, 639, 479, 1);
        setlinestyle(SOLID_LINE, 1, NORM_WIDTH);
        setwritemode(COPY_PUT);
        setcolor(0);
        setfillstyle(SOLID_FILL, 0);
        long changed = 0;
        EXPECT_EQ(Unmarked(draw, &changed), 0) << name;
        EXPECT_GT(changed, 0) << name;
    }
}

// Lines are marked tile by tile along their main direction, so these are
// the ones to try hardest: every slope, both ends in or out of the clip,
// and ends far off the screen.
TEST_F(MarkedChangesTest, LinesMarkEveryPixelTheyChangeAndLittleElse) {
    std::mt19937 random(14);
    std::uniform_int_distribution<int> near(-200, 840), far(-2000000000, 2000000000);
    setcolor(0);
    for (int round = 0; round < 40; ++round) {
        setviewport(round % 3 * 40, round % 5 * 30, 639 - round % 7 * 50, 479, round % 2);
        const bool huge = round % 8 == 7;
        long changed = 0;
        EXPECT_EQ(Unmarked(
                      [&] {
                          for (int i = 0; i < 25; ++i) {
                              auto& d = huge ? far : near;
                              line(d(random), d(random), d(random), d(random));
                          }
                      },
                      &changed),
                  0)
            << "round " << round;
    }
    // A long diagonal marks a band of tiles, not its whole box.
    setviewport(0, 0, 639, 479, 1);
    pc::TheVga().changes().Clear();
    line(0, 0, 479, 479);
    std::vector<DirtyRect> rects;
    pc::TheVga().changes().Rects(&rects);
    long area = 0;
    for (const DirtyRect& r : rects) {
        area += long(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1);
    }
    EXPECT_LE(area, 3L * 16 * 480);
}

}  // namespace
}  // namespace graphics_test
