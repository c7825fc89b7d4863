/*
 * Checks the timer, keyboard, critical error and mouse handlers by delivering events to the
 * headless machine and reading the messages they post. The handlers share the message queue with
 * the program, and what is pending there decides much of what they do: ticks and keys are held
 * back when the newest message is already one of theirs or when 20 messages wait, while mouse
 * events are still posted. A key message carries no code; the code is in events.lastKey, which the
 * next accepted key overwrites. Tests therefore drain the queue at chosen moments, and moving a
 * Drain changes what is being tested.
 */
#include "app/interrupt_handlers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/application.h"
#include "events/key_codes.h"
#include "gfx/mouse_cursor.h"
#include "pc/bios.h"
#include "pc_fixture.h"
#include "windows/window.h"

namespace {

class HandlerTest : public PcTest {
  protected:
    // The machine must run before the hooks go in, and TearDown takes them out before it stops.
    void SetUp() override {
        PcTest::SetUp();
        HookInterrupts();
    }
    void TearDown() override {
        UnhookInterrupts();
        PcTest::TearDown();
    }
    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            pc::TheMachine().DeliverTick();
        }
    }
    // Alt held while keypad digits are typed with NumLock on; the keypad's scan
    // codes from 47h are 7 8 9 - 4 5 6 + 1 2 3 0.
    static void Compose(const char* digits) {
        // Indexed by digit, so '5' gives 0x4C. The strings must hold digits only, as anything else
        // would index outside the table.
        static const uint8_t kScan[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
        Scan(0x38, false, true);
        for (const char* d = digits; *d; ++d) {
            Scan(kScan[*d - '0'], false, true);
            Scan(kScan[*d - '0'], true, true);
        }
        // Releasing Alt is what makes the BIOS deliver the composed code, so it comes after all
        // the digits.
        Scan(0x38, true, true);
    }

    // Brings the queue to a chosen load with messages that are neither ticks nor keys.
    static void Fill(int pending) {
        for (int i = 0; i < pending; ++i) {
            events.theQueue.Post(i, MSG_COMMAND, nullptr);
        }
    }
};

TEST_F(HandlerTest, TicksArePostedAfter21And41CountedTicks) {
    std::vector<std::pair<int, uint32_t>> posted;
    // Draining after each tick keeps a pending message from stopping the count. The two counters
    // run independently: multiples of 21 give 21, 42, 63 and 84, multiples of 41 give 41 and 82.
    for (int tick = 1; tick <= 84; ++tick) {
        Ticks(1);
        for (const Message& m : Drain()) {
            posted.emplace_back(tick, m.code);
        }
    }
    const std::vector<std::pair<int, uint32_t>> expected = {
        {21, MSG_TICK}, {41, MSG_SLOW_TICK}, {42, MSG_TICK},
        {63, MSG_TICK}, {82, MSG_SLOW_TICK}, {84, MSG_TICK}};
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(pc::TheMachine().biosTicks(), 84u);
}

TEST_F(HandlerTest, APendingTickStopsTheCountingButNotTheBios) {
    Ticks(21);
    ASSERT_EQ(events.theQueue.Newest().code, MSG_TICK);
    const uint32_t bios = pc::TheMachine().biosTicks();
    Ticks(100);
    EXPECT_EQ(Drain().size(), 1u);
    // Went back to zero when the 21st tick was posted and stayed there through the next 100. The
    // slow counter is not due until 41, so it stands at 21.
    EXPECT_EQ(interrupts.tickCount, 0);
    EXPECT_EQ(interrupts.slowTickCount, 21);
    EXPECT_EQ(pc::TheMachine().biosTicks(), bios + 100);
    // A pending tick that is not the newest message no longer blocks.
    events.theQueue.Post(0, MSG_TICK, nullptr);
    events.theQueue.Post(0, MSG_KEY, nullptr);
    Ticks(3);
    EXPECT_EQ(interrupts.tickCount, 3);
}

TEST_F(HandlerTest, UnderLoadTicksAreNotCounted) {
    // Twenty pending messages are the point where counting stops; both counters are still at zero
    // after 50 ticks.
    Fill(20);
    Ticks(50);
    EXPECT_EQ(interrupts.tickCount, 0);
    EXPECT_EQ(interrupts.slowTickCount, 0);
    Message m;
    events.theQueue.Get(m);  // 19 pending: counting again
    Ticks(5);
    EXPECT_EQ(interrupts.tickCount, 5);
}

