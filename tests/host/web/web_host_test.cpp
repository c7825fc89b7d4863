// The page's host, compiled natively against a page of the test's own
// (fake_page.h): the colours and the drawn arrow it puts on the canvas, and
// its wait, which hands over events and frames and answers a layout change.
#include "host/web_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_page.h"
#include "host/frame_convert.h"
#include "pc/vga.h"

namespace {

using pc::kScreenHeight;
using pc::kScreenWidth;

// The canvas's bytes in memory are R, G, B, A.
uint32_t CanvasWord(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

class WebHostTest : public ::testing::Test {
  protected:
    WebHostTest() : pixels(size_t(kScreenWidth) * kScreenHeight, 1) { page = FakePage{}; }

    void Open() {
        std::string whyNot;
        ASSERT_TRUE(host.OpenScreen(whyNot));
    }
    // A new frame of the pixels, the pointer at (x, y) when shown.
    void Present(bool pointerShown = false, int16_t x = 0, int16_t y = 0) {
        pc::Frame frame;
        frame.pixels = pixels.data();
        frame.generation = ++generation;
        frame.pointerShown = pointerShown;
        frame.pointerX = x;
        frame.pointerY = y;
        host.Present(frame);
    }
    // One wait that sleeps to its deadline: 1 ms on the page's clock.
    bool WaitOnce(pc::HostEvent& event, pc::WaitKind why = pc::WaitKind::Input) {
        return host.WaitEvent(event, host.Now() + 1000, why);
    }

    pc::WebHost host{false};
    std::vector<uint8_t> pixels;  // blue
    uint32_t generation = 0;
};

// Every pixel of the canvas is the screen's blue, at the page's scale, but
// where the arrow drawn with its tip at (x, y) is opaque.
void ExpectCanvas(bool arrowDrawn, int x = 0, int y = 0) {
    const int scale = page.scale;
    std::vector<uint32_t> arrow(size_t(pc::kArrowWidth * scale) * size_t(pc::kArrowHeight * scale));
    pc::ArrowImage(scale, arrow.data());
    const uint32_t blue = CanvasWord(pc::kDefaultPalette[1]);
    for (int cy = 0; cy < kScreenHeight * scale; ++cy) {
        for (int cx = 0; cx < kScreenWidth * scale; ++cx) {
            const int ax = cx - x * scale, ay = cy - y * scale;
            uint32_t want = blue;
            if (arrowDrawn && ax >= 0 && ax < pc::kArrowWidth * scale && ay >= 0 &&
                ay < pc::kArrowHeight * scale) {
                const uint32_t a = arrow[size_t(ay) * size_t(pc::kArrowWidth * scale) + size_t(ax)];
                if (a >> 24 != 0) {
                    want = a;
                }
            }
            ASSERT_EQ(page.At(cx, cy), want) << "canvas " << cx << ", " << cy << " at scale "
                                             << scale << ", tip " << x << ", " << y;
        }
    }
}

TEST_F(WebHostTest, EveryColourOnTheCanvasIsItsPaletteColourAtEveryScale) {
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(i % 16);
    }
    for (int scale : {1, 2}) {
        page.scale = scale;
        Open();
        EXPECT_TRUE(page.screenShown);
        ASSERT_EQ(page.palette.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(page.palette[size_t(i)], CanvasWord(pc::kDefaultPalette[i])) << i;
        }
        Present();
        ASSERT_EQ(page.puts, scale) << "one put a frame, where the page gives no animation frames";
        for (int i = 0; i < 16; ++i) {
            // Pixel i of the first row, and its block's last canvas pixel.
            EXPECT_EQ(page.At(i * scale, 0), CanvasWord(pc::kDefaultPalette[i])) << i;
            EXPECT_EQ(page.At(i * scale + scale - 1, scale - 1),
                      CanvasWord(pc::kDefaultPalette[i]));
        }
        EXPECT_EQ(page.strays, 0);
    }
    host.CloseScreen();
    EXPECT_FALSE(page.screenShown);
}

// Where the browser can show no cursor the arrow is drawn into the canvas,
// cut at the screen's right and bottom edges: nothing beyond its box.
TEST_F(WebHostTest, TheDrawnArrowStaysInItsBoxAtTheEdges) {
    for (int scale : {1, 3}) {
        for (const auto& [x, y] : {std::pair{300, 200}, std::pair{636, 100}, std::pair{636, 476},
                                   std::pair{639, 479}, std::pair{0, 470}}) {
            page = FakePage{};
            page.cursorUsable = false;
            page.scale = scale;
            pc::WebHost fresh(false);
            std::string whyNot;
            ASSERT_TRUE(fresh.OpenScreen(whyNot));
            pc::Frame frame;
            frame.pixels = pixels.data();
            frame.generation = 1;
            frame.pointerShown = true;
            frame.pointerX = int16_t(x);
            frame.pointerY = int16_t(y);
            fresh.Present(frame);
            ExpectCanvas(true, x, y);
            EXPECT_EQ(page.strays, 0) << "tip " << x << ", " << y << " at scale " << scale;
        }
    }
}

TEST_F(WebHostTest, AWaitHandsOverOneKeyAndEveryMouseEventThatIsThere) {
    Open();
    Present();  // as the machine does before it waits
    page.events = {KeyEventOf(0x1E), KeyEventOf(0x1E, true), MouseEventOf(10, 20, 1)};
    pc::HostEvent event;
    ASSERT_TRUE(WaitOnce(event));
    EXPECT_EQ(event.kind, pc::HostEvent::Kind::Key);
    EXPECT_EQ(event.key.scan, 0x1E);
    EXPECT_FALSE(host.PollEvent(event)) << "a key goes to the program alone";
    ASSERT_TRUE(WaitOnce(event));
    EXPECT_TRUE(event.key.release);
    ASSERT_TRUE(WaitOnce(event));
    EXPECT_EQ(event.kind, pc::HostEvent::Kind::Mouse);
    EXPECT_EQ(event.mouse.x, 10);
    EXPECT_EQ(event.mouse.y, 20);
    EXPECT_EQ(event.mouse.buttons, 1);
    EXPECT_EQ(page.sleeps, 0);
    page.dropped = {"/models/cube.obj"};
    page.events = {FakePage::Event{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_TRUE(host.PollEvent(event));
    EXPECT_EQ(event.kind, pc::HostEvent::Kind::Drop);
    EXPECT_EQ(event.path, "/models/cube.obj");

    // Nothing there: the wait sleeps to its deadline, telling the page what
    // it waits for only while it sleeps.
    EXPECT_FALSE(WaitOnce(event, pc::WaitKind::Input));
    EXPECT_FALSE(WaitOnce(event, pc::WaitKind::Delay));
    EXPECT_EQ(page.sleeps, 2);
    EXPECT_EQ(page.waiting, (std::vector<int>{1, 0, 0, 0}));
}

// With animation frames a presented frame waits for the next one, which
// wakes the wait.
TEST_F(WebHostTest, AFrameIsPutWhenThePagesAnimationFrameComes) {
    page.givesFrames = true;
    Open();
    Present();
    pixels[0] = 4;
    Present();
    EXPECT_EQ(page.puts, 0);
    pc::HostEvent event;
    WaitOnce(event);
    EXPECT_EQ(page.puts, 1) << "both frames in one put, when the frame woke the wait";
    EXPECT_EQ(page.At(0, 0), CanvasWord(pc::kDefaultPalette[4]));
    EXPECT_EQ(page.At(1, 0), CanvasWord(pc::kDefaultPalette[1]));
}

// The page's layout decides whether the browser can show the cursor: when it
// changes, the next wait shows the frame again, the arrow drawn or not; until
// then nothing is put.
TEST_F(WebHostTest, ALayoutChangeShowsTheFrameAgainAtTheNextWait) {
    Open();
    Present(true, 100, 50);
    ASSERT_EQ(page.puts, 1);
    EXPECT_TRUE(page.cursorShown);
    ExpectCanvas(false);

    page.cursorUsable = false;
    pc::HostEvent event;
    WaitOnce(event);
    EXPECT_EQ(page.puts, 1) << "no refresh, no put";
    page.refresh = true;
    WaitOnce(event);
    EXPECT_EQ(page.puts, 2);
    ExpectCanvas(true, 100, 50);

    page.cursorUsable = true;
    page.refresh = true;
    WaitOnce(event);
    ExpectCanvas(false);
    EXPECT_EQ(page.strays, 0);
}

}  // namespace
