/*
 * Runs MouseCursor against a stub driver placed in the mouse interrupt vector, to check which
 * services are requested, in what order and with which registers. The stub logs a request in the
 * global calls list and then fills in its answer. SetUp empties that list, and tests empty it
 * again to leave out the calls made by construction. For the drawing tests the cursor is put in
 * input.theMouse, the pointer that drawing code goes through to hide and show it.
 */
#include "gfx/mouse_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "fresh_toolkit.h"
#include "gfx/draw.h"
#include "pc/graphics.h"
#include "pc/interrupts.h"

namespace {

// A driver that records every call and answers with fixed values.
std::vector<pc::Registers> calls;

void RecordingDriver(pc::Registers& regs) {
    // Logged before the switch overwrites the registers, so the list holds what was asked, not
    // what was answered. A press count request for button 1 therefore stays in the log with bx 1
    // although the answer is 0.
    calls.push_back(regs);
    switch (regs.ax) {
        case 0:
            regs.ax = 0xFFFF;
            break;
        case 3:
            regs.bx = 1;
            regs.cx = 123;
            regs.dx = 45;
            break;
        case 5:
            regs.bx = regs.bx == 0 ? 2 : 0;
            break;
        case 6:
            regs.bx = regs.bx == 0 ? 3 : 0;
            break;
        default:
            break;
    }
}

std::vector<uint16_t> Services() {
    std::vector<uint16_t> out;
    for (const pc::Registers& r : calls) {
        out.push_back(r.ax);
    }
    return out;
}

class MouseCursorTest : public FreshToolkit {
  protected:
    void SetUp() override {
        previous = pc::GetVector(pc::kMouseDriverVector);
        pc::SetVector(pc::kMouseDriverVector, RecordingDriver);
        calls.clear();
    }
    void TearDown() override {
        // Deleted while the stub is still installed, because the destructor calls the driver.
        // Deleting null is harmless for tests that made no cursor or already removed it.
        delete input.theMouse;
        input.theMouse = nullptr;
        pc::SetVector(pc::kMouseDriverVector, previous);
    }
    pc::InterruptHandler previous = nullptr;
};

using Seq = std::vector<uint16_t>;

TEST_F(MouseCursorTest, ConstructionResetsPlacesAndShowsDestructionResets) {
    input.mouseX = 9;
    input.mouseY = 9;
    input.theMouse = new MouseCursor;
    // Service 3 is absent, so the zero position checked below was not read from the driver, which
    // would have answered 123, 45.
    EXPECT_EQ(Services(), (Seq{0, 4, 1}));
    EXPECT_EQ(calls[1].cx, 0);
    EXPECT_EQ(calls[1].dx, 0);
    EXPECT_EQ(input.mouseX, 0);
    EXPECT_EQ(input.mouseY, 0);
    EXPECT_EQ(input.theMouse->shown, 1);
    calls.clear();
    delete input.theMouse;
    input.theMouse = nullptr;
    EXPECT_EQ(Services(), (Seq{0x0C, 0}));
    EXPECT_EQ(calls[0].cx, 0);
}

TEST_F(MouseCursorTest, ShowAndHideFollowTheShownMark) {
    MouseCursor mouse;
    calls.clear();
    mouse.HideForDrawing();
    mouse.HideForDrawing();  // nested brackets: two hides, two shows
    mouse.ShowAfterDrawing();
    mouse.ShowAfterDrawing();
    // The mark has to stay at 1 between hide and show, because ShowAfterDrawing does nothing
    // without it. A real driver counts hides, so each one needs its own show.
    EXPECT_EQ(Services(), (Seq{2, 2, 1, 1}));
    EXPECT_EQ(mouse.shown, 1);
    calls.clear();
    mouse.Hide(false);
    EXPECT_EQ(mouse.shown, 0);
    mouse.Hide(false);         // already hidden: nothing
    mouse.HideForDrawing();    // nothing
    mouse.ShowAfterDrawing();  // not marked as shown: nothing
    EXPECT_EQ(Services(), (Seq{2}));
    calls.clear();
    mouse.Show(false);
    mouse.Show(false);  // issued again while visible
    EXPECT_EQ(Services(), (Seq{1, 1}));
    EXPECT_EQ(mouse.shown, 1);
}

TEST_F(MouseCursorTest, PositionAndCountsComeFromTheDriver) {
    MouseCursor mouse;
    EXPECT_TRUE(mouse.Reset());
    mouse.GetPosition();
    EXPECT_EQ(input.mouseX, 123);
    EXPECT_EQ(input.mouseY, 45);
    EXPECT_EQ(mouse.GetPressCount(0), 2);
    EXPECT_EQ(mouse.GetReleaseCount(0), 3);
    EXPECT_EQ(mouse.GetPressCount(1), 0);
    EXPECT_EQ(calls.back().ax, 5);
    EXPECT_EQ(calls.back().bx, 1);  // the button asked for
}

TEST_F(MouseCursorTest, ResetReportsAMissingDriver) {
    MouseCursor mouse;
    // Replaced after construction, so that Reset is what meets the missing driver.
    pc::SetVector(pc::kMouseDriverVector, pc::IretHandler);
    EXPECT_FALSE(mouse.Reset());
    // The stub must be back before the local mouse is destroyed at the end of the test, which
    // happens before TearDown.
    pc::SetVector(pc::kMouseDriverVector, RecordingDriver);
}

TEST_F(MouseCursorTest, DrawingHidesTheCursorAroundEachPrimitive) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    input.theMouse = new MouseCursor;
    calls.clear();
    RaisedBox(Rect{10, 10, 40, 30});
    DrawRoundRect(Rect{50, 10, 70, 30}, 2, 2);
    const Seq services = Services();
    ASSERT_FALSE(services.empty());
    // An even count keeps services[i + 1] in range below. Strict pairs of 2 and 1 also show that
    // no bracket is nested in another.
    ASSERT_EQ(services.size() % 2, 0u);
    for (size_t i = 0; i < services.size(); i += 2) {
        EXPECT_EQ(services[i], 2) << i;
        EXPECT_EQ(services[i + 1], 1) << i;
    }
    // A rounded rectangle is eight primitives, each in a bracket of its own.
    EXPECT_GE(services.size(), 2u * (1 + 8 + 2 + 8));
    EXPECT_EQ(input.theMouse->shown, 1);
}

TEST_F(MouseCursorTest, WithoutAMouseDrawingNeverCallsTheDriver) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    RaisedBox(Rect{10, 10, 40, 30});
    WindowFrame(Rect{100, 100, 300, 250});
    DrawWindowDecor(Rect{100, 100, 300, 250}, "Title", BLUE, WHITE);
    ArrowGlyph(0, 0, 15, 19, ArrowUp, BLACK);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