// TranslateKey gets the code and the shift state as arguments, so no machine is started. The
// listed grey keys lose their E0 low byte, as in 0x48E0 to 0x4800, but 0x54E0 stays as it is.
// Codes with E0 in the high byte become the main Enter's, whatever the shift state. Alt+Space
// needs Alt, and the two arrows need Ctrl and Alt together.
TEST(TranslateKeyTest, GreyKeysAltSpaceAndCtrlAltArrows) {
    const uint16_t alt = pc::kShiftAlt, ctrl = pc::kShiftCtrl;
    struct Case {
        uint16_t code, shift, expected;
    } cases[] = {
        {0x47E0, 0, 0x4700},
        {0x48E0, 0, 0x4800},
        {0x49E0, 0, 0x4900},
        {0x4BE0, 0, 0x4B00},
        {0x4DE0, 0, 0x4D00},
        {0x4FE0, 0, 0x4F00},
        {0x50E0, 0, 0x5000},
        {0x51E0, 0, 0x5100},
        {0x52E0, 0, 0x5200},
        {0x53E0, 0, 0x5300},
        {0x73E0, 0, 0x7300},
        {0x74E0, 0, 0x7400},
        {0x8DE0, 0, 0x8D00},
        {0x91E0, 0, 0x9100},
        {0x4800, 0, 0x4800},
        {0x3920, alt, KEY_ALT_SPACE},
        {0x3920, 0, 0x3920},
        {0x3920, ctrl, 0x3920},
        {0x9B00, alt | ctrl, KEY_CTRL_ALT_LEFT},
        {0x9B00, alt, 0x9B00},
        {0x9D00, alt | ctrl, KEY_CTRL_ALT_RIGHT},
        {0x9D00, alt, 0x9D00},
        {0x1E61, alt | ctrl, 0x1E61},
        {0x54E0, 0, 0x54E0},
        {0x1C0D, 0, 0x1C0D},
        {0xE00D, 0, 0x1C0D},
        {0xE00D, alt, 0x1C0D},
        {0xE00A, ctrl, 0x1C0A},
        {0xA600, alt, 0xA600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateKey(c.code, c.shift), c.expected) << std::hex << c.code;
    }
}

TEST_F(HandlerTest, KeysArriveTranslatedInLastKey) {
    Key(0x48E0);
    auto messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].code, MSG_KEY);
    EXPECT_EQ(messages[0].object, nullptr);
    EXPECT_EQ(events.lastKey, 0x4800);
    uint16_t left = 0;
    // The handler has taken the key out of the BIOS buffer, so the program gets it through the
    // queue alone.
    EXPECT_FALSE(pc::BiosPeekKey(&left));
    Scan(0x38, false);  // Alt down
    Key(0x3920);
    Scan(0x38, true);
    EXPECT_EQ(events.lastKey, KEY_ALT_SPACE);
    Key(0x3920);
    EXPECT_EQ(events.lastKey, 0x3920);
    // The same raw code came twice, but translation made two different keys of it, so the second
    // was not dropped as a repeat.
    EXPECT_EQ(Drain().size(), 2u);
}

TEST_F(HandlerTest, ARepeatOfThePendingKeyIsDropped) {
    Key(0x1E61);
    Key(0x1E61);
    Key(0x1E61);
    EXPECT_EQ(Drain().size(), 1u);
    // Two different keys: two messages, both read with the second key.
    Key(0x1E61);
    Key(0x3062);
    EXPECT_EQ(Drain().size(), 2u);
    EXPECT_EQ(events.lastKey, 0x3062);
    // The same key again once the first has been taken is a new key.
    Key(0x3062);
    EXPECT_EQ(Drain().size(), 1u);
    // Only the newest message counts: a key behind a tick is posted again.
    Key(0x3062);
    events.theQueue.Post(0, MSG_TICK, nullptr);
    Key(0x3062);
    EXPECT_EQ(Drain().size(), 3u);
}

TEST_F(HandlerTest, UnderLoadAKeyIsTakenFromTheBiosAndLost) {
    // A marker value that must survive, showing that a lost key does not touch lastKey either.
    events.lastKey = 0x1111;
    Fill(20);
    Key(0x1E61);
    uint16_t code = 0;
    EXPECT_FALSE(pc::BiosPeekKey(&code));
    EXPECT_EQ(events.lastKey, 0x1111);
    EXPECT_EQ(Drain().size(), 20u);
    // With 19 pending the key is still accepted and becomes the twentieth message.
    Fill(19);
    Key(0x1E61);
    EXPECT_EQ(Drain().size(), 20u);
    EXPECT_EQ(events.lastKey, 0x1E61);
}

