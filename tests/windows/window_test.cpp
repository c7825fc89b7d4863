/*
 * Tests the window manager through its effects: bounds and hit areas, covering lists, posted
 * messages, the log of Draw calls and the pixels on the screen. Opening a window puts it at the
 * end of the desktop's list and makes it active, activating brings it above the windows it
 * overlaps, and deleting it uncovers what lay beneath. Several tests clear the queue or the log
 * just before the step they examine, so that what they read afterwards belongs to that step. The
 * last test runs random sessions and compares the result with the same windows opened afresh.
 */
#include "windows/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "controls/probe_control.h"
#include "events/key_codes.h"
#include "paints_its_bounds.h"
#include "window_fixture.h"

namespace {

// The windows are not opened, since the constructor already lays them out. Clamping the near edge
// cuts a window and does not shift it: from x -20 with width 100 the right edge stays at 80 while
// the left one becomes 2. With a negative extent the far edge ends one pixel past the near one, as
// 50 and 51 show.
TEST_F(WindowTest, LayoutClampsTheBoundsIntoTheDesktop) {
    const struct {
        int16_t x, y, w, h;
        Rect expected;
    } cases[] = {
        {0, 0, kDw + 100, kDh + 100, R(2, 2, kDw - 2, kDh - 2)},
        {100, 50, 200, -10, R(100, 50, 300, 51)},
        {100, 50, -5, 100, R(100, 50, 101, 150)},
        // The far edges are clamped first, so a window beyond them keeps a
        // one-pixel extent past the desktop.
        {700, 400, 10, 10, R(700, 400, 701, 401)},
        {-20, -30, 100, 100, R(2, 2, 80, 70)},
    };
    for (const auto& c : cases) {
        Window w(1, "W", 0, 0, c.x, c.y, c.w, c.h);
        EXPECT_EQ(w.bounds, c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(WindowTest, LayoutPlacesClientViewportAndHitAreas) {
    Window w(1, "W", 0, 0, 10, 10, 200, 100);
    // In screen coordinates: the desktop's left 5, plus 10, plus a frame of 3 gives 18, and the
    // top 45 + 10 + 3 + 20 for the title bar gives 78. The bottom is 45 + 110 - 3 + 20 = 172,
    // while the window itself ends at row 155, so the viewport reaches 17 rows below it.
    EXPECT_EQ(w.clientViewport, (ViewportRec{18, 78, 212, 172, 1}));
    // The title bar reaches to W - 2T; the two boxes lie where they are drawn.
    EXPECT_EQ(w.captionRect, R(23, 3, 160, 23));
    // Unlike the viewport, the hit areas are relative to the window's corner. With W = 200 and T =
    // 20 the maximize box runs from W - 2T + 1 = 161 to W - T - 1 = 179, and the restore box
    // follows from 180, so no column belongs to two boxes.
    EXPECT_EQ(w.systemBoxRect, R(3, 3, 23, 23));
    EXPECT_EQ(w.maximizeBoxRect, R(161, 3, 179, 23));
    EXPECT_EQ(w.restoreBoxRect, R(180, 3, 198, 23));
    EXPECT_EQ(w.sizeGripRect, R(194, 94, 200, 100));
    // A window counts as shown from construction on, before it is opened, so this state alone does
    // not tell whether it is on the desktop's list.
    EXPECT_EQ(w.showState, kWindowShown);
    EXPECT_EQ(w.closeUnasked, 1);
    ASSERT_NE(w.client, nullptr);
    EXPECT_EQ(w.client->id, 0);
}

// The window manager repaints only the part of a window that shows. A
// client that draws in its viewport's lowest rows, which lie below the
// window, breaks that.
TEST_F(WindowTest, DrawPaintsTheWholeBoundsAndNothingOutside) {
    // The window ends at screen row 345, but its client viewport starts at 268 and ends at 362.
    // The bar starts at client row 362 - 268 - 5 = 89, which is screen row 357, and so falls
    // wholly below the window.
    class Overreaching : public Window {
      public:
        Overreaching() : Window(3, "Over", 0, 0, 300, 200, 200, 100) {}
        void PaintClient() override {
            Window::PaintClient();
            bar(0, clientViewport.y2 - clientViewport.y1 - 5, 10, clientViewport.y2);
        }
    };
    Window plain(1, "Plain", 0, 0, 10, 10, 200, 100);
    StripedWindow striped(nullptr, 2, 0, 100, 150, 300, 200);
    Overreaching over;
    EXPECT_TRUE(PaintsItsBounds(plain));
    EXPECT_TRUE(PaintsItsBounds(striped));
    // Shows that the check can fail; without it the two passes above would prove little.
    EXPECT_FALSE(PaintsItsBounds(over));
}

// The restore rectangle does not depend on the window's own place. Its near corner is (20, 20)
// with no active window, and otherwise 20 right of and below the active one's corner: (30, 40)
// gives (50, 60).
TEST_F(WindowTest, RestoreRectFollowsTheActiveWindowAtConstruction) {
    Window alone(1, "W", 0, 0, 100, 100, 50, 50);
    EXPECT_EQ(alone.restoreRect, R(20, 20, 310, 210));
    OpenNew(2, 30, 40, 100, 100);
    Window second(3, "W", 0, 0, 100, 100, 50, 50);
    EXPECT_EQ(second.restoreRect, R(50, 60, 340, 240));
}

// Bounds are inclusive, so two windows that share an edge both own column 200, yet that does not
// count as covering. The window opened second is the one above, which is why the lists are checked
// in both directions.
TEST_F(WindowTest, CoveringListsNameOnlyWindowsThatOverlapWithArea) {
    const struct {
        const char* what;
        Rect below, above;
        bool overlap;
    } cases[] = {
        {"overlapping", R(10, 10, 200, 150), R(100, 100, 300, 250), true},
        {"sharing an edge", R(10, 10, 200, 150), R(200, 10, 400, 150), false},
        {"sharing a corner", R(10, 10, 200, 150), R(200, 150, 400, 300), false},
        {"nested", R(10, 10, 400, 300), R(100, 100, 200, 200), true},
        {"apart", R(10, 10, 100, 100), R(300, 200, 400, 300), false},
    };
    for (const auto& c : cases) {
        // Make and OpenNew take a width and a height, where the far edge is the near one plus the
        // width, so the differences give back exactly the rectangle of the case.
        Window* below =
            OpenNew(1, c.below.x1, c.below.y1, c.below.x2 - c.below.x1, c.below.y2 - c.below.y1);
        Window* above =
            OpenNew(2, c.above.x1, c.above.y1, c.above.x2 - c.above.x1, c.above.y2 - c.above.y1);
        const std::vector<Window*> none;
        EXPECT_EQ(Listed(CoveredBy(below)), c.overlap ? std::vector<Window*>{above} : none)
            << c.what;
        EXPECT_EQ(Listed(Covers(above)), c.overlap ? std::vector<Window*>{below} : none) << c.what;
        EXPECT_EQ(Listed(Covers(below)), none) << c.what;
        EXPECT_EQ(Listed(CoveredBy(above)), none) << c.what;
        EXPECT_EQ(desktop.activeWindow, above);
        // Both go before the next case, which needs an empty desktop for its lists to name its own
        // two windows.
        delete above;
        delete below;
    }
}

// B and C lie apart, each over a corner of A.
class UnderTwoWindowsTest : public WindowTest {
  protected:
    // Each call opens a new window above those already there, so the order of the calls decides
    // the stacking. A spans 100 to 400 by 100 to 250; B overlaps it in 100 to 160 by 100 to 140,
    // and C in 350 to 400 by 200 to 250.
    StripedWindow* A() { return OpenNew(1, 100, 100, 300, 150); }
    StripedWindow* B() { return OpenNew(2, 40, 40, 120, 100); }
    StripedWindow* C() { return OpenNew(3, 350, 200, 150, 120); }
};

// The expected screen comes from opening A last, where nothing has to be taken off and put back.
// Activating A from the bottom must end in the same pixels, title bars included, because A is the
// active window in both.
TEST_F(UnderTwoWindowsTest, ActivationPutsBothBackAndBringsTheWindowAboveBoth) {
    B();
    C();
    A();
    const std::vector<uint8_t> openedLast = Screen();
    // The list is in opening order, so this is A. Going from the tail forward keeps the links the
    // next two lines follow intact.
    delete desktop.windowList->nextWindow->nextWindow;
    delete desktop.windowList->nextWindow;
    delete desktop.windowList;

    Window* a = A();
    Window* b = B();
    Window* c = C();
    events.theQueue.Clear();
    a->Activate();
    EXPECT_EQ(desktop.activeWindow, a);
    EXPECT_EQ(Listed(CoveredBy(a)), std::vector<Window*>{});
    EXPECT_EQ(Listed(Covers(a)), (std::vector<Window*>{b, c}));
    EXPECT_EQ(Listed(CoveredBy(b)), std::vector<Window*>{a});
    EXPECT_EQ(Listed(CoveredBy(c)), std::vector<Window*>{a});
    EXPECT_EQ(Listed(Covers(b)), std::vector<Window*>{});
    // The image of A kept while it was taken off must be released once A is back, or it would be
    // out of date at the next activation.
    EXPECT_EQ(a->savedSelf, nullptr);
    EXPECT_TRUE(Screen() == openedLast);
    const std::vector<Message> posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_WINDOW_ACTIVATED);
    EXPECT_EQ(posted[0].object, a);
}

// The choice goes by opening order and not by what is visible: at (110, 110) the user sees B, but
// A was opened first and is the one activated.
TEST_F(UnderTwoWindowsTest, PressActivatesTheFirstWindowInOpeningOrderUnderThePoint) {
    Window* a = A();
    Window* b = B();
    C();
    // (110, 110) lies in A and, above it, in B.
    EXPECT_EQ(PressOnDesktop(110, 110), 1);
    EXPECT_EQ(desktop.activeWindow, a);
    EXPECT_EQ(Listed(CoveredBy(b)), std::vector<Window*>{a});

    EXPECT_EQ(PressOnDesktop(600, 20), 0) << "on the desktop, outside every window";
    EXPECT_EQ(desktop.activeWindow, a);
    // These are screen coordinates, and the desktop starts at (5, 45), so the point lies outside
    // it.
    input.mouseX = 2;
    input.mouseY = 2;
    Message m{0, MSG_MOUSE_DOWN, nullptr};
    EXPECT_EQ(a->HandleMessage(&m), 0) << "outside the desktop";
}

TEST_F(WindowTest, SaveUnderRestoresTheExactPixels) {
    const std::vector<uint8_t> empty = Screen();
    Window* b = OpenNew(2, 150, 80, 200, 140);
    const std::vector<uint8_t> onlyB = Screen();
    delete b;
    EXPECT_TRUE(Screen() == empty);

    Window* a = OpenNew(1, 60, 40, 220, 160);
    const std::vector<uint8_t> onlyA = Screen();
    b = OpenNew(2, 150, 80, 200, 140);
    delete b;
    EXPECT_TRUE(Screen() == onlyA);

    // B now lies above A, and activating A reverses that. Deleting A must bring back the part of B
    // it hid and also B's active title bar, since the reference image was taken with B active.
    b = OpenNew(2, 150, 80, 200, 140);
    a->Activate();
    EXPECT_FALSE(Screen() == onlyB);
    delete a;
    EXPECT_EQ(desktop.activeWindow, b);
    EXPECT_TRUE(Screen() == onlyB);
    delete b;
    EXPECT_TRUE(Screen() == empty);
}

// A derived window's painting lands in its client whatever the caller had
// selected, and the caller has its viewport again after it.
TEST_F(WindowTest, PaintClientLeavesTheClientViewportForTheDerivedClass) {
    StripedWindow* w = OpenNew(3, 100, 100, 200, 150);
    const ViewportRec c = w->clientViewport;
    const int firstStripe = 3 + 1;  // at x = 2, in the colour (id + x / 6) % 15 + 1
    // The stripe is wiped in screen coordinates and the screen's viewport is left selected. If
    // PaintClient drew with the caller's viewport, the stripe would land near the screen's corner
    // and the wiped column would stay white.
    SetViewport(regions.screenViewport);
    setfillstyle(SOLID_FILL, WHITE);
    bar(c.x1 + 2, c.y1 + 2, c.x1 + 2, c.y1 + 30);
    w->PaintClient();
    // Checked first because getpixel reads relative to the current viewport: the two reads below
    // hit the stripe only if the caller's viewport is back.
    EXPECT_EQ(GetViewport(), regions.screenViewport);
    EXPECT_EQ(getpixel(c.x1 + 2, c.y1 + 2), firstStripe);
    EXPECT_EQ(getpixel(c.x1 + 2, c.y1 + 30), firstStripe);
}

TEST_F(WindowTest, ClosingTheOnlyWindowLeavesNoneActive) {
    Window* a = OpenNew(1, 60, 40, 220, 160);
    events.theQueue.Clear();
    delete a;
    EXPECT_EQ(desktop.activeWindow, nullptr);
    EXPECT_EQ(desktop.windowList, nullptr);
    const std::vector<Message> posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_WINDOW_DESTROYED);
    EXPECT_EQ(posted[0].id, 1);
}

// With C gone both A and B are uncovered, and the walk in opening order meets A first. The
// successor's activation is posted before the destruction, so a reader of the queue sees the new
// active window first.
TEST_F(WindowTest, ClosingTheActiveOfThreeActivatesTheFirstUncoveredInOpeningOrder) {
    Window* a = OpenNew(1, 400, 20, 150, 100);
    Window* b = OpenNew(2, 40, 40, 200, 150);
    Window* c = OpenNew(3, 100, 100, 200, 150);
    events.theQueue.Clear();
    delete c;
    EXPECT_EQ(desktop.activeWindow, a) << "not B, the window that lay under it";
    EXPECT_EQ(a->showState, kWindowShown);
    EXPECT_EQ(Listed(CoveredBy(b)), std::vector<Window*>{});
    const std::vector<Message> posted = Drain();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].code, MSG_WINDOW_ACTIVATED);
    EXPECT_EQ(posted[0].object, a);
    EXPECT_EQ(posted[1].code, MSG_WINDOW_DESTROYED);
}

