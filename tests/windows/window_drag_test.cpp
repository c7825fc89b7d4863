/*
 * Follows a window drag from its start to its end, by keyboard and by mouse. Ctrl-F5, or a press
 * on the title or the corner, sets desktop.dragMode and starts the outline, dragRect, at the
 * window's bounds; HandleKey and DragStep then change the outline while bounds stays put. Esc
 * drops the outline, and Enter posts MSG_DRAG_END, which the window has to handle before it takes
 * its new place. The event queue and the desktop and input globals are shared by these steps, so
 * the tests set or clear them first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drawing_state.h"
#include "events/key_codes.h"
#include "window_fixture.h"
#include "windows/window.h"

namespace {

using DragTest = WindowTest;

// Arrow and corner keys with a zero low byte move the outline; the same scan codes with a digit in
// the low byte move just x2 and y2. Arrows step by 1 and corner keys by 10, with each axis judged
// by itself. From x1 = 11 a ten-step would reach 1 and is cut to stop at 2, but from 10 it would
// reach 0 and that axis stays. When sizing, x2 = 211 shrinks to 201, while 210 stays because the
// width would fall to 100.
TEST_F(DragTest, KeyboardStepMovesAndSizesTheOutlineWithinItsLimits) {
    constexpr int16_t W = kDw;
    constexpr int16_t H = kDh;
    const Rect mid = R(100, 100, 300, 250);
    const struct {
        uint16_t key;
        Rect from, to;
    } cases[] = {
        {0x4B00, mid, R(99, 100, 299, 250)},
        {0x4B00, R(2, 100, 202, 250), R(2, 100, 202, 250)},
        {0x4D00, mid, R(101, 100, 301, 250)},
        {0x4D00, R(400, 100, W - 2, 250), R(400, 100, W - 2, 250)},
        {0x4800, mid, R(100, 99, 300, 249)},
        {0x4800, R(100, 2, 300, 152), R(100, 2, 300, 152)},
        {0x5000, mid, R(100, 101, 300, 251)},
        {0x5000, R(100, 200, 300, H - 2), R(100, 200, 300, H - 2)},
        {0x4700, mid, R(90, 90, 290, 240)},
        {0x4700, R(10, 11, 200, 250), R(10, 2, 200, 241)},
        {0x4900, mid, R(110, 90, 310, 240)},
        {0x4900, R(100, 10, W - 10, 250), R(100, 10, W - 10, 250)},
        {0x4F00, mid, R(90, 110, 290, 260)},
        {0x4F00, R(11, 100, 300, H - 10), R(2, 100, 291, H - 10)},
        {0x5100, mid, R(110, 110, 310, 260)},
        {0x5100, R(100, 100, W - 11, H - 10), R(109, 100, W - 2, H - 10)},
        {0x4B34, mid, R(100, 100, 299, 250)},
        {0x4B34, R(100, 100, 200, 250), R(100, 100, 200, 250)},
        {0x4D36, mid, R(100, 100, 301, 250)},
        {0x4D36, R(100, 100, W, 250), R(100, 100, W, 250)},
        {0x4838, mid, R(100, 100, 300, 249)},
        {0x4838, R(100, 100, 300, 200), R(100, 100, 300, 200)},
        {0x5032, mid, R(100, 100, 300, 251)},
        {0x5032, R(100, 100, 300, H), R(100, 100, 300, H)},
        {0x4737, mid, R(100, 100, 290, 240)},
        {0x4737, R(100, 100, 210, 210), R(100, 100, 210, 210)},
        {0x4737, R(100, 100, 211, 210), R(100, 100, 201, 210)},
        {0x4939, mid, R(100, 100, 310, 240)},
        {0x4939, R(100, 100, W - 10, 210), R(100, 100, W - 10, 210)},
        {0x4F31, mid, R(100, 100, 290, 260)},
        {0x4F31, R(100, 100, 210, H - 10), R(100, 100, 210, H - 10)},
        {0x5133, mid, R(100, 100, 310, 260)},
        {0x5133, R(100, 100, W - 10, H - 10), R(100, 100, W - 10, H - 10)},
        {0x6100, mid, mid},
        {0x1E61, mid, mid},
    };
    Window* w = OpenNew(1, 100, 100, 200, 150);
    ASSERT_EQ(w->HandleKey(KEY_CTRL_F5), 1);
    EXPECT_EQ(desktop.dragMode, kDragMoving);
    events.theQueue.Clear();
    for (const auto& c : cases) {
        // Each row overwrites the outline, so one drag serves the whole table and no step depends
        // on the row before.
        w->dragRect = c.from;
        EXPECT_EQ(w->HandleKey(c.key), 1) << std::hex << c.key;
        EXPECT_EQ(w->dragRect, c.to) << std::hex << c.key;
    }
    EXPECT_TRUE(events.theQueue.IsEmpty()) << "Ctrl-F4 is a drag key while dragging";
    EXPECT_EQ(w->bounds, mid);
}

// The outline looks the same whatever the caller had selected, and the
// caller has it again afterwards.
TEST_F(DragTest, TheOutlineGivesTheCallerItsDrawingStateBack) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    w->dragRect = R(80, 90, 320, 260);
    const DrawingState callers[] = {
        {{w->clientViewport.x1, w->clientViewport.y1, w->clientViewport.x2, w->clientViewport.y2,
          1},
         BLACK,
         SOLID_LINE,
         0xFFFF,
         NORM_WIDTH,
         COPY_PUT,
         SOLID_FILL,
         WHITE},
        {{0, 0, 639, 479, 0}, RED, DOTTED_LINE, 0x5555, THICK_WIDTH, COPY_PUT, EMPTY_FILL, BLUE},
        {{5, 45, 634, 434, 1}, YELLOW, USERBIT_LINE, 0x3C3C, NORM_WIDTH, XOR_PUT, SOLID_FILL, CYAN},
    };
    const std::vector<uint8_t> before = Screen();
    std::vector<uint8_t> outlined;
    for (const DrawingState& caller : callers) {
        caller.Select();
        w->DrawDragOutline();
        EXPECT_EQ(DrawingState::Current(), caller);
        if (outlined.empty()) {
            outlined = Screen();
            EXPECT_FALSE(outlined == before) << "the outline shows";
        }
        EXPECT_TRUE(Screen() == outlined) << caller;
        // Drawing the outline a second time takes it away again, so the draws must come in pairs
        // with dragRect unchanged between them.
        w->DrawDragOutline();
        EXPECT_EQ(DrawingState::Current(), caller);
        EXPECT_TRUE(Screen() == before) << caller;
    }
}

TEST_F(DragTest, KeypadSizingStopsAtAWidthOfOneHundred) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    w->HandleKey(KEY_CTRL_F5);
    // 100 presses bring the width from 200 to 100, and the other 50 do nothing.
    for (int i = 0; i < 150; ++i) {
        w->HandleKey(0x4B34);
    }
    EXPECT_EQ(w->dragRect.x2 - w->dragRect.x1, 100);
    w->dragRect = R(100, 100, 300, 250);
    // Steps of 10 stop earlier: 200 goes down to 110, and the next step would give 100, which a
    // ten-step does not take.
    for (int i = 0; i < 30; ++i) {
        w->HandleKey(0x4737);
    }
    EXPECT_GT(w->dragRect.x2 - w->dragRect.x1, 100);
    EXPECT_LE(w->dragRect.x2 - w->dragRect.x1, 110);
}

TEST_F(DragTest, EscCancelsLeavingTheScreenAsItWas) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    events.theQueue.Clear();
    const std::vector<uint8_t> before = Desktop();
    w->HandleKey(KEY_CTRL_F5);
    w->HandleKey(KEY_LEFT);
    w->HandleKey(0x5133);
    EXPECT_FALSE(Desktop() == before) << "the outline shows";
    EXPECT_EQ(w->HandleKey(KEY_ESC), 1);
    EXPECT_EQ(desktop.dragMode, kDragNone);
    EXPECT_EQ(w->bounds, R(100, 100, 300, 250));
    EXPECT_TRUE(Desktop() == before);
    EXPECT_TRUE(events.theQueue.IsEmpty());
}

TEST_F(DragTest, EnterAppliesTheOutlineTheArrowsKeptWholeInsideTheDesktop) {
    Window* w = OpenNew(1, 5, 4, 200, 150);
    w->HandleKey(KEY_CTRL_F5);
    // From (5, 4) three lefts and two ups reach the limit of 2; the remaining presses must neither
    // move nor shrink the outline.
    for (int i = 0; i < 8; ++i) {
        w->HandleKey(KEY_LEFT);
        w->HandleKey(KEY_UP);
    }
    EXPECT_EQ(w->dragRect, R(2, 2, 202, 152)) << "the arrows stop where the window may go";
    events.theQueue.Clear();
    // Enter ends the drag and posts one message; the new bounds are applied when the window
    // handles it below.
    EXPECT_EQ(w->HandleKey(KEY_ENTER), 1);
    EXPECT_EQ(desktop.dragMode, kDragNone);
    const std::vector<Message> posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_DRAG_END);
    EXPECT_EQ(posted[0].object, w);

    Message end = posted[0];
    EXPECT_EQ(w->HandleMessage(&end), 1);
    EXPECT_EQ(w->bounds, R(2, 2, 202, 152)) << "moved, not shrunk";
    EXPECT_EQ(desktop.activeWindow, w);
    const std::vector<uint8_t> applied = Desktop();
    delete w;
    // A fresh window at the same place shows what the pixels have to be. It needs the same id,
    // because the stripes take their colours from it.
    OpenNew(1, 2, 2, 200, 150);
    EXPECT_TRUE(Desktop() == applied) << "no outline is left behind";
}

// Only the distance from anchor to mouse counts. Moving by -150 would put x1 at -50, so the
// outline is held at 2 and x2 becomes 202, keeping the width; sizing by -150 would leave a width
// of 50, so it is held at 100.
TEST_F(DragTest, MouseStepMovesTheWholeOutlineInsideAndSizesToNoLessThanOneHundred) {
    const struct {
        uint8_t mode;
        int16_t dx, dy;
        Rect to;
    } cases[] = {
        {kDragMoving, 30, -20, R(130, 80, 330, 230)},
        {kDragMoving, -150, -120, R(2, 2, 202, 152)},
        {kDragMoving, 500, 300, R(kDw - 202, kDh - 152, kDw - 2, kDh - 2)},
        {kDragMoving, 0, 1000, R(100, kDh - 152, 300, kDh - 2)},
        {kDragSizing, 30, -20, R(100, 100, 330, 230)},
        {kDragSizing, 1000, 1000, R(100, 100, kDw - 2, kDh - 2)},
        {kDragSizing, -1000, -1000, R(100, 100, 200, 200)},
        {kDragSizing, -150, 10, R(100, 100, 200, 260)},
    };
    Window* w = OpenNew(1, 100, 100, 200, 150);
    for (const auto& c : cases) {
        desktop.dragMode = c.mode;
        w->dragRect = R(100, 100, 300, 250);
        desktop.dragAnchorX = 200;
        desktop.dragAnchorY = 300;
        input.mouseX = static_cast<int16_t>(200 + c.dx);
        input.mouseY = static_cast<int16_t>(300 + c.dy);
        DragStep();
        EXPECT_EQ(w->dragRect, c.to) << int(c.mode) << " " << c.dx << "," << c.dy;
        // The anchor follows the mouse even when the outline was held back, so the next step is
        // measured from here.
        EXPECT_EQ(desktop.dragAnchorX, input.mouseX);
        EXPECT_EQ(desktop.dragAnchorY, input.mouseY);
    }
}

TEST_F(DragTest, AMouseStepQueuedBehindTheEndOfItsDragDrawsNothing) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    const std::vector<uint8_t> before = Desktop();
    w->HandleKey(KEY_CTRL_F5);
    w->HandleKey(KEY_ESC);
    // The mouse is 60 and 40 pixels away from the anchor, so a step that ignored the ended drag
    // would have something to draw.
    desktop.dragAnchorX = 200;
    desktop.dragAnchorY = 300;
    input.mouseX = 260;
    input.mouseY = 340;
    DragStep();
    EXPECT_TRUE(Desktop() == before) << "no outline drawn";
    EXPECT_EQ(w->dragRect, w->bounds);
}

TEST_F(DragTest, PressOnTheTitleMovesOnTheCornerSizes) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    // Points are relative to the window, 200 x 150 here: (200, 150) is its very corner, and (197,
    // 147) lies 3 pixels inside.
    const struct {
        int16_t x, y;
        uint8_t mode;
    } cases[] = {{100, 10, kDragMoving}, {197, 147, kDragSizing}, {200, 150, kDragSizing}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> before = Desktop();
        EXPECT_EQ(PressIn(*w, c.x, c.y), 1);
        EXPECT_EQ(desktop.dragMode, c.mode);
        EXPECT_EQ(w->dragRect, w->bounds);
        EXPECT_EQ(desktop.dragAnchorX, input.mouseX);
        EXPECT_EQ(desktop.dragAnchorY, input.mouseY);
        w->HandleKey(KEY_ESC);
        EXPECT_TRUE(Desktop() == before);
    }
}

TEST_F(DragTest, MaximizeTwiceThenRestore) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    EXPECT_EQ(PressIn(*w, w->maximizeBoxRect.x1 + 5, 10), 1);
    // The press itself saves the old bounds, which is why this is checked before Deliver applies
    // the new size.
    EXPECT_EQ(w->restoreRect, R(100, 100, 300, 250));
    Deliver();
    EXPECT_EQ(w->bounds, R(10, 10, kDw - 10, kDh - 10));
    EXPECT_EQ(desktop.activeWindow, w);
    EXPECT_TRUE(w->IsRepaintMode()) << "its image would not fit one buffer";

    // Maximizing again saves the maximized bounds over the original ones, so the restore that
    // follows changes nothing.
    PressIn(*w, w->maximizeBoxRect.x1 + 5, 10);
    Deliver();
    EXPECT_EQ(w->restoreRect, w->bounds);
    PressIn(*w, w->restoreBoxRect.x1 + 5, 10);
    Deliver();
    EXPECT_EQ(w->bounds, R(10, 10, kDw - 10, kDh - 10));
}

// A restoreRect exists from the start, different from the bounds the window was opened with, and
// the press posts a message to apply it.
TEST_F(DragTest, RestoreOnANeverMaximizedWindowAppliesItsFirstRestoreRect) {
    Window* w = OpenNew(1, 100, 100, 200, 150);
    events.theQueue.Clear();
    EXPECT_EQ(PressIn(*w, w->restoreBoxRect.x1 + 5, 10), 1);
    const std::vector<Message> posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code, MSG_WINDOW_SET_RECT);
    Message set = posted[0];
    w->HandleMessage(&set);
    EXPECT_EQ(w->bounds, R(20, 20, 310, 210));
    EXPECT_EQ(w->clientViewport, (ViewportRec{28, 88, 312, 272, 1}));
}

}  // namespace
