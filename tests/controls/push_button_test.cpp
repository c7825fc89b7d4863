/*
 * Draws real push buttons on an emulated PC and checks them through single pixels in client
 * coordinates and through whole-screen copies. The fixture brings up machine, graphics mode and
 * button in that order, because the button measures its caption with the current font. The press
 * test also hooks the timer vector: SampleTimer runs while HandleMessage is still inside its delay
 * and leaves what it saw in namespace variables, as a handler receives only the registers. The
 * probe coordinates and a cleared sample must therefore be in place before the hook is installed.
 */
#include "controls/push_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "events/key_codes.h"
#include "events/message_queue.h"
#include "fresh_toolkit.h"
#include "gfx/draw.h"
#include "gfx/program_screen.h"
#include "host/test_machine.h"
#include "pc/graphics.h"
#include "pc/interrupts.h"
#include "pc/vga.h"

namespace {

// Returns a copy, so a picture kept here stays as it was while the button goes on drawing.
std::vector<uint8_t> Screen() {
    const uint8_t* p = pc::TheVga().Pixels();
    return std::vector<uint8_t>(p, p + pc::kScreenWidth * pc::kScreenHeight);
}

// What the screen showed at the first timer tick inside the press delay.
struct DelaySample {
    bool taken = false;
    // No colour is -1, so a probe that was never read cannot pass for one.
    int faceEdge = -1;   // a pixel of the white top edge of a raised face
    int underline = -1;  // a pixel of the hotkey underline
    // Starts true, so the check for an empty queue cannot pass without a sample.
    bool messagePending = true;
};
DelaySample sample;
int16_t sampleX, sampleY, underlineX, underlineY;
// The handler SampleTimer passes each tick on to; saved before the hook goes in and put back after
// the press.
pc::InterruptHandler previousTimer;

// Keeps the first tick only: later ticks may fall after the button has come up again and would
// overwrite the pushed-in picture.
void SampleTimer(pc::Registers& regs) {
    if (!sample.taken) {
        sample.taken = true;
        sample.faceEdge = getpixel(sampleX, sampleY);
        sample.underline = getpixel(underlineX, underlineY);
        sample.messagePending = !events.theQueue.IsEmpty();
    }
    if (previousTimer != nullptr) {
        previousTimer(regs);
    }
}

// Graphics mode with a white client area at absolute (100, 100), up before
// the button measures its caption.
struct ClientArea {
    ClientArea() {
        StartProgramScreen();
        // The viewport comes first, since the fill and all later drawing count from its corner.
        setviewport(100, 100, 500, 400, 1);
        FillRect(Rect{0, 0, 400, 300}, WHITE);
        // Drops whatever start-up queued, so that messages found later come from the button.
        events.theQueue.Clear();
    }
    ~ClientArea() { closegraph(); }
};

class PushButtonTest : public FreshToolkit {
  protected:
    pc::TestMachine machine;
    // Must stay between machine and button. Members are destroyed in reverse, so the button also
    // goes before closegraph().
    ClientArea area;
    // Bounds (20, 20, 120, 50).
    PushButton button{5, "&OK", 20, 20, 100, 30};
    const Rect& b = button.bounds;

    int16_t UnderlineY() const { return static_cast<int16_t>(button.labelY + textheight("U") + 2); }
    int16_t UnderlineX() const { return static_cast<int16_t>(button.labelX + 1); }