TEST_F(WindowTest, CtrlF6WalksTheWindowsInOpeningOrder) {
    Window* a = OpenNew(1, 20, 20, 200, 150);
    Window* b = OpenNew(2, 100, 60, 200, 150);
    Window* c = OpenNew(3, 180, 100, 200, 150);
    std::vector<Window*> seen;
    for (int i = 0; i < 3; ++i) {
        // The key goes to whichever window is active at that moment, so the active window must be
        // read anew in each round.
        EXPECT_EQ(desktop.activeWindow->HandleKey(KEY_CTRL_F6), 1);
        seen.push_back(desktop.activeWindow);
    }
    EXPECT_EQ(seen, (std::vector<Window*>{a, b, c}));

    a->Activate();
    // With no cursor the walk starts at the first window, here A, which is already active. The key
    // then reports 0, but the cursor still moves on to A, so that the next press would not start
    // from nothing.
    desktop.cycleWindow = nullptr;
    EXPECT_EQ(desktop.activeWindow->HandleKey(KEY_CTRL_F6), 0)
        << "the cursor is on the active window";
    EXPECT_EQ(desktop.cycleWindow, a);
}

TEST_F(WindowTest, CtrlF4AndTheSystemBoxAskToCloseTheActiveWindow) {
    OpenNew(1, 20, 20, 200, 150);
    Window* b = OpenNew(2, 100, 60, 200, 150);
    events.theQueue.Clear();
    // Both ways only post the request. B stays open, which is what lets the second round use it
    // again, and Drain empties the queue between the rounds. The press at (10, 10) falls in the
    // system box, which spans 3 to 23.
    for (int way = 0; way < 2; ++way) {
        desktop.cycleWindow = b;
        EXPECT_EQ(way == 0 ? b->HandleKey(KEY_CTRL_F4) : PressIn(*b, 10, 10), 1);
        EXPECT_EQ(desktop.cycleWindow, nullptr);
        const std::vector<Message> posted = Drain();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].code, MSG_WINDOW_CLOSE);
        EXPECT_EQ(posted[0].id, 2);
        EXPECT_EQ(posted[0].object, b);
    }
    EXPECT_EQ(PressIn(*b, 100, 100), 0) << "the client of a window that is not modal";
}