TEST_F(HandlerTest, CtrlBreakPostsBreakAndStaysInTheBuffer) {
    Key(0x0000);
    auto messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].code, MSG_BREAK);
    // Starts as something other than zero, so the zero below must have come from the buffer.
    uint16_t code = 0xFFFF;
    EXPECT_TRUE(pc::BiosPeekKey(&code));
    EXPECT_EQ(code, 0);
}

TEST_F(HandlerTest, ComposedCodesComeModulo256AndZeroIsNoBreak) {
    // The value is kept modulo 256 however many digits are typed: "256" runs through 2 and 25 to
    // 256, which is 0. A result of 0 counts as nothing typed, so it does not turn into the zero
    // word that means Ctrl+Break.
    struct Case {
        const char* digits;
        int code;  // -1: nothing typed
    } cases[] = {
        {"65", 0x41},
        {"0", -1},
        {"256", -1},
        {"512", -1},
        {"000", -1},
        {"9999999999", 0xFF},
        {"12345678901234567890", 0xD2},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a code left by the one before cannot pass for this one's.
        events.lastKey = 0;
        Compose(c.digits);
        const auto messages = Drain();
        uint16_t code = 0;
        if (c.code < 0) {
            EXPECT_TRUE(messages.empty()) << c.digits;
            EXPECT_FALSE(pc::BiosPeekKey(&code)) << c.digits;
        } else {
            ASSERT_EQ(messages.size(), 1u) << c.digits;
            EXPECT_EQ(messages[0].code, MSG_KEY) << c.digits;
            EXPECT_EQ(events.lastKey, c.code) << c.digits;
        }
    }
}

TEST_F(HandlerTest, HookingSetsLastKeyToZeroAndUnhookingSparesForeignVectors) {
    // The fixture has already hooked, so the hooks come out first to read the vectors as they were
    // before.
    UnhookInterrupts();
    const pc::InterruptHandler timer = pc::GetVector(pc::kTimerVector);
    const pc::InterruptHandler keyboard = pc::GetVector(pc::kKeyboardVector);
    const pc::InterruptHandler critical = pc::GetVector(pc::kCriticalErrorVector);
    events.lastKey = 0x1234;
    HookInterrupts();
    EXPECT_EQ(events.lastKey, 0);
    EXPECT_EQ(pc::GetVector(pc::kTimerVector), TimerHandler);
    EXPECT_EQ(pc::GetVector(pc::kKeyboardVector), KeyboardHandler);
    EXPECT_EQ(pc::GetVector(pc::kCriticalErrorVector), CriticalErrorHandler);
    pc::SetVector(pc::kKeyboardVector, pc::IretHandler);  // another program took it
    UnhookInterrupts();
    EXPECT_EQ(pc::GetVector(pc::kTimerVector), timer);
    EXPECT_EQ(pc::GetVector(pc::kKeyboardVector), pc::IretHandler);
    EXPECT_EQ(pc::GetVector(pc::kCriticalErrorVector), critical);
    // Puts the original keyboard vector back and hooks again, so TearDown finds the state that
    // SetUp left.
    pc::SetVector(pc::kKeyboardVector, keyboard);
    HookInterrupts();
}

TEST_F(HandlerTest, CriticalErrorsNameTheDiskErrorAndFail) {
    // The low byte of di picks the text, so 0xAB01 counts as error 1, and codes without a text of
    // their own get "Drive error". With the top bit of ax set the text and the last error stay as
    // they were, so the last row expects the 12 of the row before and depends on the order.
    struct Case {
        uint16_t ax, di;
        const char* text;
        uint16_t lastError;
    } cases[] = {
        {0x0000, 0x0000, "Write Protected", 0}, {0x0100, 0xAB01, "Invalid Drive Number", 1},
        {0x0200, 0x0002, "Drive not ready", 2}, {0x0000, 0x000C, "Drive error", 12},
        {0x8000, 0x0002, "untouched", 12},  // not a disk error
    };
    for (const Case& c : cases) {
        std::strcpy(session.messageText, "untouched");
        pc::Registers regs;
        regs.ax = c.ax;
        regs.di = c.di;
        pc::Interrupt(pc::kCriticalErrorVector, regs);
        EXPECT_STREQ(session.messageText, c.text);
        EXPECT_EQ(interrupts.lastCriticalError, c.lastError);
        // The answer is to fail in each case, even when it is not a disk error.
        EXPECT_EQ(regs.al(), kCriticalFail);
    }
    // Four of the five cases are disk errors, with one beep each.
    EXPECT_EQ(host.beeps, 4);
}

