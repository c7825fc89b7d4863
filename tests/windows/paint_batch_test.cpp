#include "windows/paint_batch.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw.h"
#include "window_fixture.h"

namespace {

class PaintBatchTest : public WindowTest {
  protected:
    // A is under B where they overlap; C lies apart. An image of the
    // desktop's corner, taken before any window is drawn.
    void SetUp() override {
        WindowTest::SetUp();
        TakeImage();
        a = Make(1, 20, 20, 300, 200);
        b = Make(2, 150, 100, 300, 200);
        c = Make(3, 480, 20, 120, 100);
    }
    void TakeImage() {
        image = AllocOrDie(ImageSizeFor(corner));
        SetViewport(regions.desktopViewport);
        getimage(corner.x1, corner.y1, corner.x2, corner.y2, image);
    }
    void TearDown() override {
        delete a;
        delete b;
        delete c;
        WindowTest::TearDown();
    }

    // The paints of one operation: B's Draw hides A's where they overlap,
    // the desktop's white over all of C hides its Draw but not its decor.
    void Paint(PaintBatch& paints) {
        desktop.activeWindow = a;
        paints.Whole(a, R(150, 100, 320, 220));
        paints.Whole(c, c->bounds);
        desktop.activeWindow = b;
        paints.Whole(b, b->bounds);
        paints.Desktop(c->bounds);
        paints.Decor(c);
        paints.Image(corner, image);
        desktop.activeWindow = nullptr;
    }

    const Rect corner = R(0, 0, 40, 30);
    void* image = nullptr;
    StripedWindow* a = nullptr;
    StripedWindow* b = nullptr;
    StripedWindow* c = nullptr;
};

TEST_F(PaintBatchTest, HeldPaintsEndAsIfEachWereMadeWholeWhenTheyWereAskedFor) {
    PaintBatch atOnce;
    Paint(atOnce);
    EXPECT_EQ(image, nullptr) << "the batch took the image";
    EXPECT_EQ(drawLog, (std::vector<int32_t>{1, 3, 2}));
    const std::vector<uint8_t> expected = Screen();

    // The first screen again.
    WindowTest::SetUp();
    TakeImage();
    drawLog.clear();
    const std::vector<uint8_t> blank = Screen();
    PaintBatch held;
    held.Begin();
    held.Begin();
    Paint(held);
    held.End();
    EXPECT_TRUE(Screen() == blank) << "an inner operation's end makes nothing";
    EXPECT_TRUE(drawLog.empty());
    held.End();
    EXPECT_EQ(drawLog, (std::vector<int32_t>{2})) << "A's box lies under B, C under the desktop";
    EXPECT_TRUE(Screen() == expected);
}

TEST_F(PaintBatchTest, AFlushMakesWhatIsHeldForAStepThatReadsTheScreen) {
    PaintBatch held;
    held.Begin();
    held.Whole(a, a->bounds);
    held.Flush();
    EXPECT_EQ(drawLog, std::vector<int32_t>{1});
    held.Whole(c, c->bounds);
    EXPECT_EQ(drawLog, std::vector<int32_t>{1});
    held.End();
    EXPECT_EQ(drawLog, (std::vector<int32_t>{1, 3}));
    FreeBlock(image);
    image = nullptr;
}

}  // namespace