TEST_F(WindowTest, ModalWindowPassesItsKeysAndClientPressesToTheClient) {
    std::vector<std::string> log;
    Window* d = OpenNew(1, 100, 100, 300, 150, kWindowModal);
    d->AddControl(new ProbeControl(log, "P", 10, 10, 50, 20));
    d->AddControl(new ProbeControl(log, "Q", 100, 10, 50, 20));
    events.theQueue.Clear();

    // The same key that posts a close request in an ordinary window goes to the client here. It
    // reaches Q, the control added last, and nothing is posted.
    EXPECT_EQ(d->HandleKey(KEY_CTRL_F4), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Q key"}));
    EXPECT_TRUE(events.theQueue.IsEmpty());

    log.clear();
    // P spans 10 to 60 by 10 to 30 in the client, so (20, 15) hits it. The click position is
    // stored relative to the client, not to the screen, and Q's log entry comes before P's.
    input.mouseX = static_cast<int16_t>(d->clientViewport.x1 + 20);
    input.mouseY = static_cast<int16_t>(d->clientViewport.y1 + 15);
    Message press{0, MSG_MOUSE_DOWN, nullptr};
    EXPECT_EQ(d->HandleMessage(&press), 1);
    EXPECT_EQ(input.clickX, 20);
    EXPECT_EQ(input.clickY, 15);
    EXPECT_EQ(log, (std::vector<std::string>{"Q-", "P+"}));

    log.clear();
    input.mouseX = static_cast<int16_t>(regions.desktopViewport.x1 + 20);
    input.mouseY = static_cast<int16_t>(regions.desktopViewport.y1 + 20);
    EXPECT_EQ(d->HandleMessage(&press), 0) << "outside the client: the bell";
    EXPECT_TRUE(log.empty());
    // Deleted inside the test because the controls write to log, a local that would be gone before
    // TearDown runs.
    delete d;
}

TEST_F(WindowTest, RepaintBelowDrawsUncoveredWindowsBottomUp) {
    const uint8_t repaint = kWindowRepaintMode;
    // B and C lie apart, both under A; D covers all three.
    Window* a = OpenNew(1, 100, 100, 200, 150, repaint);
    OpenNew(2, 50, 50, 150, 150, repaint);
    OpenNew(3, 250, 50, 150, 150, repaint);
    // Makes the stacking differ from the opening order: A is first in the list but now lies above
    // B and C. A repaint that simply followed the list would log 1 first.
    a->Activate();
    Window* d = OpenNew(4, 20, 20, 430, 280, repaint);
    drawLog.clear();
    delete d;
    EXPECT_EQ(drawLog, (std::vector<int32_t>{2, 3, 1})) << "A lies above both, so it comes last";
    for (Window* q : OpenWindows()) {
        EXPECT_EQ(q->style, repaint) << "the style is left alone";
    }
}

TEST_F(WindowTest, RepaintBelowAlsoRedrawsWindowsAboveTheUncoveredOnes) {
    const uint8_t repaint = kWindowRepaintMode;
    OpenNew(1, 50, 50, 150, 150, repaint);
    OpenNew(2, 150, 150, 150, 150, repaint);
    // Taken with window 2 active and lying over window 1's corner, which is also the state that
    // must remain once D is gone.
    const std::vector<uint8_t> withoutD = Screen();
    delete desktop.windowList->nextWindow;
    delete desktop.windowList;

    OpenNew(1, 50, 50, 150, 150, repaint);
    // D lies over B's corner only; E over B's other corner, apart from D.
    Window* d = OpenNew(4, 30, 30, 60, 60, repaint);
    OpenNew(2, 150, 150, 150, 150, repaint);
    d->Activate();
    drawLog.clear();
    delete d;
    // D touches window 1 alone, but redrawing that one whole paints over the corner where window 2
    // lies above it, so window 2 must be drawn again after it.
    EXPECT_EQ(drawLog, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Screen() == withoutD);
}

TEST_F(WindowTest, WindowTooLargeForAnImageBufferRepaints) {
    Window* below = OpenNew(1, 40, 40, 200, 100);
    Window* big = OpenNew(2, 0, 0, kDw, kDh);
    EXPECT_TRUE(big->IsRepaintMode());
    EXPECT_FALSE(below->IsRepaintMode());
    // With no image to put back, closing has to draw what was covered, although the window below
    // saves images and was not opened in repaint mode.
    EXPECT_EQ(big->savedUnder, nullptr);
    drawLog.clear();
    delete big;
    EXPECT_EQ(drawLog, std::vector<int32_t>{1}) << "what it covered is repainted";
}

TEST_F(WindowTest, TitleBarShowsWhichWindowIsActive) {
    Window* a = OpenNew(1, 20, 20, 200, 150);
    Window* b = OpenNew(2, 300, 100, 200, 150);
    // Near the left end of the title bar, clear of the centred title.
    auto titleColour = [](const Window* w) {
        SetViewport(regions.screenViewport);
        // The point is 3 + 20 + 2 = 25 across, just right of the system box that ends at 23, and
        // 20 down, inside the title bar's 3 to 23.
        return getpixel(regions.desktopViewport.x1 + w->bounds.x1 + 3 + regions.titleBarHeight + 2,
                        regions.desktopViewport.y1 + w->bounds.y1 + 3 + regions.titleBarHeight - 3);
    };
    EXPECT_EQ(titleColour(a), LIGHTGRAY);
    EXPECT_EQ(titleColour(b), BLUE);
    a->Activate();
    EXPECT_EQ(titleColour(a), BLUE);
    EXPECT_EQ(titleColour(b), LIGHTGRAY);
    delete a;
    EXPECT_EQ(titleColour(b), BLUE);
}

// Sixty windows, each overlapping all the others: every path through the
// covering lists is a different order of the windows, so a walk that does
// not remember where it has been never ends.
TEST_F(WindowTest, ManyOverlappingWindowsAreEachRepaintedOnceAndStackTrue) {
    constexpr int kCount = 60;
    std::vector<Window*> windows;
    for (int i = 0; i < kCount; ++i) {
        // The last window starts at (246, 128) and the first ends at (310, 210), so even these two
        // overlap, and so do the pairs between them.
        windows.push_back(OpenNew(static_cast<int16_t>(i + 1), static_cast<int16_t>(10 + 4 * i),
                                  static_cast<int16_t>(10 + 2 * i), 300, 200, kWindowRepaintMode));
        events.theQueue.Clear();
    }
    drawLog.clear();
    // Sixty windows minus the last leave ids 1 to 59, and each must be logged exactly once, from
    // the bottom up.
    delete windows.back();
    windows.pop_back();
    std::vector<int32_t> bottomUp;
    for (int i = 1; i < kCount; ++i) {
        bottomUp.push_back(i);
    }
    EXPECT_EQ(drawLog, bottomUp);

    windows.front()->Activate();
    EXPECT_EQ(desktop.activeWindow, windows.front());
    EXPECT_EQ(windows.front()->coveredBy, nullptr);
    const std::vector<uint8_t> shown = Desktop();
    Restart();
    // Ids 2 to 59 in their old order with window 1 opened last give the stacking that activating
    // window 1 produced. Id 60 is left out because it was deleted. The pointers in windows are not
    // used after the restart.
    for (int i = 1; i < kCount - 1; ++i) {
        OpenNew(static_cast<int16_t>(i + 1), static_cast<int16_t>(10 + 4 * i),
                static_cast<int16_t>(10 + 2 * i), 300, 200, kWindowRepaintMode);
        events.theQueue.Clear();
    }
    OpenNew(1, 10, 10, 300, 200, kWindowRepaintMode);
    EXPECT_TRUE(Desktop() == shown);
}

// The invariants of the window manager, and the screen against the same
// windows opened afresh in an order that respects their stacking.
class StackingTest : public WindowTest {
  protected:
    static constexpr int kKinds = 5;
    StripedWindow* OpenKind(int k) {
        // The places mix both cases: 0 and 1 overlap, as do 1 and 3, while 0 and 2 or 2 and 3 lie
        // apart. All lie within the clamping limits, so the bounds are exactly these rectangles.
        static const Rect places[kKinds] = {R(20, 20, 260, 180), R(150, 90, 420, 260),
                                            R(330, 30, 560, 200), R(60, 200, 300, 370),
                                            R(240, 150, 600, 360)};
        const Rect& r = places[k];
        // The last kind repaints instead of saving images.
        return OpenNew(static_cast<int16_t>(k + 1), r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1,
                       k == kKinds - 1 ? kWindowRepaintMode : 0);
    }

    // A copy, so that callers can activate or delete windows without disturbing a walk over the
    // live list.
    static std::vector<Window*> Open() {
        std::vector<Window*> out;
        for (Window* q : OpenWindows()) {
            out.push_back(q);
        }
        return out;
    }

    static void ExpectInvariants() {
        EXPECT_TRUE(desktop.paints.Idle());
        const std::vector<Window*> open = Open();
        if (desktop.activeWindow != nullptr) {
            EXPECT_NE(std::find(open.begin(), open.end(), desktop.activeWindow), open.end());
            // The active window must be the top of whatever it overlaps. StackingOrder relies on
            // this when it holds the active window back to the end.
            EXPECT_EQ(desktop.activeWindow->coveredBy, nullptr);
        } else {
            EXPECT_TRUE(open.empty());
        }
        for (Window* w : open) {
            EXPECT_EQ(w->showState, kWindowShown);
            for (Window* q : open) {
                Rect overlap;
                // IntersectRects is true when the two have no area in common, hence the negation.
                // A window paired with itself counts as not overlapping, so it must not appear in
                // its own lists.
                const bool overlaps = q != w && !IntersectRects(q->bounds, w->bounds, overlap);
                const std::vector<Window*> above = Listed(CoveredBy(w));
                const std::vector<Window*> below = Listed(Covers(w));
                // Exactly one entry is wanted: a window listed twice makes this false and fails
                // the comparison with overlaps.
                const bool isAbove = std::count(above.begin(), above.end(), q) == 1;
                const bool isBelow = std::count(below.begin(), below.end(), q) == 1;
                EXPECT_EQ(isAbove || isBelow, overlaps) << w->id << " and " << q->id;
                EXPECT_FALSE(isAbove && isBelow) << w->id << " and " << q->id;
                EXPECT_EQ(isAbove, Holds(Covers(q), w)) << w->id << " and " << q->id;
                if (isAbove) {
                    EXPECT_GT(q->stackOrder, w->stackOrder) << w->id << " and " << q->id;
                }
            }
        }
    }

    static bool Holds(WindowNodeRange list, const Window* w) {
        const std::vector<Window*> v = Listed(list);
        return std::find(v.begin(), v.end(), w) != v.end();
    }

    // Bottom first, the active window last.
    static std::vector<int> StackingOrder() {
        std::vector<Window*> left = Open();
        std::vector<int> order;
        while (!left.empty()) {
            // Takes the first window in opening order whose covered windows have already been
            // placed. The active window waits until it alone is left, because the window opened
            // last becomes the active one when the order is replayed, and the title colours must
            // match.
            auto next = std::find_if(left.begin(), left.end(), [&](Window* w) {
                if (w == desktop.activeWindow && left.size() > 1) {
                    return false;
                }
                for (Window* below : Listed(Covers(w))) {
                    if (std::find(left.begin(), left.end(), below) != left.end()) {
                        return false;
                    }
                }
                return true;
            });
            if (next == left.end()) {
                ADD_FAILURE() << "covering has a cycle";
                break;
            }
            // Ids are kinds plus one, so this gives back the argument for OpenKind. It is read
            // before the erase, which invalidates the iterator.
            order.push_back((*next)->id - 1);
            left.erase(next);
        }
        return order;
    }
};

TEST_F(StackingTest, RandomOpeningActivatingAndClosingKeepsScreenAndListsTrue) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            const std::vector<Window*> open = Open();
            std::vector<int> closed;
            for (int k = 0; k < kKinds; ++k) {
                if (std::none_of(open.begin(), open.end(),
                                 [k](Window* w) { return w->id == k + 1; })) {
                    closed.push_back(k);
                }
            }
            const auto choice = static_cast<unsigned>(random() % 3);
            // With all five kinds open a choice of 0 cannot open another and falls through to the
            // closing branch; with none open, opening is forced whatever the choice.
            if ((choice == 0 || open.empty()) && !closed.empty()) {
                OpenKind(closed[random() % closed.size()]);
            } else if (choice == 1 && !open.empty()) {
                open[random() % open.size()]->Activate();
            } else if (!open.empty()) {
                // Closing on request: activated first, then destroyed.
                Window* gone = open[random() % open.size()];
                gone->Activate();
                delete gone;
            }
            ExpectInvariants();
            // Stops at the first broken step, since later steps would start from a state that is
            // already wrong.
            if (HasFailure()) {
                FAIL() << "seed " << seed << " step " << step;
            }
        }
        const std::vector<uint8_t> shown = Desktop();
        // Worked out before the restart, while the windows exist. The order holds kinds and not
        // pointers, so it stays usable afterwards.
        const std::vector<int> order = StackingOrder();
        Restart();
        for (int k : order) {
            OpenKind(k);
        }
        // Equal pixels show that the session's repaints and restored images left nothing stale,
        // compared with windows that were opened once and not moved in the stacking since.
        EXPECT_TRUE(Desktop() == shown) << "seed " << seed;
        Restart();
    }
}

}  // namespace