class MouseHandlerTest : public HandlerTest {
  protected:
    // The vector number and the cursor are set up before the hook, so both are there when the
    // first mouse event arrives.
    void SetUp() override {
        HandlerTest::SetUp();
        interrupts.mouseIrqVector = options.mouseVector;
        input.theMouse = new MouseCursor;
        HookMouseInterrupt();
    }
    void TearDown() override {
        delete input.theMouse;
        input.theMouse = nullptr;
        HandlerTest::TearDown();
    }
};

TEST_F(MouseHandlerTest, APressOutsideADragPostsMouseDown) {
    // A first event with no button down sets the starting state, so the next one is a change from
    // up to down.
    Mouse(50, 60, 0);
    EXPECT_TRUE(Drain().empty());
    Mouse(50, 60, 1);
    auto messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].code, MSG_MOUSE_DOWN);
    EXPECT_EQ(messages[0].id, 0);
    EXPECT_EQ(messages[0].object, nullptr);
    Mouse(55, 60, 1);  // moving with the button held is no new press
    Mouse(55, 60, 0);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(MouseHandlerTest, DragMovesNeedTenPixelsAndTheReleaseEndsTheDrag) {
    Window window(7, "W", 0, 0, 10, 10, 100, 80);
    desktop.activeWindow = &window;
    // The press comes before the drag mode is set, because a press outside a drag posts
    // MSG_MOUSE_DOWN; Drain then throws that message away.
    Mouse(100, 100, 1);
    Drain();
    desktop.dragMode = kDragMoving;
    desktop.dragAnchorX = 100;
    desktop.dragAnchorY = 100;
    // Ten pixels on one axis are enough, and the axes are not added: 109,100 is 9 from the anchor,
    // 91,109 is 9 on both axes and still posts nothing, and 110,100 is 10 and posts.
    struct Step {
        int16_t x, y;
        bool posts;
    } steps[] = {{109, 100, false}, {91, 109, false}, {110, 100, true},
                 {100, 90, true},   {91, 91, false},  {90, 109, true}};
    for (const Step& s : steps) {
        Mouse(s.x, s.y, 1);
        auto messages = Drain();
        ASSERT_EQ(messages.size(), s.posts ? 1u : 0u) << s.x << "," << s.y;
        if (s.posts) {
            EXPECT_EQ(messages[0].code, MSG_DRAG_MOVE);
            EXPECT_EQ(messages[0].id, 0);
            EXPECT_EQ(messages[0].object, &window);
        }
        // The pointer position follows each event, including those too small to post a move.
        EXPECT_EQ(input.mouseX, s.x);
        EXPECT_EQ(input.mouseY, s.y);
    }
    Mouse(90, 109, 0);
    auto messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].code, MSG_DRAG_END);
    // The end of the drag carries the window's id, while the moves above carry 0.
    EXPECT_EQ(messages[0].id, 7);
    EXPECT_EQ(messages[0].object, &window);
    // No window has handled the message here, so the handler itself ended the drag.
    EXPECT_EQ(desktop.dragMode, kDragNone);
}

TEST_F(MouseHandlerTest, UnderLoadMouseEventsAreStillPosted) {
    // The same load at which ticks are not counted and keys are lost.
    Fill(20);
    Mouse(5, 5, 1);
    EXPECT_EQ(Drain().back().code, MSG_MOUSE_DOWN);
}

TEST(MouseDriverTest, ADriverIsOneThatIsNoBareReturn) {
    QuietHost host;
    pc::MachineOptions options;
    pc::TheMachine().Start(host, options);
    EXPECT_TRUE(MouseDriverInstalled());
    pc::TheMachine().Stop();
    // The machine is stopped and started again because the options are handed over at Start.
    options.mouseDriver = false;
    pc::TheMachine().Start(host, options);
    EXPECT_FALSE(MouseDriverInstalled());
    pc::TheMachine().Stop();
}

}  // namespace