    // Counts pixels of one colour on a frame around the caption, two pixels out at left and right.
    // The frame is dotted, so no single pixel can be relied on. Both loops include the corners,
    // which count twice; only zero against non-zero means anything.
    int CountInFocusFrame(int colour) const {
        const int x1 = button.labelX - 2, y1 = button.labelY + 1;
        const int x2 = button.labelX + textwidth(button.label) + 2;
        const int y2 = button.labelY + textheight(button.label) + 2;
        int n = 0;
        for (int x = x1; x <= x2; ++x) {
            n += (getpixel(x, y1) == colour) + (getpixel(x, y2) == colour);
        }
        for (int y = y1; y <= y2; ++y) {
            n += (getpixel(x1, y) == colour) + (getpixel(x2, y) == colour);
        }
        return n;
    }
};

TEST_F(PushButtonTest, LayoutCentresTheCaptionEvenWhenItIsWiderThanTheButton) {
    EXPECT_EQ(button.style, kPushButtonKind);
    EXPECT_EQ(button.minValue, 0);
    EXPECT_EQ(button.maxValue, 1);
    EXPECT_EQ(button.value, 0);
    EXPECT_EQ(button.labelX, 20 + (100 - textwidth("OK")) / 2);
    EXPECT_EQ(button.labelY, 20 + (30 - textheight("OK")) / 2 - 2);

    PushButton narrow(6, "A much too long caption", 50, 0, 10, 30);
    EXPECT_LT(narrow.labelX, narrow.bounds.x1);
    // The space left over is negative here, which moves the caption left of the button. The
    // division rounds toward zero: a caption 175 wide would give (10 - 175) / 2 = -82, so labelX =
    // -32.
    EXPECT_EQ(narrow.labelX, 50 + (10 - textwidth("A much too long caption")) / 2);
}

TEST_F(PushButtonTest, RaisedAndPushedInPictures) {
    const int midY = (b.y1 + b.y2) / 2;
    button.Draw();
    EXPECT_EQ(getpixel(b.x1 + 10, b.y1), BLACK) << "outline";
    EXPECT_EQ(getpixel(b.x1 + 10, b.y1 + 1), WHITE) << "top edge";
    EXPECT_EQ(getpixel(b.x1 + 1, midY), WHITE) << "left edge";
    EXPECT_EQ(getpixel(b.x2 - 2, midY), DARKGRAY) << "right edge";
    EXPECT_EQ(getpixel(b.x1 + 10, b.y2 - 2), DARKGRAY) << "bottom edge";
    EXPECT_EQ(getpixel(b.x1 + 4, midY), LIGHTGRAY) << "face";
    EXPECT_EQ(getpixel(UnderlineX(), UnderlineY()), BLACK) << "hotkey underline";
    const std::vector<uint8_t> raised = Screen();

    EXPECT_EQ(button.SetValue(1), 1);
    EXPECT_EQ(button.value, 1);
    // The outline and edge points checked above, which must all take the face colour once the
    // button is down.
    const std::pair<int, int> edges[] = {{b.x1 + 10, b.y1},
                                         {b.x1 + 10, b.y1 + 1},
                                         {b.x1 + 1, midY},
                                         {b.x2 - 2, midY},
                                         {b.x1 + 10, b.y2 - 2}};
    for (const auto& [x, y] : edges) {
        EXPECT_EQ(getpixel(x, y), LIGHTGRAY) << x << "," << y << ": flat, no outline or edges";
    }
    EXPECT_EQ(getpixel(UnderlineX(), UnderlineY()), LIGHTGRAY) << "no underline";
    // Any black pixel will do, so the test does not depend on letter shapes. The rows end above
    // the underline, which therefore cannot count as ink.
    int ink = 0;
    for (int x = button.labelX; x < button.labelX + textwidth("OK"); ++x) {
        for (int y = button.labelY; y < button.labelY + textheight("OK"); ++y) {
            ink += getpixel(x, y) == BLACK;
        }
    }
    EXPECT_GT(ink, 0) << "the caption stays";

    EXPECT_EQ(button.SetValue(0), 1);
    EXPECT_EQ(button.value, 0);
    // The full comparison also catches leftovers of the pushed-in face that the single probes
    // would miss.
    EXPECT_EQ(Screen(), raised);
}

TEST_F(PushButtonTest, OutOfRangeValuesChangeNothing) {
    button.Draw();
    const std::vector<uint8_t> before = Screen();
    for (int16_t v : {int16_t{2}, int16_t{-1}}) {
        // SetValue returns 1 for refused values as well as accepted ones, so only value and the
        // screen show that nothing happened.
        EXPECT_EQ(button.SetValue(v), 1) << v;
        EXPECT_EQ(button.value, 0) << v;
        EXPECT_EQ(Screen(), before) << v;
    }
}

TEST_F(PushButtonTest, HiddenButtonDrawsNothingButStillShowsThePushedInFace) {
    button.flags |= kViewHidden;
    const std::vector<uint8_t> blank = Screen();
    button.Draw();
    EXPECT_EQ(Screen(), blank);
    button.SetValue(0);
    EXPECT_EQ(Screen(), blank);
    button.SetValue(1);
    // The client area is white, so light gray here proves that SetValue(1) painted the face in
    // spite of kViewHidden.
    EXPECT_EQ(getpixel(b.x1 + 10, b.y1 + 1), LIGHTGRAY);
}

TEST_F(PushButtonTest, FocusOutlineAndItsRemoval) {
    button.Draw();
    const int midY = (b.y1 + b.y2) / 2;
    button.GainFocus();
    EXPECT_GT(CountInFocusFrame(DARKGRAY), 0) << "dotted frame around the caption";
    EXPECT_EQ(getpixel(b.x1 - 1, midY), BLACK) << "outer outline pixel";
    EXPECT_EQ(getpixel(b.x1, midY), BLACK) << "inner outline pixel";

    button.LoseFocus();
    EXPECT_EQ(CountInFocusFrame(DARKGRAY), 0);
    EXPECT_EQ(getpixel(b.x1 - 1, midY), WHITE);
    EXPECT_EQ(getpixel(b.x1, midY), BLACK) << "the face keeps its own outline";
}

// The focus outline lies one pixel out on all four sides, nothing two out;
// losing the focus whitens it there again.
TEST_F(PushButtonTest, TheFocusOutlineGoesRoundAllFourSides) {
    button.Draw();
    const int midX = (b.x1 + b.x2) / 2, midY = (b.y1 + b.y2) / 2;
    // Each side has a point on the bounds and a step outward. For the left side that is (20, 35)
    // and -1, so x = 19 must be black and x = 18 still white.
    const struct {
        const char* side;
        int dx, dy;
        int x, y;
    } sides[] = {{"left", -1, 0, b.x1, midY},
                 {"right", 1, 0, b.x2, midY},
                 {"top", 0, -1, midX, b.y1},
                 {"bottom", 0, 1, midX, b.y2}};
    button.GainFocus();
    for (const auto& s : sides) {
        EXPECT_EQ(getpixel(s.x + s.dx, s.y + s.dy), BLACK) << s.side;
        EXPECT_EQ(getpixel(s.x + 2 * s.dx, s.y + 2 * s.dy), WHITE) << s.side;
    }
    button.LoseFocus();
    for (const auto& s : sides) {
        EXPECT_EQ(getpixel(s.x + s.dx, s.y + s.dy), WHITE) << s.side;
    }
}

TEST_F(PushButtonTest, KeysThatPressAndKeysThatDoNot) {
    const struct {
        uint16_t key;
        int16_t handled;
    } cases[] = {{KEY_ENTER, 1}, {KEY_SPACE, 1}, {0x0F09, 0},
                 {0x1800, 0},    {0x011B, 0},    {0x1C00, 0}};
    for (const auto& c : cases) {
        // A press accepted in one case leaves its message behind, which would spoil the
        // empty-queue check of the next.
        events.theQueue.Clear();
        EXPECT_EQ(button.HandleKey(c.key), c.handled) << std::hex << c.key;
        EXPECT_EQ(events.theQueue.IsEmpty(), c.handled == 0) << std::hex << c.key;
    }
}

TEST_F(PushButtonTest, PressShowsThePushedInFaceDuringTheDelayThenPosts) {
    button.Draw();
    button.GainFocus();
    const auto focused = Screen();
    const int midY = (b.y1 + b.y2) / 2;
    // This point is white on a raised button and light gray on a pushed one, so one pixel tells
    // the two apart.
    sampleX = static_cast<int16_t>(b.x1 + 10);
    sampleY = static_cast<int16_t>(b.y1 + 1);
    underlineX = UnderlineX();
    underlineY = UnderlineY();

    const struct {
        const char* how;
        uint32_t code;
        uint16_t key;
    } presses[] = {
        {"Enter", MSG_KEY, KEY_ENTER}, {"Space", MSG_KEY, KEY_SPACE}, {"mouse", MSG_MOUSE_DOWN, 0}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.how);
        events.theQueue.Clear();
        sample = DelaySample{};
        previousTimer = pc::GetVector(pc::kTimerVector);
        pc::SetVector(pc::kTimerVector, SampleTimer);
        // The message itself names no key, so the key goes into events.lastKey before the call.
        events.lastKey = p.key;
        Message m{0, p.code, nullptr};
        EXPECT_EQ(button.HandleMessage(&m), 1);
        // Restored in every round: otherwise the next one would save SampleTimer as previousTimer,
        // and the handler would call itself without end.
        pc::SetVector(pc::kTimerVector, previousTimer);

        // Stops here if no tick came, as the checks below would only see the start values of the
        // sample.
        ASSERT_TRUE(sample.taken) << "the delay let the clock run";
        EXPECT_EQ(sample.faceEdge, LIGHTGRAY) << "pushed in during the delay";
        EXPECT_EQ(sample.underline, LIGHTGRAY);
        EXPECT_FALSE(sample.messagePending) << "posted only after the delay";

        Message posted;
        ASSERT_TRUE(events.theQueue.Get(posted));
        EXPECT_EQ(posted.id, 5);
        EXPECT_EQ(posted.code, MSG_BUTTON_PRESSED);
        EXPECT_EQ(posted.object, &button);
        // A second Get must fail: one press posts exactly one message.
        EXPECT_FALSE(events.theQueue.Get(posted));

        EXPECT_EQ(getpixel(sampleX, sampleY), WHITE) << "raised again";
        EXPECT_EQ(getpixel(underlineX, underlineY), BLACK);
        EXPECT_GT(CountInFocusFrame(DARKGRAY), 0) << "the focused button keeps its dotted frame";
        EXPECT_EQ(getpixel(b.x1 - 1, midY), BLACK) << "the outer focus outline stays";
        EXPECT_EQ(Screen(), focused) << "up again exactly as focused before the press";
    }
}

}  // namespace
